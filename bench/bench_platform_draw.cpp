// Drawing speed: dirty-rectangle copies, frame conversion for present, and
// dirty-region unions, each beside a reference doing the same work directly.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "host/display.h"
#include "host/host.h"
#include "host/region.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// 64 dirty rectangles of 32x24 spread over the stage.
std::vector<VXRect> dirtyRects() {
  std::vector<VXRect> r;
  for (int i = 0; i < 64; ++i) {
    int x = (i % 8) * 80 + (i * 7) % 40, y = (i / 8) * 60 + (i * 5) % 30;
    r.emplace_back(x, y, x + 32, y + 24);
  }
  return r;
}

// Ours: the 64 rectangles copied between two 8-bit canvases; the reference:
// memcpy of the same rows between two plain buffers.
void BM_CopyBits(benchmark::State& state) {
  host::init(host::BackendKind::Headless);
  {
    VXMemCanvas src(672, 512, 8), dst(672, 512, 8);
    std::vector<VXRect> rects = dirtyRects();
    for (auto _ : state)
      for (const VXRect& r : rects) dst.copyBits(src, r.left, r.top, r.width(), r.height(), r.left, r.top, kRopSrcCopy, nullptr);
  }
  host::shutdown();
}
BENCHMARK(BM_CopyBits);

void BM_CopyBits_Reference(benchmark::State& state) {
  std::vector<uint8_t> src(672 * 512), dst(672 * 512);
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    for (const VXRect& r : rects)
      for (int y = r.top; y < r.bottom; ++y) std::memcpy(&dst[y * 672 + r.left], &src[y * 672 + r.left], r.width());
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_CopyBits_Reference);

uint32_t* table() {
  static uint32_t t[256];
  for (int i = 0; i < 256; ++i) t[i] = 0xFF000000u | (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i / 2);
  return t;
}

// Ours: the whole 640x480 indexed frame converted through the palette table
// into the texture's pixel format; the reference: SDL converting the same
// frame (a palettised surface blit onto an ARGB8888 one).
void BM_Present(benchmark::State& state) {
  std::vector<uint8_t> frame(640 * 480);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint32_t> out(640 * 480);
  const uint32_t* t = table();
  for (auto _ : state) {
    host::display::convertIndexed(frame.data(), 640, out.data(), 640 * 4, 640, 480, t);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Present);

// Only the 64 dirty rectangles (about 16% of the frame); on its own.
void BM_PresentDirty(benchmark::State& state) {
  std::vector<uint8_t> frame(640 * 480, 7);
  std::vector<uint32_t> out(640 * 480);
  const uint32_t* t = table();
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    for (const VXRect& r : rects) {
      int w = std::min(r.right, 640) - r.left, h = std::min(r.bottom, 480) - r.top;
      host::display::convertIndexed(&frame[r.top * 640 + r.left], 640, &out[r.top * 640 + r.left], 640 * 4, w, h, t);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentDirty);

// SDL_ConvertPixels does not take indexed sources: then the blit.
void BM_Present_Reference(benchmark::State& state) {
  std::vector<uint8_t> frame(640 * 480);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint32_t> out(640 * 480);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), 640, 480, 8, 640, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), 640, 480, 32, 640 * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Color colours[256];
  const uint32_t* t = table();
  for (int i = 0; i < 256; ++i)
    colours[i] = SDL_Color{uint8_t(t[i] >> 16), uint8_t(t[i] >> 8), uint8_t(t[i]), 255};
  SDL_SetPaletteColors(src->format->palette, colours, 0, 256);
  bool direct = SDL_ConvertPixels(640, 480, SDL_PIXELFORMAT_INDEX8, frame.data(), 640, SDL_PIXELFORMAT_ARGB8888,
                                  out.data(), 640 * 4) == 0;
  for (auto _ : state) {
    if (direct)
      SDL_ConvertPixels(640, 480, SDL_PIXELFORMAT_INDEX8, frame.data(), 640, SDL_PIXELFORMAT_ARGB8888, out.data(), 640 * 4);
    else
      SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(direct ? "SDL_ConvertPixels" : "SDL_BlitSurface");
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}
BENCHMARK(BM_Present_Reference);

// Ours: the 64 dirty rectangles made into one region all at once, as the
// stage gathers them (boxes handed to the region service together); the
// reference: pixman building the region from the same boxes in one call.
void BM_RegionUnion(benchmark::State& state) {
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    std::vector<host::Rect> boxes;
    boxes.reserve(rects.size());
    for (const VXRect& r : rects) boxes.push_back(r.toHost());
    host::RegionHandle dirty = host::regionCreateBoxes(boxes.data(), boxes.size());
    benchmark::DoNotOptimize(dirty);
    host::regionDestroy(dirty);
  }
}
BENCHMARK(BM_RegionUnion);

void BM_RegionUnion_Reference(benchmark::State& state) {
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const VXRect& r : rects) boxes.push_back({r.left, r.top, r.right, r.bottom});
    pixman_region32_t dirty;
    pixman_region32_init_rects(&dirty, boxes.data(), static_cast<int>(boxes.size()));
    benchmark::DoNotOptimize(&dirty);
    pixman_region32_fini(&dirty);
  }
}
BENCHMARK(BM_RegionUnion_Reference);

// Ours: the same rectangles joined to a region one at a time; the reference:
// pixman's union with a one-box region for each.
void BM_RegionUnion_OneByOne(benchmark::State& state) {
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    VXRegion dirty;
    for (const VXRect& r : rects) dirty.unite(r);
    benchmark::DoNotOptimize(dirty.handle());
  }
}
BENCHMARK(BM_RegionUnion_OneByOne);

void BM_RegionUnion_OneByOne_Reference(benchmark::State& state) {
  std::vector<VXRect> rects = dirtyRects();
  for (auto _ : state) {
    pixman_region32_t dirty, box;
    pixman_region32_init(&dirty);
    for (const VXRect& r : rects) {
      pixman_region32_init_rect(&box, r.left, r.top, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
      pixman_region32_union(&dirty, &dirty, &box);
      pixman_region32_fini(&box);
    }
    benchmark::DoNotOptimize(&dirty);
    pixman_region32_fini(&dirty);
  }
}
BENCHMARK(BM_RegionUnion_OneByOne_Reference);

}  // namespace
