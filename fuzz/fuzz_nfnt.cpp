// Bitmap-font bytes: reading, measuring and drawing every character code
// onto a small canvas at positions that cross its edges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/host.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXNFNTFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = host::init(host::BackendKind::Headless);
  (void)started;
  VXNFNTFont font(data, size);
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  volatile int32_t sink = font.textWidth(all) + font.textBounds(all).width() + font.textBounds("").height();
  (void)sink;
  if (font.isEmpty()) return 0;
  VXMemCanvas canvas(48, 24, 8);
  canvas.font = &font;
  canvas.textColor = VXColor{0, 0, 0, 7};
  canvas.drawText(-20, 4, all.c_str());
  canvas.drawText(2, 30, all.c_str() + 60);
  canvas.drawGlyph(0xFFFF, 40, 12, canvas.textColor);
  canvas.font = nullptr;
  return 0;
}
