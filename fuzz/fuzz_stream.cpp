// File streams driven by the input: the first bytes choose the window and a
// sequence of seeks, fills, buffer changes, clones, closes and caching; the
// rest is the file. Every fill must stay inside the data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/files.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamFile.h"

namespace {

void check(VXIStream& s, int32_t n) {
  if (n < 0 || n > s.size) std::abort();
  if (n == 0) return;
  volatile uint8_t sink = s.cursor[0];
  sink = s.cursor[n - 1];
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  static const std::string path = "/tmp/qv_fuzz_stream_" + std::to_string(getpid()) + ".bin";
  const uint8_t* ops = data;
  const size_t opCount = 8;
  if (!host::writeWholeFile(path, data + opCount, size - opCount)) return 0;
  VXIStreamFile::closeLocated();
  bool cached = ops[0] & 0x80;
  if (cached) VXFileCache::cache(path.c_str());
  int32_t windows[] = {0, -1, 1, 3, 64, 4096, -2, 17};
  auto s = std::make_unique<VXIStreamFile>(path.c_str(), windows[ops[0] & 7]);
  for (size_t i = 1; i < opCount; ++i) {
    uint8_t op = ops[i];
    switch (op & 7) {
      case 0: s->seek(static_cast<int32_t>(op >> 3) * 37 - 100); break;
      case 1:
      case 2: check(*s, s->fillBuffer()); break;
      case 3: s->setBuffer(windows[(op >> 3) & 7]); break;
      case 4: s.reset(static_cast<VXIStreamFile*>(s->clone())); break;
      case 5: s->close(); break;
      case 6: VXIStreamFile::locate(path.c_str()); break;
      default: VXIStreamFile::closeLocated(); break;
    }
  }
  s->seek(0);
  for (int32_t n; (n = s->fillBuffer()) > 0;) check(*s, n);
  s.reset();
  if (cached) VXFileCache::release(path.c_str());
  VXIStreamFile::closeLocated();
  return 0;
}
