// The off-screen canvas: a top-down pixel store with 4-byte aligned rows.
#include "platform/draw/VXMemCanvas.h"

#include <algorithm>
#include <limits>

int32_t memCanvasCreated = 0;

namespace {
// The largest store a canvas may ask for (256 MiB).
constexpr int64_t kMaxStoreBytes = int64_t(1) << 28;
}  // namespace

int64_t VXMemCanvas::pitchFor(int32_t width, int32_t depth) {
  if (width <= 0 || (depth != 8 && depth != 16 && depth != 24 && depth != 32)) return -1;
  int64_t bytes = (static_cast<int64_t>(width) * depth) / 8;
  int64_t pitch = (bytes + 3) & ~int64_t(3);
  return pitch > std::numeric_limits<int32_t>::max() ? -1 : pitch;
}

VXMemCanvas::VXMemCanvas(int32_t width, int32_t height, int32_t depth, uint32_t surfaceFlags)
    : VXCanvas(depth), width_(width), height_(height), surfaceFlags_(surfaceFlags) {
  memCanvasCreated = 1;
  int64_t pitch = pitchFor(width, depth);
  if (pitch > 0 && height > 0 && pitch * height <= kMaxStoreBytes) {
    pitch_ = static_cast<int32_t>(pitch);
    pixels_.assign(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
  } else {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
  }
  fillBackground(backgroundColor);
}

VXMemCanvas::~VXMemCanvas() = default;

bool VXMemCanvas::lockBits(uint8_t*& bits, int32_t& pitch) {
  bits = nullptr;
  pitch = 0;
  if (pixels_.empty()) return false;
  bits = pixels_.data();
  pitch = pitch_;
  return true;
}

int32_t VXMemCanvas::createSurface(uint32_t flags) {
  surfaceFlags_ = flags;
  return hasPixels() ? 0 : -1;
}

// Drawing on the pixel store, limited to region and (when asked) the
// canvas's own clip region; 0 without pixels.
int32_t VXMemCanvas::beginOnPixels(const VXRegion* region, bool useOwnClip) {
  if (pixels_.empty()) return 0;
  VXDrawSurface s;
  s.bits = pixels_.data();
  s.pitch = pitch_;
  s.depth = depth_;
  startDrawing(s, nullptr, region, useOwnClip);
  return 1;
}

int32_t VXMemCanvas::beginDraw() { return beginOnPixels(nullptr, true); }

int32_t VXMemCanvas::endDraw() {
  stopDrawing();
  return 1;
}

int32_t VXMemCanvas::beginDrawClipped(const VXRegion* region, int32_t) { return beginOnPixels(region, false); }

void VXMemCanvas::endDrawClipped() { stopDrawing(); }

void VXMemCanvas::fillBackground(const VXColor& colour) {
  backgroundColor = colour;
  if (colour.index == -2 || !beginDraw()) return;
  // The whole canvas, whatever its clip region.
  VXDrawSurface s = drawSurface();
  stopDrawing();
  startDrawing(s, nullptr, nullptr, false);
  fillPixels(VXRect(0, 0, width_, height_), pixelOf(colorRef(colour)));
  endDraw();
}

// The pixel store keeps indices; the palette entries are the canvas's own.
void VXMemCanvas::applyPalette(const VXPaletteEntry* entries) {
  if (depth_ != 8 || !entries) return;
  if (entries != palette_)
    for (int i = 0; i < 256; ++i) palette_[i] = entries[i];
  paletteChanged();
}
