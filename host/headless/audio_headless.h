// Test controls of the headless audio device: a virtual device that plays a
// settable number of bytes per step of the test clock and records every byte
// it played, so tests compare exact output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host::headless {

// Forgets the history and restores the defaults: available, playing at the
// device's rate (rate bytes per 1000 ms of the test clock).
void audioReset();
void setAudioAvailable(bool available);            // false: every open fails
// Plays `bytes` bytes at the end of every `everyMs` of the test clock; bytes
// 0 = a device that stopped consuming; everyMs 0 = back to the device's rate.
void setAudioConsumption(uint32_t bytes, uint32_t everyMs);
void audioConsume(size_t bytes);                   // plays now (while open and not paused)

const std::vector<uint8_t>& audioPlayed();         // buffer bytes in the order played
void audioClearPlayed();
size_t audioSilenceBytes();                        // bytes played while the queue was dry
const std::vector<uint32_t>& audioOpenedRates();   // every successful open, in order
int audioCloseCount();

}  // namespace host::headless
