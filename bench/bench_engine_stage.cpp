// Cel drawing against SDL's run-length-accelerated colour-key blit of the same
// pixels (modes 0, 1 and 4, and the clipped path).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/VXAseq.h"
#include "engine/VXCelBlit.h"
#include "engine/VXCelSpans.h"
#include "tools/AseqBuilder.h"

namespace {

constexpr int kSprite = 200, kW = 672, kH = 512;
constexpr uint8_t kKey = 0;

// A 200 x 200 cartoon sprite, about 40% transparent: a body and a head in
// flat colour regions with dark outlines between them, and a few holes.
qvtools::AseqCel spriteCel(bool shaded) {
  qvtools::AseqCel c;
  c.width = c.height = kSprite;
  c.pixels.resize(kSprite * kSprite);
  auto inBody = [](int x, int y) { return (x - 100) * (x - 100) * 4 + (y - 125) * (y - 125) * 9 < 92 * 92 * 4; };
  auto inHead = [](int x, int y) { return (x - 100) * (x - 100) + (y - 48) * (y - 48) < 44 * 44; };
  auto region = [&](int x, int y) -> int {
    if (inHead(x, y)) return 1 + (y > 60) + ((x - 100) * (x - 100) + (y - 40) * (y - 40) < 100) * 2;
    if (inBody(x, y)) return 4 + (x > 100) + (y > 150) * 2 + ((x / 25 + y / 25) % 3 == 0);
    return 0;
  };
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      int r = region(x, y);
      bool edge = r != 0 && (x == 0 || y == 0 || region(x - 1, y) != r || region(x, y - 1) != r);
      uint8_t v = r == 0 ? kKey : edge ? 11 : static_cast<uint8_t>(20 + r * 17 + (y / 40));
      if (shaded && r != 0 && !edge) v = static_cast<uint8_t>(20 + (x * 7 + y * 13 + (x * y) % 5) % 200);
      c.pixels[y * kSprite + x] = v;
    }
  return c;
}

struct Fixture {
  explicit Fixture(bool shaded = true) {
    qvtools::AseqSpec spec;
    spec.key = kKey;
    cel = spriteCel(shaded);
    spec.cels.push_back(cel);
    spec.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
    bytes = qvtools::buildAseq(spec);
    vxReadAseq(bytes.data(), bytes.size(), info);
    spans = VXCelSpans::build(info.cel(0));
    canvas.assign(kW * kH, 5);
    target = VXPixelTarget{canvas.data(), kW, kW, kH, 8};
  }
  qvtools::AseqCel cel;
  std::vector<uint8_t> bytes, canvas;
  VXAseqInfo info;
  std::unique_ptr<VXCelSpans> spans;
  VXPixelTarget target;
};

void drawMode(benchmark::State& state, int mode, bool clipped, bool useSpans = true, bool shaded = true) {
  Fixture f(shaded);
  VXCelRef cel = f.info.cel(0);
  if (useSpans) cel.spans = f.spans.get();
  VXRect clip(100, 100, 250, 250);
  for (auto _ : state) {
    if (clipped) vxCelBlitClipped(f.target, 50, 60, cel, &clip, mode, {});
    else vxCelBlit(f.target, 50, 60, cel, mode, {});
    benchmark::DoNotOptimize(f.canvas.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
  state.counters["transparent"] = static_cast<double>(std::count(f.cel.pixels.begin(), f.cel.pixels.end(), kKey)) /
                                  static_cast<double>(f.cel.pixels.size());
  state.counters["runBytes"] = static_cast<double>(vxCelRunBytes(cel.runs, cel.bytes, cel.width, cel.height));
}

void BM_CelDraw(benchmark::State& state) { drawMode(state, 0, false); }
void BM_CelDraw_Mode1(benchmark::State& state) { drawMode(state, 1, false); }
void BM_CelDraw_Mode4(benchmark::State& state) { drawMode(state, 4, false); }
void BM_CelDraw_Clipped(benchmark::State& state) { drawMode(state, 0, true); }
// Straight from the runs, before a cel's spans exist.
void BM_CelDraw_Runs(benchmark::State& state) { drawMode(state, 0, false, false); }
// Flat colour regions (many short fill runs).
void BM_CelDraw_Flat(benchmark::State& state) { drawMode(state, 0, false, true, false); }

void BM_CelDraw_Reference(benchmark::State& state) {
  Fixture f;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Palette* pal = SDL_AllocPalette(256);
  SDL_SetSurfacePalette(src, pal);
  SDL_SetSurfacePalette(dst, pal);
  for (int y = 0; y < kSprite; ++y)
    std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, &f.cel.pixels[y * kSprite], kSprite);
  SDL_SetColorKey(src, SDL_TRUE | SDL_RLEACCEL, kKey);
  SDL_Rect at{50, 60, kSprite, kSprite};
  SDL_BlitSurface(src, nullptr, dst, &at);  // encodes the runs once, outside the loop
  for (auto _ : state) {
    SDL_Rect r = at;
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::DoNotOptimize(dst->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  SDL_FreePalette(pal);
}

BENCHMARK(BM_CelDraw);
BENCHMARK(BM_CelDraw_Reference);
BENCHMARK(BM_CelDraw_Mode1);
BENCHMARK(BM_CelDraw_Mode4);
BENCHMARK(BM_CelDraw_Clipped);
BENCHMARK(BM_CelDraw_Runs);
BENCHMARK(BM_CelDraw_Flat);

}  // namespace
