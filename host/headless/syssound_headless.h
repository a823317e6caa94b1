// Test controls of headless system sounds: what was played, beeped and stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host::headless {

struct SystemSoundRecord {
  size_t bytes;
  bool async;
  uint32_t firstWord;   // the first four bytes, little-endian (0 when shorter)
};
const std::vector<SystemSoundRecord>& systemSounds();
int beeps();
int systemSoundStops();
// Makes the next plays fail (a device that refuses) until cleared.
void refuseSystemSounds(bool refuse);
void clearSystemSounds();

}  // namespace host::headless
