// Bitmap reader: any bytes give a bitmap or a clean refusal; a bitmap's
// pixels and mask are all readable and it draws onto a canvas.
#include <cstddef>
#include <cstdint>

#include "platform/draw/VXBitmap.h"
#include "platform/draw/VXMemCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<VXBitmap> bm = VXBitmap::fromBytes(data, size);
  if (!bm || static_cast<int64_t>(bm->width()) * bm->height() > 1 << 20) return 0;
  for (int32_t y = 0; y < bm->height(); ++y)
    for (int32_t x = 0; x < bm->width(); ++x) (void)bm->isTransparentAt(x, y);
  VXMemCanvas canvas(16, 16, bm->bitCount() == 8 ? 8 : 32);
  canvas.transparent = 1;
  canvas.drawBitmap(-3, -2, *bm);
  return 0;
}
