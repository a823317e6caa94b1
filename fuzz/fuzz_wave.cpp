// Fuzzes the "WAVE" header reader, then plays whatever it accepted through
// the mixer on the headless device for a few passes.
#include <cstddef>
#include <cstdint>

#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/sound/VXWaveHeader.h"
#include "platform/sound/VXWaveSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = host::init(host::BackendKind::Headless);
  (void)ready;
  host::headless::audioReset();  // the record of played bytes would grow without end
  VXWaveHeader h = vxParseWaveHeader(data, size, static_cast<int64_t>(size));
  if (h.dataSize < 0 || h.dataOffset + h.dataSize > static_cast<int64_t>(size)) __builtin_trap();
  VXWaveSound s(data, size, true);
  s.setRepeatCount(data && size && (data[size - 1] & 1) ? 2 : 1);
  if (s.play(true)) {
    for (int i = 0; i < 8; ++i) {
      host::headless::advanceMs(50);
      VXWaveSound::pump();
    }
  }
  return 0;
}
