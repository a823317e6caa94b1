// VXCanvas: the abstract drawing surface: 8-bit (or deeper) pixels with a
// 256-entry palette in the engine layout, four drawing colours, an optional
// clip region, copyBits with raster operations, shapes, glyph masks and text.
// VXMemCanvas (off screen) and VXWndCanvas (a window) supply the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/VXColor.h"
#include "platform/core/VXGeometry.h"

class VXFont;
class VXCanvas;
class VXBitmap;

// Raster operations of copyBits (the low 24 bits of its mode).
constexpr uint32_t kRopSrcCopy = 0xCC0020, kRopSrcAnd = 0x8800C6, kRopSrcPaint = 0xEE0086, kRopSrcInvert = 0x660046;
// Bit 31 of the mode asks for a copy through the source's colour key.
constexpr uint32_t kCopyTransparent = 0x80000000u;

// One palette entry of a canvas; free colours carry kPaletteReserved.
constexpr uint8_t kPaletteReserved = 0x01;
struct VXPaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

// Where a canvas's pixels are while it draws. Pixel (x, y) of the canvas is
// at bits + (y + originY) * pitch + (x + originX) * depth / 8; only points in
// the draw clip are ever touched. 16-bit pixels are 5-5-5, 24-bit B,G,R,
// 32-bit B,G,R,0.
struct VXDrawSurface {
  uint8_t* bits = nullptr;
  int32_t pitch = 0, originX = 0, originY = 0;
  int32_t depth = 8;
};

// A glyph (or any) coverage mask for drawGlyphMask. 1 bit: MSB first, row r
// column c is bit (bitOffset + c) of row r; a set bit is ink. 8 bits: one
// coverage byte per pixel, 0 none to 255 full (ink from 128 on 8-bit canvases,
// blended on deeper ones).
struct VXGlyphMask {
  const uint8_t* bits = nullptr;
  int32_t pitch = 0;          // bytes from one mask row to the next
  int32_t width = 0, height = 0;
  int32_t bitsPerPixel = 1;   // 1 or 8
  int32_t bitOffset = 0;      // 1 bit: the first column's bit within each row
};

// Text drawing belongs to the font module, which installs these. font is the
// canvas's current font (null: the system font).
struct VXCanvasTextHooks {
  VXFont* (*createOwnFont)() = nullptr;     // each canvas's own system font
  void (*deleteFont)(VXFont* font) = nullptr;
  void (*drawText)(VXCanvas& canvas, VXFont* font, int32_t x, int32_t baselineY, const char* text,
                   const VXColor& colour) = nullptr;
  int32_t (*drawGlyph)(VXCanvas& canvas, VXFont* font, uint32_t ch, int32_t penX, int32_t baselineY,
                       const VXColor& colour) = nullptr;
};
extern VXCanvasTextHooks gCanvasTextHooks;

class VXCanvas {
 public:
  explicit VXCanvas(int32_t depth);
  virtual ~VXCanvas();
  VXCanvas(const VXCanvas&) = delete;
  VXCanvas& operator=(const VXCanvas&) = delete;

  // The operations each kind supplies, in slot order.
  virtual const char* className() const = 0;
  virtual int32_t height() const = 0;
  virtual int32_t width() const = 0;
  virtual void fillBackground(const VXColor& colour) = 0;
  virtual int32_t beginDraw() = 0;
  virtual int32_t endDraw() = 0;
  virtual int32_t beginDrawClipped(const VXRegion* region, int32_t selectPalette) = 0;
  virtual void endDrawClipped() = 0;
  virtual void applyPalette(const VXPaletteEntry* entries) = 0;
  virtual void releasePalette() = 0;

  int32_t depth() const { return depth_; }
  bool isMemCanvas() const { return (memKind_ < 0 ? findMemKind() : memKind_) == 1; }
  // The part of the canvas whose pixels exist (a window: the part inside the
  // frame buffer), in canvas coordinates.
  virtual VXRect readableBounds() const { return VXRect(0, 0, width(), height()); }

  // Palette.
  static void defaultPalette(VXColor out[256]);
  void getPalette(VXColor out[256]) const;
  void paletteColor(VXColor& out, int32_t index) const;
  void setPalette(const VXColor colours[256]);
  const VXPaletteEntry* paletteEntries() const { return palette_; }
  uint32_t colorRef(const VXColor& colour) const;
  // The raw pixel value of a platform colour value on this canvas (index 0
  // for an index past the palette; the nearest entry for RGB on 8 bits).
  uint32_t pixelOf(uint32_t colorRef) const;

