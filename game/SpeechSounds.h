// The speech-sound list: sounds marked as speech are streamed, not read whole.
#pragma once

#include <cstdint>

void markSpeechSound(int32_t id);
void unmarkSpeechSound(int32_t id);
bool isSpeechSound(int32_t id);
int32_t speechSoundCount();
void clearSpeechSounds();
