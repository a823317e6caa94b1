// Drawing a 40-character line: a bitmap font and a TrueType font through the
// glyph cache, against FreeType rendering every glyph afresh.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

#include "host/host.h"
#include "host/text.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/font/VXTTFont.h"
#include "tools/fixtures/NfntWriter.h"

namespace {

const char kLine[] = "The quick brown fox jumps over 13 dogs.!";  // 40 characters
static_assert(sizeof(kLine) == 41);

// arg 0: bitmap font; arg 1: TrueType at 16 pixels.
void BM_TextDraw(benchmark::State& state) {
  host::init(host::BackendKind::Headless);
  {
    const std::vector<uint8_t> bytes = qvtools::writeNfnt(qvtools::makeAsciiNfnt(12));
    std::unique_ptr<VXFont> font;
    if (state.range(0) == 0) font = std::make_unique<VXNFNTFont>(bytes.data(), bytes.size());
    else font = std::make_unique<VXTTFont>(host::text::systemFamily());
    VXMemCanvas canvas(640, 48, 8);
    canvas.font = font.get();
    canvas.textColor = VXColor{0, 0, 0, 5};
    canvas.drawText(4, 30, kLine);  // fills the glyph cache
    for (auto _ : state) {
      canvas.drawText(4, 30, kLine);
      benchmark::ClobberMemory();
    }
    canvas.font = nullptr;
  }
  host::shutdown();
}
BENCHMARK(BM_TextDraw)->Arg(0)->Arg(1);

// FreeType loads and renders each glyph in mono and it is copied into an
// 8-bit buffer, without a cache.
void BM_TextDraw_Reference(benchmark::State& state) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0 ||
      FT_New_Face(lib, host::text::systemFontPath().c_str(), 0, &face) != 0) {
    state.SkipWithError("no system face");
    if (lib) FT_Done_FreeType(lib);
    return;
  }
  FT_Set_Pixel_Sizes(face, 0, 16);
  std::vector<uint8_t> pixels(640 * 48, 0);
  for (auto _ : state) {
    int pen = 4;
    for (const char* p = kLine; *p; ++p) {
      if (FT_Load_Char(face, static_cast<uint8_t>(*p), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
      const FT_GlyphSlot g = face->glyph;
      for (unsigned y = 0; y < g->bitmap.rows; ++y) {
        const int py = 30 - g->bitmap_top + static_cast<int>(y);
        if (py < 0 || py >= 48) continue;
        const uint8_t* row = g->bitmap.buffer + y * g->bitmap.pitch;
        for (unsigned x = 0; x < g->bitmap.width; ++x) {
          const int px = pen + g->bitmap_left + static_cast<int>(x);
          if (px >= 0 && px < 640 && (row[x >> 3] & (0x80 >> (x & 7)))) pixels[py * 640 + px] = 5;
        }
      }
      pen += static_cast<int>((g->advance.x + 32) >> 6);
    }
    benchmark::ClobberMemory();
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}
BENCHMARK(BM_TextDraw_Reference);

}  // namespace
