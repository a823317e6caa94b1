// VXMemCanvas: the off-screen canvas, a top-down pixel store (rows 4-byte
// aligned) that platform drawing and direct pixel access share.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/VXCanvas.h"

// Set by every off-screen canvas: off-screen rows run top-down.
extern int32_t memCanvasCreated;

class VXMemCanvas : public VXCanvas {
 public:
  // depth 8, 16, 24 or 32; surfaceFlags: 2 try video memory, 1 system memory.
  // A canvas whose store cannot be made (bad size or depth) has no pixels:
  // it draws nothing and lockBits refuses.
  VXMemCanvas(int32_t width, int32_t height, int32_t depth, uint32_t surfaceFlags = 1);
  ~VXMemCanvas() override;

  const char* className() const override { return "VXMemCanvas"; }
  int32_t height() const override { return height_; }
  int32_t width() const override { return width_; }
  void fillBackground(const VXColor& colour) override;
  int32_t beginDraw() override;
  int32_t endDraw() override;
  int32_t beginDrawClipped(const VXRegion* region, int32_t selectPalette) override;
  void endDrawClipped() override;
  void applyPalette(const VXPaletteEntry* entries) override;
  void releasePalette() override {}

  // The top row and the distance between rows; false (both 0) without pixels.
  bool lockBits(uint8_t*& bits, int32_t& pitch);
  void unlockBits() {}
  int32_t createSurface(uint32_t flags);
  bool hasPixels() const { return !pixels_.empty(); }
  int32_t pitch() const { return pitch_; }
  uint32_t surfaceFlags() const { return surfaceFlags_; }

  // Bytes per row for a width and depth, or -1 when it does not fit.
  static int64_t pitchFor(int32_t width, int32_t depth);

 private:
  int32_t beginOnPixels(const VXRegion* region, bool useOwnClip);
  int32_t width_ = 0, height_ = 0, pitch_ = 0;
  uint32_t surfaceFlags_ = 0;
  std::vector<uint8_t> pixels_;
};
