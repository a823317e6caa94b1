// The run-encoded cel blitters: draw a cel into a raw pixel buffer of 8, 16,
// 24 or 32 bits per pixel in one of the eight draw modes, with or without a
// clip rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/stage/VXAseq.h"
#include "platform/draw/VXColor.h"
#include "platform/core/VXGeometry.h"

// A locked pixel buffer. row0 is the address of row 0 (the top row); pitch is
// the signed distance to the next row below (negative for bottom-up storage).
struct VXPixelTarget {
  uint8_t* row0 = nullptr;
  ptrdiff_t pitch = 0;
  int32_t width = 0, height = 0;
  int32_t depth = 8;  // 8, 16, 24 or 32
  uint32_t redMask = 0, greenMask = 0, blueMask = 0;  // 0: the canvases' formats (5-5-5, 8-8-8)

  bool valid() const;
  VXRect rect() const { return VXRect(0, 0, width, height); }
};

// Draw-mode bits.
namespace VXDrawMode {
constexpr int kMirrorX = 1;
constexpr int kMirrorY = 2;
constexpr int kSwap = 4;
}  // namespace VXDrawMode

// What a blit writes besides the cel's own indices.
struct VXBlitState {
  // Watermark (8-bit targets only): for a pixel whose index equals indices[e]
  // (the first such e), the destination d becomes tables[e][d].
  int32_t watermarkCount = 0;
  const uint8_t* watermarkIndices = nullptr;
  const uint8_t* const* watermarkTables = nullptr;
  // Colours for deeper targets (256 entries); null: a grey ramp.
  const VXColor* colours = nullptr;
};

// The drawn size of a cel in a mode: swapped modes exchange width and height.
void vxCelDrawnSize(const VXCelRef& cel, int32_t mode, int32_t& w, int32_t& h);

// Unclipped blit: rows below the target are cut and a negative y is taken as 0,
// as callers expect; horizontally the caller keeps the cel inside the target
// (pixels outside it are still never written). Returns false for a bad mode,
// depth or target.
bool vxCelBlit(const VXPixelTarget& t, int32_t x, int32_t y, const VXCelRef& cel, int32_t mode,
               const VXBlitState& state);

// Clipped blit: only pixels inside clip (intersected with the target) are
// written; a null clip means the whole target.
bool vxCelBlitClipped(const VXPixelTarget& t, int32_t x, int32_t y, const VXCelRef& cel, const VXRect* clip,
                      int32_t mode, const VXBlitState& state);

// Converts an index to a pixel value of the target's format (deep targets).
uint32_t vxPixelValue(const VXPixelTarget& t, const VXColor& c);
