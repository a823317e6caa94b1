// Canvas shapes, text and bitmaps: regions, rectangles, lines with their end
// point, glyphs through the font module, and device-independent bitmaps.
#include <algorithm>
#include <vector>

#include "host/region.h"
#include "platform/draw/VXBitmap.h"
#include "platform/draw/VXCanvas.h"
#include "platform/draw/VXPixel.h"

namespace {

// The boxes of a region, as rectangles.
std::vector<VXRect> boxesOf(const VXRegion& r) {
  std::vector<VXRect> out;
  if (r.isEmpty()) return out;
  std::vector<host::Rect> boxes;
  host::regionBoxes(r.handle(), boxes);
  for (const host::Rect& b : boxes) out.push_back(VXRect::fromHost(b));
  return out;
}

}  // namespace

// The fill goes first and the frame is painted over it, so the edge ends up in frameColor.
int32_t VXCanvas::paintRegion(const VXRegion& region) {
  if (!beginDraw()) return 0;
  if (fillOn)
    for (const VXRect& b : boxesOf(region)) fillPixels(b, pixelOf(colorRef(fillColor)));
  if (frameOn && !region.isEmpty()) {
    // The frame is the band of the region within frameWidth of its edge.
    int32_t w = std::max(frameWidth, 1);
    // Intersecting the region with copies of itself moved by w in four directions leaves the
    // pixels at least w from an edge that way. For a box spanning 0 to 10 with w = 2 the copies
    // cut it to 2 to 8, and the band is what that leaves out: 0 to 2 and 8 to 10.
    VXRegion inner = region, shifted;
    const int32_t shifts[4][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}};
    for (const auto& s : shifts) {
      // offset moves the region in place, so each pass starts again from the untouched one.
      shifted = region;
      shifted.offset(s[0], s[1]);
      inner.intersect(shifted);
    }
    VXRegion band = region;
    band.subtract(inner);
    for (const VXRect& b : boxesOf(band)) fillPixels(b, pixelOf(colorRef(frameColor)));
  }
  return endDraw();
}

int32_t VXCanvas::drawRect(const VXRect& rect) {
  if (!beginDraw()) return 0;
  VXRect r = rect;
  // Corners may come in any order; they are sorted because the strips below need left <= right and
  // top <= bottom.
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  // A frame of width 3 gives a pen of 3. With only the fill on, the pen is 1 in the fill colour,
  // which repaints edge pixels with the value they already have; with both off it is 0 and nothing
  // is drawn.
  int32_t pen = frameOn ? std::max(frameWidth, 1) : (fillOn ? 1 : 0);
  uint32_t penPixel = pixelOf(colorRef(frameOn ? frameColor : fillColor));
  if (fillOn) fillPixels(r, pixelOf(colorRef(fillColor)));
  if (pen > 0 && !r.isEmpty()) {
    // The frame lies inside the rectangle. Limiting the pen to its size keeps the strips from
    // crossing the opposite edge: a pen of 6 on a box 4 wide becomes 4.
    int32_t px = std::min(pen, r.width()), py = std::min(pen, r.height());
    fillPixels(VXRect(r.left, r.top, r.right, r.top + py), penPixel);
    fillPixels(VXRect(r.left, r.bottom - py, r.right, r.bottom), penPixel);
    fillPixels(VXRect(r.left, r.top, r.left + px, r.bottom), penPixel);
    fillPixels(VXRect(r.right - px, r.top, r.right, r.bottom), penPixel);
  }
  return endDraw();
}

// The one-pixel path does not call noteTouched; lineSegment has already noted the whole segment,
// so another caller would have to do so itself.
void VXCanvas::plotPen(int32_t x, int32_t y, uint32_t pixel, int32_t width) {
  if (width <= 1) {
    int32_t bpp = surface_.depth / 8;
    for (const VXRect& box : drawClip_) {
      if (!box.contains(VXPoint(x, y))) continue;
      uint8_t* p = surface_.bits + static_cast<ptrdiff_t>(y + surface_.originY) * surface_.pitch +
                   static_cast<ptrdiff_t>(x + surface_.originX) * bpp;
      vxpixel::write(p, surface_.depth, pixel);
      return;
    }
    return;
  }
  // Odd widths are centred, and even ones reach one pixel further right and down: width 3 covers x
  // - 1 to x + 1, width 4 covers x - 1 to x + 2.
  int32_t l = x - (width - 1) / 2, t = y - (width - 1) / 2;
  fillPixels(VXRect(l, t, l + width, t + width), pixel);
}

