// System sounds: the beep and one short sound image ("RIFF"/"WAVE" in memory)
// at a time, outside the game's mixer. Headless: recorded for tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

void beep();
// Stops the current sound and plays this one; without async, returns when it
// has ended. false when it cannot be played. The bytes must stay valid until
// the sound ends or stopSystemSound is called.
bool playSystemSound(const uint8_t* data, size_t n, bool async);
void stopSystemSound();

}  // namespace host