  // Clip region (empty: unclipped). The canvas keeps a copy.
  void setClipRegion(const VXRegion* region);
  const VXRegion& clipRegion() const { return clip_; }
  bool hasClipRegion() const { return !clip_.isEmpty(); }

  // Copies a rectangle of source to (destX, destY) here; 1 when done or
  // nothing was left after clipping, 0 when refused or a surface failed.
  int32_t copyBits(VXCanvas& source, int32_t srcX, int32_t srcY, int32_t width, int32_t height, int32_t destX,
                   int32_t destY, uint32_t mode, const VXRegion* region);

  // Shapes in the fill and frame colours; each returns 0 when beginDraw failed.
  int32_t paintRegion(const VXRegion& region);
  int32_t drawRect(const VXRect& rect);
  int32_t drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  int32_t drawPolyline(const VXPoint* points, int32_t count);
  int32_t drawText(int32_t x, int32_t baselineY, const char* text);
  int32_t drawGlyph(uint32_t ch, int32_t penX, int32_t baselineY, const VXColor& colour);
  int32_t drawBitmap(int32_t x, int32_t y, VXBitmap& bitmap);

  // Inside a beginDraw/endDraw pair (or drawText's hooks): draws the ink of a
  // mask with its top-left at (x, y) in colour, clipped to the canvas, its
  // clip region and any visible-area limits. Returns whether ink was drawn.
  bool drawGlyphMask(const VXGlyphMask& mask, int32_t x, int32_t y, const VXColor& colour);
  // Inside a pair: fills a rectangle (clipped) with a raw pixel value.
  void fillPixels(const VXRect& rect, uint32_t pixel);

  // Colour key for transparent copies (applied while DirectDraw is active).
  void setColorKey(const VXColor& colour);
  const VXColor& colorKey() const { return colorKey_; }
  uint32_t colorKeyPixel() const { return colorKeyPixel_; }
  int64_t colorToPixel(const VXColor& colour);
  void surfacePixelMasks(uint32_t& red, uint32_t& green, uint32_t& blue) const;

  // Public drawing state.
  VXColor fillColor;
  VXColor frameColor;
  VXColor backgroundColor = VXColor{0xFFFF, 0xFFFF, 0xFFFF, -1};
  VXColor textColor;
  VXFont* font = nullptr;
  int32_t fillOn = 1, frameOn = 1, frameWidth = 1;
  int32_t transparent = 0;

  // While drawing: where the pixels are and the boxes that may be touched.
  bool isDrawing() const { return drawing_; }
  const VXDrawSurface& drawSurface() const { return surface_; }
  const std::vector<VXRect>& drawClip() const { return drawClip_; }

 protected:
  // Derived begin operations call this with the pixels and the area that may
  // be drawn (canvas coordinates; null: the whole canvas), further limited by
  // limit (null: none) and by the canvas clip region when useOwnClip is set.
  void startDrawing(const VXDrawSurface& surface, const VXRegion* visible, const VXRegion* limit, bool useOwnClip);
  void stopDrawing();
  // Areas drawn since startDrawing (window canvases show them).
  const std::vector<VXRect>& touched() const { return touched_; }
  void noteTouched(const VXRect& r);
  // After palette_ was changed directly.
  void paletteChanged() { nearestKey_ = 0xFFFFFFFFu; }

  VXPaletteEntry palette_[256];
  int32_t depth_ = 8;

 private:
  friend struct VXBlit;
  int8_t findMemKind() const;
  void startClipped(const VXRect& all, const VXRegion* visible, const VXRegion* limit, bool own);
  void lineSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t width, bool last);
  void plotPen(int32_t x, int32_t y, uint32_t pixel, int32_t width);

  VXRegion clip_;
  VXFont* ownFont_ = nullptr;
  VXColor colorKey_;
  uint32_t colorKeyPixel_ = 0;
  bool drawing_ = false;
  VXDrawSurface surface_;
  std::vector<VXRect> drawClip_;
  std::vector<VXRect> touched_;
  mutable int8_t memKind_ = -1;
  mutable uint32_t nearestKey_ = 0xFFFFFFFFu;
  mutable uint8_t nearestValue_ = 0;
};

// Packs a colour into a raw pixel of the given depth (16: 5-5-5).
uint32_t vxPackPixel(int32_t depth, uint8_t r, uint8_t g, uint8_t b);