// Bresenham from (x1, y1) towards (x2, y2); the end point only when last.
void VXCanvas::lineSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t width,
                           bool last) {
  // The differences are taken in 64 bits because two far-apart 32-bit coordinates could overflow.
  // dy is kept negative, as the error tests below expect.
  int64_t dx = std::abs(int64_t(x2) - x1), dy = -std::abs(int64_t(y2) - y1);
  int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  int32_t x = x1, y = y1;
  int32_t half = std::max(width, 1);
  // Noted once for the whole segment, with a margin for the pen and without clipping, so the area
  // can reach beyond the canvas.
  noteTouched(VXRect(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half + 1,
                     std::max(y1, y2) + half + 1));
  while (true) {
    bool atEnd = x == x2 && y == y2;
    if (atEnd && !last) break;
    plotPen(x, y, pixel, width);
    if (atEnd) break;
    // Both tests use the error from before either step, which allows a diagonal move. From (0, 0)
    // to (3, 1) the error starts at 2, and the points are (0, 0), (1, 0) and (2, 1); (3, 1) is
    // plotted only when last is set.
    int64_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

int32_t VXCanvas::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!beginDraw()) return 0;
  uint32_t pixel = pixelOf(colorRef(frameColor));
  // A line stops before its end point; one more step to (x2 + 1, y2) draws it.
  lineSegment(x1, y1, x2, y2, pixel, frameWidth, false);
  // This also makes a line of no length visible: from (5, 5) to (5, 5) the first call draws
  // nothing and this one plots (5, 5).
  lineSegment(x2, y2, x2 + 1, y2, pixel, frameWidth, false);
  return endDraw();
}

int32_t VXCanvas::drawPolyline(const VXPoint* points, int32_t count) {
  // Refused before beginDraw, so no pair is left open. A single point passes this test but draws
  // nothing.
  if (!points || count <= 0) return 0;
  if (!beginDraw()) return 0;
  uint32_t pixel = pixelOf(colorRef(frameColor));
  // Each segment leaves out its end point, which the next one plots as its start; the last point
  // is added after the loop.
  for (int32_t i = 1; i < count; ++i)
    lineSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pixel, frameWidth, false);
  if (count > 1) {
    const VXPoint& e = points[count - 1];
    lineSegment(e.x, e.y, e.x + 1, e.y, pixel, frameWidth, false);
  }
  return endDraw();
}

int32_t VXCanvas::drawText(int32_t x, int32_t baselineY, const char* text) {
  if (!beginDraw()) return 0;
  // With no text or no hook nothing is drawn, but the pair is still closed and its result
  // returned.
  if (text && gCanvasTextHooks.drawText) gCanvasTextHooks.drawText(*this, font, x, baselineY, text, textColor);
  return endDraw();
}

// Unlike drawText, this opens no beginDraw pair itself, and drawGlyphMask refuses to draw outside
// one. The result is the hook's own, or 0 without a hook.
int32_t VXCanvas::drawGlyph(uint32_t ch, int32_t penX, int32_t baselineY, const VXColor& colour) {
  if (!gCanvasTextHooks.drawGlyph) return 0;
  return gCanvasTextHooks.drawGlyph(*this, font, ch, penX, baselineY, colour);
}

int32_t VXCanvas::drawBitmap(int32_t x, int32_t y, VXBitmap& bm) {
  // An 8-bit canvas takes only 8-bit pictures; the other depths are packed per pixel below,
  // without a palette search.
  if (depth_ <= 8 && bm.bitCount() != 8) return 0;
  if (!beginDraw()) return 0;
  // 8-bit pictures: each table colour to this canvas's pixel once.
  uint32_t table[256] = {};
  if (bm.bitCount() == 8)
    for (size_t i = 0; i < bm.colours().size() && i < 256; ++i) {
      const VXColor& c = bm.colours()[i];
      // Going through an RGB value makes pixelOf pick the nearest entry on an 8-bit canvas, so the
      // picture's own indices need not match this palette.
      table[i] = pixelOf(paletteRgbRef(c.r8(), c.g8(), c.b8()));
    }
  int32_t bpp = surface_.depth / 8;
  VXRect area(x, y, x + bm.width(), y + bm.height());
  for (const VXRect& box : drawClip_) {
    VXRect r;
    area.intersection(r, box);
    if (r.isEmpty()) continue;
    noteTouched(r);
    for (int32_t py = r.top; py < r.bottom; ++py) {
      uint8_t* row = surface_.bits + static_cast<ptrdiff_t>(py + surface_.originY) * surface_.pitch;
      const uint8_t* src = bm.row(py - y);
      for (int32_t px = r.left; px < r.right; ++px) {
        int32_t bx = px - x;
        // Transparent pixels are skipped before any lookup, leaving what was on the canvas.
        if (transparent && bm.isTransparentAt(bx, py - y)) continue;
        uint32_t v;
        if (bm.bitCount() == 8) {
          v = table[src[bx]];
        } else {
          VXColor c = bm.pixel(bx, py - y);
          v = vxpixel::pack(surface_.depth, c.r8(), c.g8(), c.b8());
        }
        vxpixel::write(row + static_cast<ptrdiff_t>(px + surface_.originX) * bpp, surface_.depth, v);
      }
    }
  }
  return endDraw();
}
