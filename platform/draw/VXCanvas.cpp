// The canvas base: palette layout, colour values, the drawing state and the
// clip boxes every primitive draws through.
#include "platform/draw/VXCanvas.h"

#include <algorithm>
#include <cstring>

#include "host/display.h"
#include "host/region.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXPixel.h"
#include "platform/core/VXSystem.h"

// Turns colours into raw pixel values and writes them only inside the clip boxes. A VXColor goes
// through colorRef to a platform colour value and through pixelOf to the pixel that fillPixels and
// drawGlyphMask store. startDrawing must come first: it keeps the surface and builds drawClip_,
// and both primitives refuse to draw until it has run. They crop to each clip box in turn and
// report the area through noteTouched; stopDrawing then drops the surface and the boxes. The
// palette feeds both colour steps, so a palette change must also reset the nearest-colour cache.
VXCanvasTextHooks gCanvasTextHooks;

namespace {

// The static colours used when the screen is deeper than 8 bits.
const uint8_t kFixed[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {164, 200, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// The first ten and last ten entries belong to the system; 10 to 245 are free for the caller's
// colours.
bool isSystemEntry(int i) { return i < 10 || i >= 246; }

VXColor fromEntry(const VXPaletteEntry& e) { return VXColor::rgb(e.red, e.green, e.blue); }

}  // namespace

uint32_t vxPackPixel(int32_t depth, uint8_t r, uint8_t g, uint8_t b) { return vxpixel::pack(depth, r, g, b); }

VXCanvas::VXCanvas(int32_t depth) : depth_(depth) {
  if (gCanvasTextHooks.createOwnFont) ownFont_ = gCanvasTextHooks.createOwnFont();
  font = ownFont_;
  VXColor def[256];
  defaultPalette(def);
  // The palette is filled in directly and applyPalette is not called: it is pure virtual, and the
  // derived part does not exist yet while this constructor runs.
  for (int i = 0; i < 256; ++i) {
    palette_[i] = VXPaletteEntry{def[i].r8(), def[i].g8(), def[i].b8(), 0};
    if (!isSystemEntry(i)) palette_[i] = VXPaletteEntry{0, 0, 0, kPaletteReserved};
  }
}

VXCanvas::~VXCanvas() {
  // Only the font made for this canvas is deleted. The public font member may point to another one
  // by now, and that one is left alone.
  if (ownFont_ && gCanvasTextHooks.deleteFont) gCanvasTextHooks.deleteFont(ownFont_);
  ownFont_ = nullptr;
}

int8_t VXCanvas::findMemKind() const {
  // Runs while memKind_ is still -1 and caches the answer, so isMemCanvas compares the name once.
  // The match is exact: a derived class that reports another name counts as 0.
  memKind_ = std::strcmp(className(), "VXMemCanvas") == 0 ? 1 : 0;
  return memKind_;
}

void VXCanvas::defaultPalette(VXColor out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = VXColor{0, 0, 0, 0};
  if (isEightBitScreen()) {
    host::display::Rgb sys[256];
    host::display::systemPalette(sys);
    // Free entries keep the black set above; only the twenty system slots are taken from the
    // screen.
    for (int i = 0; i < 256; ++i)
      if (isSystemEntry(i)) out[i] = VXColor::rgb(sys[i].r, sys[i].g, sys[i].b);
    return;
  }
  // The table's two halves go to the two ends of the palette: row 3 lands at entry 3, and row 13,
  // pure red, at 246 + 3 = 249.
  for (int i = 0; i < 10; ++i) {
    out[i] = VXColor::rgb(kFixed[i][0], kFixed[i][1], kFixed[i][2]);
    out[246 + i] = VXColor::rgb(kFixed[10 + i][0], kFixed[10 + i][1], kFixed[10 + i][2]);
  }
}

void VXCanvas::getPalette(VXColor out[256]) const {
  for (int i = 0; i < 256; ++i) out[i] = fromEntry(palette_[i]);
}

void VXCanvas::paletteColor(VXColor& out, int32_t index) const {
  out = (index >= 0 && index <= 255) ? fromEntry(palette_[index]) : VXColor::rgb(0, 0, 0);
}

void VXCanvas::setPalette(const VXColor colours[256]) {
  VXColor def[256];
  defaultPalette(def);
  for (int i = 0; i < 256; ++i) {
    // Whatever the caller passes for a system slot is ignored and the default colour is put back.
    if (isSystemEntry(i)) {
      palette_[i] = VXPaletteEntry{def[i].r8(), def[i].g8(), def[i].b8(), 0};
      continue;
    }
    uint8_t r = colours[i].r8(), g = colours[i].g8(), b = colours[i].b8();
    // Keep the free colours apart from the static black and white.
    if (r == 0 && g == 0 && b == 0) r = g = b = 1;
    else if (r == 255 && g == 255 && b == 255) r = g = b = 254;
    palette_[i] = VXPaletteEntry{r, g, b, kPaletteReserved};
  }
  // The cached match was found in the old palette, so its index may now hold a different colour.
  // It is dropped before the derived class sees the new entries.
  nearestKey_ = 0xFFFFFFFFu;
  applyPalette(palette_);
}

uint32_t VXCanvas::colorRef(const VXColor& c) const {
  // Index -1 means the components count, and any other negative index gives the invalid value. On
  // deeper canvases a palette index is resolved to its RGB here; on 8 bits it stays an index, so
  // the exact entry is used without a nearest search.
  if (c.index == -1) return paletteRgbRef(c.r8(), c.g8(), c.b8());
  if (c.index < 0) return kColorRefInvalid;
  if (depth_ > 8 && c.index <= 255) {
    const VXPaletteEntry& e = palette_[c.index];
    return paletteRgbRef(e.red, e.green, e.blue);
  }
  return paletteIndexRef(c.index);
}

uint32_t VXCanvas::pixelOf(uint32_t ref) const {
  if (ref == kColorRefInvalid) return 0;
  if ((ref & 0xFF000000u) == kColorRefPaletteIndex) {
    uint32_t i = ref & 0xFFFFu;
    if (i > 255) i = 0;  // past the palette: its first entry
    if (depth_ <= 8) return i;
    return vxpixel::pack(depth_, palette_[i].red, palette_[i].green, palette_[i].blue);
  }
  // Red sits in the low byte: 0x020080FF gives r = 255, g = 128, b = 0.
  uint8_t r = ref & 0xFF, g = (ref >> 8) & 0xFF, b = (ref >> 16) & 0xFF;
  if (depth_ > 8) return vxpixel::pack(depth_, r, g, b);
  // With the tag byte masked off, a key is at most 0xFFFFFF and can never equal the 0xFFFFFFFF
  // that marks the cache as empty.
  uint32_t key = ref & 0xFFFFFFu;
  if (key == nearestKey_) return nearestValue_;
  int best = 0;
  int32_t bestDist = INT32_MAX;
  for (int i = 0; i < 256; ++i) {
    int32_t dr = r - palette_[i].red, dg = g - palette_[i].green, db = b - palette_[i].blue;
    int32_t d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index among equally near entries. The largest
    // possible distance is 3 * 255 * 255 = 195075, so entry 0 always replaces the starting value.
    if (d < bestDist) {
      bestDist = d;
      best = i;
      if (d == 0) break;
    }
  }
  nearestKey_ = key;
  nearestValue_ = static_cast<uint8_t>(best);
  return nearestValue_;
}

void VXCanvas::setClipRegion(const VXRegion* region) {
  if (region) clip_ = *region;
  else clip_.clear();
}

void VXCanvas::startDrawing(const VXDrawSurface& surface, const VXRegion* visible, const VXRegion* limit,
                            bool useOwnClip) {
  // Set before the early returns below: with an empty canvas or no bits the canvas still counts as
  // drawing, but drawClip_ stays empty and the primitives touch nothing.
  drawing_ = true;
  surface_ = surface;
  drawClip_.clear();
  touched_.clear();
  VXRect all(0, 0, width(), height());
  if (all.isEmpty() || !surface.bits) return;
  // An empty clip region means unclipped, so it must not be intersected; that would hide
  // everything.
  bool own = useOwnClip && !clip_.isEmpty();
  if (!visible && !limit && !own) {
    drawClip_.push_back(all);  // the common case: no region work at all
    return;
  }
  startClipped(all, visible, limit, own);
}

void VXCanvas::startClipped(const VXRect& all, const VXRegion* visible, const VXRegion* limit, bool own) {
  // A given visible area is used as it is, without being cut to the canvas, so it must already lie
  // within the pixels that exist.
  VXRegion area = visible ? *visible : VXRegion(all);
  if (!visible) area.intersect(VXRegion(all));
  if (limit) area.intersect(*limit);
  if (own) area.intersect(clip_);
  if (area.isEmpty()) return;
  std::vector<host::Rect> boxes;
  host::regionBoxes(area.handle(), boxes);
  for (const host::Rect& b : boxes) drawClip_.push_back(VXRect::fromHost(b));
}

void VXCanvas::stopDrawing() {
  // touched_ is left as it is, so a derived class can still read what was drawn after this call;
  // startDrawing clears it.
  drawing_ = false;
  surface_ = VXDrawSurface{};
  drawClip_.clear();
}

void VXCanvas::noteTouched(const VXRect& r) {
  if (r.isEmpty()) return;
  // Kept areas are never empty, so containment and bounds are plain sums.
  if (!touched_.empty()) {
    const VXRect& last = touched_.back();
    // Only the latest area is compared, which is enough to drop repeated drawing in one place.
    if (r.left >= last.left && r.top >= last.top && r.right <= last.right && r.bottom <= last.bottom) return;
  }
  // Many small areas are shown as their bounds.
  if (touched_.size() >= 64) {
    // From here on the list stays at 64 and its last entry grows: (0, 0, 10, 10) joined with (20,
    // 5, 30, 15) becomes (0, 0, 30, 15), which also covers pixels nobody drew.
    VXRect& last = touched_.back();
    last.set(std::min(last.left, r.left), std::min(last.top, r.top), std::max(last.right, r.right),
             std::max(last.bottom, r.bottom));
    return;
  }
  touched_.push_back(r);
}

void VXCanvas::fillPixels(const VXRect& rect, uint32_t pixel) {
  if (!drawing_) return;
  int32_t bpp = vxpixel::bytesPer(surface_.depth);
  for (const VXRect& box : drawClip_) {
    VXRect r;
    rect.intersection(r, box);
    if (r.isEmpty()) continue;
    noteTouched(r);
    for (int32_t y = r.top; y < r.bottom; ++y) {
      // The origins are added before scaling, since canvas (0, 0) need not be the first pixel at
      // bits.
      uint8_t* row = surface_.bits + static_cast<ptrdiff_t>(y + surface_.originY) * surface_.pitch +
                     static_cast<ptrdiff_t>(r.left + surface_.originX) * bpp;
      if (bpp == 1) {
        std::memset(row, static_cast<int>(pixel & 0xFF), static_cast<size_t>(r.width()));
        continue;
      }
      for (int32_t x = 0; x < r.width(); ++x) vxpixel::write(row + x * bpp, surface_.depth, pixel);
    }
  }
}

bool VXCanvas::drawGlyphMask(const VXGlyphMask& m, int32_t x, int32_t y, const VXColor& colour) {
  if (!drawing_ || !m.bits || m.width <= 0 || m.height <= 0 || (m.bitsPerPixel != 1 && m.bitsPerPixel != 8))
    return false;
  uint32_t ink = pixelOf(colorRef(colour));
  // The ink is split back into components so that it can be blended; 8-bit canvases never blend
  // and leave these at zero.
  uint8_t ir = 0, ig = 0, ib = 0;
  if (surface_.depth > 8) vxpixel::unpack(surface_.depth, ink, ir, ig, ib);
  int32_t bpp = vxpixel::bytesPer(surface_.depth);
  VXRect glyph(x, y, x + m.width, y + m.height);
  bool drew = false;
  for (const VXRect& box : drawClip_) {
    // The glyph is not empty: its overlap with the box is plain bounds.
    const VXRect r(std::max(glyph.left, box.left), std::max(glyph.top, box.top), std::min(glyph.right, box.right),
                   std::min(glyph.bottom, box.bottom));
    if (r.isEmpty()) continue;
    if (surface_.depth == 8 && m.bitsPerPixel == 8) {
      // The common case, byte masks on an 8-bit canvas: ink where the cover
      // is at least half, a whole row at a time without a branch per pixel.
      const uint8_t v = static_cast<uint8_t>(ink);
      // Repeats the ink byte in all eight lanes: 0x2A becomes 0x2A2A2A2A2A2A2A2A.
      const uint64_t v8 = 0x0101010101010101ull * v;
      const int32_t n = r.width();
      uint64_t inked = 0;
      for (int32_t py = r.top; py < r.bottom; ++py) {
        // Subtracting x and y turns canvas coordinates into mask ones, so a glyph cut off at the
        // left starts reading at its first visible column.
        const uint8_t* mrow = m.bits + static_cast<ptrdiff_t>(py - y) * m.pitch + (r.left - x);
        uint8_t* out = surface_.bits + static_cast<ptrdiff_t>(py + surface_.originY) * surface_.pitch + r.left + surface_.originX;
        int32_t i = 0;
        for (; i + 8 <= n; i += 8) {  // eight pixels in a word: each mask byte's top bit spread over its byte
          uint64_t mw, ow;
          // memcpy lets the word be read at any address; neither the mask nor the canvas row has
          // to be aligned.
          std::memcpy(&mw, mrow + i, 8);
          std::memcpy(&ow, out + i, 8);
          // The shift brings each top bit to the bottom of its byte and the mask removes bits from
          // the neighbouring byte. Each lane is then 0 or 1, so multiplying by 0xFF cannot carry
          // into the next: cover 0x90 gives 0xFF, cover 0x7F gives 0.
          const uint64_t on = ((mw >> 7) & 0x0101010101010101ull) * 0xFF;
          ow = (ow & ~on) | (v8 & on);
          std::memcpy(out + i, &ow, 8);
          inked |= on;
        }
        // The remaining zero to seven pixels follow the same rule one byte at a time, so nothing
        // past the clipped row is read or written.
        for (; i < n; ++i) {
          const uint8_t on = static_cast<uint8_t>(-(mrow[i] >> 7));  // 0xFF or 0
          out[i] = static_cast<uint8_t>((out[i] & ~on) | (v & on));
          inked |= on;
        }
      }
      drew = drew || inked != 0;
      noteTouched(r);
      continue;
    }
    for (int32_t py = r.top; py < r.bottom; ++py) {
      const uint8_t* mrow = m.bits + static_cast<ptrdiff_t>(py - y) * m.pitch;
      uint8_t* row = surface_.bits + static_cast<ptrdiff_t>(py + surface_.originY) * surface_.pitch;
      for (int32_t px = r.left; px < r.right; ++px) {
        int32_t c = px - x;
        uint32_t cover = 0;
        if (m.bitsPerPixel == 1) {
          // With bitOffset 3, column 6 is bit 9: byte 1, tested with 0x80 >> 1 = 0x40.
          int32_t bit = m.bitOffset + c;
          cover = (mrow[bit >> 3] & (0x80 >> (bit & 7))) ? 255 : 0;
        } else {
          cover = mrow[c];
        }
        if (cover == 0) continue;
        uint8_t* p = row + static_cast<ptrdiff_t>(px + surface_.originX) * bpp;
        if (surface_.depth <= 8) {
          if (cover < 128) continue;
          *p = static_cast<uint8_t>(ink);
        } else if (cover >= 255) {
          vxpixel::write(p, surface_.depth, ink);
        } else {
          uint8_t dr, dg, db;
          vxpixel::unpack(surface_.depth, vxpixel::read(p, surface_.depth), dr, dg, db);
          // A weighted average rounded down: cover 64 with ink 200 over 100 gives (12800 + 19100)
          // / 255 = 125.
          auto mix = [cover](uint8_t d, uint8_t s) { return static_cast<uint8_t>((s * cover + d * (255 - cover)) / 255); };
          vxpixel::write(p, surface_.depth, vxpixel::pack(surface_.depth, mix(dr, ir), mix(dg, ig), mix(db, ib)));
        }
        drew = true;
      }
    }
    noteTouched(r);
  }
  return drew;
}

void VXCanvas::setColorKey(const VXColor& colour) {
  colorKey_ = colour;
  // The pixel is worked out now, from the current palette and DirectDraw state. While DirectDraw
  // is inactive the -1 is stored as 0xFFFFFFFF.
  int64_t p = colorToPixel(colour);
  colorKeyPixel_ = static_cast<uint32_t>(p);
}

int64_t VXCanvas::colorToPixel(const VXColor& colour) {
  // The result is 64 bits wide so that -1 stays distinct from every 32-bit pixel value.
  if (!gDirectDrawActive) return -1;
  return pixelOf(colorRef(colour));
}

void VXCanvas::surfacePixelMasks(uint32_t& red, uint32_t& green, uint32_t& blue) const {
  red = green = blue = 0;
  // All three masks stay zero for palette canvases, whose pixels are indices without colour bits.
  if (!gDirectDrawActive || depth_ <= 8) return;
  if (depth_ == 16) {
    red = 0x7C00;
    green = 0x03E0;
    blue = 0x001F;
    return;
  }
  red = 0xFF0000;
  green = 0x00FF00;
  blue = 0x0000FF;
}
