// The movie decoder over any bytes: open, play every frame, go to a frame.
#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = host::init(host::BackendKind::Headless);
  (void)started;
  host::Movie* m = host::movieOpenMemory(data, size, false);
  if (!m) return 0;
  std::vector<uint8_t> canvas(64 * 64);
  host::movieToBuffer(m, canvas.data(), 64, 64, 64, -3, 5);
  for (int i = 0; i < 64 && host::movieDoFrame(m); ++i) {
    host::Rect r;
    while (host::movieNextRect(m, r)) {
    }
    host::movieNextFrame(m);
  }
  host::movieGoto(m, 1);
  host::movieDoFrame(m);
  host::movieClose(m);
  return 0;
}
