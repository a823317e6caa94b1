// Headless system sounds: recorded, never heard.
#include "host/headless/syssound_headless.h"
#include "host/detail/syssound_internal.h"

namespace {

// Records accepted plays and counts beeps and stops in file-wide variables that the test controls
// read and clear.
std::vector<host::headless::SystemSoundRecord> g_played;
int g_beeps = 0, g_stops = 0;
bool g_refuse = false;

}  // namespace

namespace host::detail {

void headlessBeep() { ++g_beeps; }

bool headlessPlay(const uint8_t* data, size_t n, bool async) {
  if (g_refuse) return false;
  // Bytes 1, 2, 3, 4 give 0x04030201 on any byte order. The last byte is widened first, since
  // shifting it as an int could reach the sign bit.
  uint32_t w = n >= 4 ? data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24) : 0;
  g_played.push_back({n, async, w});
  return true;
}

void headlessStop() { ++g_stops; }

}  // namespace host::detail

namespace host::headless {

const std::vector<SystemSoundRecord>& systemSounds() { return g_played; }
int beeps() { return g_beeps; }
int systemSoundStops() { return g_stops; }
void refuseSystemSounds(bool refuse) { g_refuse = refuse; }

void clearSystemSounds() {
  g_played.clear();
  g_beeps = g_stops = 0;
  g_refuse = false;
}

}  // namespace host::headless
