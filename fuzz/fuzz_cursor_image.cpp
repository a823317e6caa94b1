// Fuzz target: the "CURSOR" resource reader on any byte string.
#include <cstddef>
#include <cstdint>

#include "platform/input/VXCursorImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VXCursorImageResult r = vxReadCursorImage(data, size);
  if (r.ok && r.image.argb.size() != static_cast<size_t>(r.image.width) * static_cast<size_t>(r.image.height))
    __builtin_trap();
  return 0;
}
