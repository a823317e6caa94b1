// Drawing a 40-character line into an 8-bit canvas.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/text.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/font/VXTTFont.h"
#include "tools/fixtures/NfntWriter.h"
#include "platform/font/VXTextDraw.h"

namespace {

const char kLine[] = "The quick brown fox jumps over 13 dogs.!";  // 40 characters
static_assert(sizeof(kLine) == 41);
constexpr int kW = 640, kH = 48, kBaseline = 30, kPen = 4;
constexpr uint8_t kInk = 5;

// Draws the line with a font through the canvas, its glyph cache filled first.
void drawLine(benchmark::State& state, bool trueType) {
  host::init(host::BackendKind::Headless);
  vxInstallFontHooks();
  {
    const std::vector<uint8_t> bytes = qvtools::writeNfnt(qvtools::makeAsciiNfnt(12));
    std::unique_ptr<VXFont> font;
    if (trueType) font = std::make_unique<VXTTFont>(host::text::systemFamily());  // 16 pixels
    else font = std::make_unique<VXNFNTFont>(bytes.data(), bytes.size());
    VXMemCanvas canvas(kW, kH, 8);
    canvas.font = font.get();
    canvas.textColor = VXColor{0, 0, 0, kInk};
    canvas.drawText(kPen, kBaseline, kLine);
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    int64_t inked = 0;
    if (canvas.lockBits(bits, pitch)) {
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) inked += bits[y * pitch + x] == kInk;
      canvas.unlockBits();
    }
    if (inked == 0) state.SkipWithError("nothing drawn");
    for (auto _ : state) {
      canvas.drawText(kPen, kBaseline, kLine);
      benchmark::ClobberMemory();
    }
    state.counters["inked"] = static_cast<double>(inked);
    canvas.font = nullptr;
  }
  host::shutdown();
}

// Ours: the system TrueType face at 16 pixels through the canvas and its
// glyph cache; the reference: FreeType's own cache (FTC: character map and
// small-bitmap caches) at the same size in mono, each glyph's bits copied
// into an 8-bit buffer.
void BM_TextDraw(benchmark::State& state) { drawLine(state, true); }
BENCHMARK(BM_TextDraw);

FT_Error openFace(FTC_FaceID id, FT_Library lib, FT_Pointer, FT_Face* face) {
  return FT_New_Face(lib, static_cast<const std::string*>(id)->c_str(), 0, face);
}

// FreeType's memory, handed out zeroed: this FreeType's cache manager reads a
// field of its own it never sets, and on reused memory misses every look-up.
FT_MemoryRec_ zeroedMemory{
    nullptr, [](FT_Memory, long n) -> void* { return std::calloc(1, static_cast<size_t>(n)); },
    [](FT_Memory, void* block) { std::free(block); },
    [](FT_Memory, long, long n, void* block) -> void* { return std::realloc(block, static_cast<size_t>(n)); }};

void BM_TextDraw_Reference(benchmark::State& state) {
  static const std::string path = host::text::systemFontPath();
  FT_Library lib = nullptr;
  FTC_Manager manager = nullptr;
  FTC_CMapCache cmaps = nullptr;
  FTC_SBitCache sbits = nullptr;
  if (FT_New_Library(&zeroedMemory, &lib) != 0) lib = nullptr;
  if (lib) FT_Add_Default_Modules(lib);
  if (!lib || FTC_Manager_New(lib, 0, 0, 0, openFace, nullptr, &manager) != 0 ||
      FTC_CMapCache_New(manager, &cmaps) != 0 || FTC_SBitCache_New(manager, &sbits) != 0) {
    state.SkipWithError("no cache");
    if (manager) FTC_Manager_Done(manager);
    if (lib) FT_Done_Library(lib);
    return;
  }
  const FTC_FaceID face = const_cast<std::string*>(&path);
  FTC_ImageTypeRec type{face, 0, 16, FT_LOAD_TARGET_MONO | FT_LOAD_RENDER};
  std::vector<uint8_t> pixels(kW * kH, 0);
  auto draw = [&] {
    int pen = kPen;
    for (const char* p = kLine; *p; ++p) {
      FT_UInt index = FTC_CMapCache_Lookup(cmaps, face, -1, static_cast<uint8_t>(*p));
      FTC_SBit g = nullptr;
      if (FTC_SBitCache_Lookup(sbits, &type, index, &g, nullptr) != 0 || !g) continue;
      // The glyph's fields in locals: the byte stores below may alias anything.
      const int w = g->width, h = g->height, pitch = g->pitch, left = pen + g->left, top = kBaseline - g->top;
      const uint8_t* bits = g->buffer;
      uint8_t* out = pixels.data();
      for (int y = 0; y < h; ++y) {
        const int py = top + y;
        if (py < 0 || py >= kH) continue;
        const uint8_t* row = bits + y * pitch;
        for (int x = 0; x < w; ++x) {
          const int px = left + x;
          if (px >= 0 && px < kW && (row[x >> 3] & (0x80 >> (x & 7)))) out[py * kW + px] = kInk;
        }
      }
      pen += g->xadvance;
    }
  };
  draw();  // fills the caches
  int64_t inked = 0;
  for (uint8_t v : pixels) inked += v == kInk;
  if (inked == 0) state.SkipWithError("nothing drawn");
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.counters["inked"] = static_cast<double>(inked);
  FTC_Manager_Done(manager);
  FT_Done_Library(lib);
}
BENCHMARK(BM_TextDraw_Reference);

// A bitmap ("NFNT") font of 12 pixels the same way (no reference: FreeType
// does not read these).
void BM_TextDraw_Bitmap(benchmark::State& state) { drawLine(state, false); }
BENCHMARK(BM_TextDraw_Bitmap);

}  // namespace
