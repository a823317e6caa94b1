// Cel drawing, and composing and presenting a whole stage frame, each beside
// SDL doing the same work; the other cel drawing paths stand alone (SDL has
// no mirrored or swapped blits).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelBlit.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXCelSpans.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "tools/fixtures/AseqBuilder.h"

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

// Ours: the 200x200 sprite drawn from its spans in mode 0 into an 8-bit
// canvas; the reference: SDL's run-length colour-key blit of the same pixels
// into an 8-bit surface of the same size.
void BM_CelDraw(benchmark::State& state) { drawMode(state, 0, false); }
// Mirrored left to right, and swapped (turned a quarter); on their own.
void BM_CelDraw_Mode1(benchmark::State& state) { drawMode(state, 1, false); }
void BM_CelDraw_Mode4(benchmark::State& state) { drawMode(state, 4, false); }
// Through a 150x150 clip that cuts the sprite on every side.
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

// A stream over bytes in memory, in one window.
class BytesStream final : public VXIStream {
 public:
  explicit BytesStream(std::vector<uint8_t> d) : data_(std::move(d)) { size = static_cast<int32_t>(data_.size()); }
  const char* className() const override { return "VXIStreamMemory"; }
  int32_t fillBuffer() override {
    if (position >= size) return 0;
    cursor = data_.data() + position;
    windowStart = position;
    int32_t n = size - position;
    position = size;
    return n;
  }
  void close() override {}
  VXIStream* clone() const override { return new BytesStream(data_); }

 private:
  std::vector<uint8_t> data_;
};

// Ours: a 640x480 stage on its 672x512 canvas over a picture, with 50 sprites
// of 48x48 that move every frame; each frame is wholly dirty, composed, copied
// to the window and presented (converted through the palette); the reference
// does the same steps with SDL surfaces and blits.
void stageCompose(benchmark::State& state, bool present) {
  host::init(host::BackendKind::Headless);
  auto* app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  auto* picture = new VXPictureHolder(672, 512, 8);
  picture->canvas()->fillBackground(VXColor::paletteIndex(30));
  auto* stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), picture, 0, 672, 512, false);
  stage->scrollTo(16, 16);
  stage->activate();
  qvtools::AseqSpec spec = qvtools::simpleAnimation(1, 48, 48, 60);
  spec.cels[0] = qvtools::AseqCel::framed(48, 48, 60, 0, 8);  // about 40% transparent
  std::vector<uint8_t> bytes = qvtools::buildAseq(spec);
  std::vector<VXAnimation*> sprites;
  for (int k = 0; k < 50; ++k)
    sprites.push_back(VXAnimation::create(new BytesStream(bytes), 16 + (k * 97) % 600, 16 + (k * 61) % 420, stage));
  for (int i = 0; i < 3; ++i) app->runPass();
  for (auto _ : state) {
    for (VXAnimation* s : sprites) s->moveTo(16 + (s->x() - 16 + 3) % 600, s->y());
    stage->invalidateAll();
    stage->update();
    if (present) host::present();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
  delete stage;
  delete app;
  host::shutdown();
}

void BM_StageCompose(benchmark::State& state) { stageCompose(state, true); }
// The stage's own share: composed and copied to the window, not presented.
void BM_StageCompose_NoPresent(benchmark::State& state) { stageCompose(state, false); }

// The same frame through SDL: the picture's visible part blitted to an 8-bit
// composing surface, the 50 sprites blitted with run-length colour keys at
// the same places, the view copied to an 8-bit window surface, and that
// converted through the palette to ARGB8888 (SDL_ConvertPixels refuses
// indexed formats, so the conversion is a blit onto a 32-bit surface).
void BM_StageCompose_Reference(benchmark::State& state) {
  constexpr uint8_t key = 0;
  const qvtools::AseqCel cel = qvtools::AseqCel::framed(48, 48, 60, key, 8);
  SDL_Palette* pal = SDL_AllocPalette(256);
  auto indexed = [&](int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(s, pal);
    return s;
  };
  SDL_Surface* picture = indexed(kW, kH);
  SDL_Surface* compose = indexed(kW, kH);
  SDL_Surface* window = indexed(640, 480);
  SDL_Surface* sprite = indexed(48, 48);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(picture, nullptr, 30);
  for (int y = 0; y < 48; ++y)
    std::memcpy(static_cast<uint8_t*>(sprite->pixels) + y * sprite->pitch, &cel.pixels[static_cast<size_t>(y) * 48], 48);
  SDL_SetColorKey(sprite, SDL_TRUE | SDL_RLEACCEL, key);
  std::vector<SDL_Point> at;
  for (int k = 0; k < 50; ++k) at.push_back({16 + (k * 97) % 600, 16 + (k * 61) % 420});
  SDL_Rect view{16, 16, 640, 480};
  auto frame = [&] {
    for (SDL_Point& p : at) p.x = 16 + (p.x - 16 + 3) % 600;
    SDL_Rect v = view;
    SDL_BlitSurface(picture, &v, compose, &v);
    SDL_SetClipRect(compose, &view);
    for (const SDL_Point& p : at) {
      SDL_Rect r{p.x, p.y, 48, 48};
      SDL_BlitSurface(sprite, nullptr, compose, &r);
    }
    SDL_SetClipRect(compose, nullptr);
    v = view;
    SDL_BlitSurface(compose, &v, window, nullptr);
    SDL_BlitSurface(window, nullptr, screen, nullptr);
  };
  frame();  // the sprite's runs are encoded at its first blit
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
  for (SDL_Surface* s : {picture, compose, window, sprite, screen}) SDL_FreeSurface(s);
  SDL_FreePalette(pal);
}

BENCHMARK(BM_CelDraw);
BENCHMARK(BM_CelDraw_Reference);
BENCHMARK(BM_CelDraw_Mode1);
BENCHMARK(BM_CelDraw_Mode4);
BENCHMARK(BM_CelDraw_Clipped);
BENCHMARK(BM_CelDraw_Runs);
BENCHMARK(BM_CelDraw_Flat);
BENCHMARK(BM_StageCompose);
BENCHMARK(BM_StageCompose_Reference);
BENCHMARK(BM_StageCompose_NoPresent);

}  // namespace
