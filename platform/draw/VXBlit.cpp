// copyBits: clipping of the source and destination rectangles, and the row
// routines chosen by raster operation, depth and colour key.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/VXApp.h"
#include "platform/draw/VXCanvas.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXPixel.h"

namespace {

// Clips a to bounds and carries b along (moved and sized the same way).
inline void clipPair(VXRect& a, VXRect& b, const VXRect& bounds) {
  int32_t l = std::max(a.left, bounds.left), t = std::max(a.top, bounds.top);
  int32_t r = std::min(a.right, bounds.right), btm = std::min(a.bottom, bounds.bottom);
  if (a.isEmpty() || bounds.isEmpty() || r <= l || btm <= t) {
    a = b = VXRect::empty();
    return;
  }
  b.left += l - a.left;
  b.top += t - a.top;
  b.right = b.left + (r - l);
  b.bottom = b.top + (btm - t);
  a.set(l, t, r, btm);
}

inline bool clipTo(VXRect& out, const VXRect& a, const VXRect& b) {
  out.set(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
  return out.right > out.left && out.bottom > out.top;
}

// Rows of n bytes where source and destination do not overlap. Short rows
// (small dirty rectangles) are two fixed-size, possibly overlapping, moves
// each rather than a library call.
template <size_t kPart>
void copyRowsAsParts(uint8_t* d, int32_t dp, const uint8_t* s, int32_t sp, size_t n, int32_t h) {
  for (; h > 0; --h, d += dp, s += sp) {
    std::memcpy(d, s, kPart);
    std::memcpy(d + n - kPart, s + n - kPart, kPart);
  }
}

void copyRows(uint8_t* d, int32_t dp, const uint8_t* s, int32_t sp, size_t n, int32_t h) {
  if (n > 32 && n <= 64) return copyRowsAsParts<32>(d, dp, s, sp, n, h);
  if (n >= 16 && n <= 32) return copyRowsAsParts<16>(d, dp, s, sp, n, h);
  if (n >= 8 && n < 16) return copyRowsAsParts<8>(d, dp, s, sp, n, h);
  for (; h > 0; --h, d += dp, s += sp) std::memcpy(d, s, n);
}

using ByteRop = void (*)(uint8_t* d, const uint8_t* s, size_t n);
void ropCopy(uint8_t* d, const uint8_t* s, size_t n) { std::memmove(d, s, n); }
void ropAnd(uint8_t* d, const uint8_t* s, size_t n) { for (size_t i = 0; i < n; ++i) d[i] &= s[i]; }
void ropOr(uint8_t* d, const uint8_t* s, size_t n) { for (size_t i = 0; i < n; ++i) d[i] |= s[i]; }
void ropXor(uint8_t* d, const uint8_t* s, size_t n) { for (size_t i = 0; i < n; ++i) d[i] ^= s[i]; }

struct RopRow {
  uint32_t code;
  ByteRop bytes;
  uint32_t (*pixel)(uint32_t d, uint32_t s);
};
const RopRow kRops[] = {
    {kRopSrcCopy, ropCopy, [](uint32_t, uint32_t s) { return s; }},
    {kRopSrcAnd, ropAnd, [](uint32_t d, uint32_t s) { return d & s; }},
    {kRopSrcPaint, ropOr, [](uint32_t d, uint32_t s) { return d | s; }},
    {kRopSrcInvert, ropXor, [](uint32_t d, uint32_t s) { return d ^ s; }},
};

// Other codes copy.
const RopRow& ropFor(uint32_t code) {
  for (const RopRow& r : kRops)
    if (r.code == code) return r;
  return kRops[0];
}

}  // namespace

struct VXBlit {
  VXBlit(VXCanvas& d, VXCanvas& s, const RopRow& r, bool k, uint32_t kp) : dst(d), src(s), rop(r), keyed(k), key(kp) {}
  VXCanvas& dst;
  VXCanvas& src;
  const RopRow& rop;
  bool keyed;
  uint32_t key;
  uint32_t table[256];  // 8-bit source to deeper destination (filled when used)

  uint8_t* at(const VXDrawSurface& s, int32_t x, int32_t y) const {
    return s.bits + static_cast<ptrdiff_t>(y + s.originY) * s.pitch + static_cast<ptrdiff_t>(x + s.originX) * (s.depth / 8);
  }

  uint32_t convert(uint32_t v) const {
    int32_t sd = src.surface_.depth, dd = dst.surface_.depth;
    if (sd == dd) return v;
    if (sd == 8) return table[v & 0xFF];
    uint8_t r, g, b;
    vxpixel::unpack(sd, v, r, g, b);
    return vxpixel::pack(dd, r, g, b);
  }

  // One row of n pixels from s to d.
  void row(uint8_t* d, const uint8_t* s, int32_t n) const {
    int32_t sd = src.surface_.depth, dd = dst.surface_.depth;
    if (sd == dd && !keyed) {
      rop.bytes(d, s, static_cast<size_t>(n) * (dd / 8));
      return;
    }
    int32_t sb = sd / 8, db = dd / 8;
    for (int32_t i = 0; i < n; ++i) {
      uint32_t v = vxpixel::read(s + i * sb, sd);
      if (keyed && v == key) continue;
      uint8_t* p = d + i * db;
      vxpixel::write(p, dd, rop.pixel(vxpixel::read(p, dd), convert(v)));
    }
  }

  // Plain copies: one memcpy a row (memmove where the pixels overlap).
  static void plainRows(uint8_t* d, int32_t dp, const uint8_t* s, int32_t sp, size_t n, int32_t h, bool overlap,
                        bool upward) {
    if (upward) {
      d += static_cast<ptrdiff_t>(h - 1) * dp;
      s += static_cast<ptrdiff_t>(h - 1) * sp;
      dp = -dp;
      sp = -sp;
    }
    if (!overlap) {
      copyRows(d, dp, s, sp, n, h);
      return;
    }
    for (int32_t k = 0; k < h; ++k, d += dp, s += sp) std::memmove(d, s, n);
  }

  // Memory canvas to another memory canvas at the same depth, neither of
  // them drawing, with no region, no clip region and no colour key: the rows
  // are copied straight, skipping the drawing set-up. Leaves both canvases
  // as the general path does (the source touched nothing, the destination
  // exactly the copied box). False, with nothing changed, where a canvas has
  // no pixels, so that the general path refuses it.
  static bool copyPlain(VXCanvas& dst, VXCanvas& src, const VXRect& s, const VXRect& d) {
    if (dst.drawing_ || src.drawing_) return false;
    auto& dm = static_cast<VXMemCanvas&>(dst);
    auto& sm = static_cast<VXMemCanvas&>(src);
    uint8_t *db = nullptr, *sb = nullptr;
    int32_t dp = 0, sp = 0;
    if (!dm.lockBits(db, dp) || !sm.lockBits(sb, sp)) return false;
    src.touched_.clear();
    dst.touched_.clear();
    dst.touched_.push_back(d);
    size_t bpp = static_cast<uint32_t>(dst.depth_) / 8u, n = static_cast<size_t>(d.width()) * bpp;
    const uint8_t* from = sb + static_cast<ptrdiff_t>(s.top) * sp + static_cast<ptrdiff_t>(s.left) * bpp;
    uint8_t* to = db + static_cast<ptrdiff_t>(d.top) * dp + static_cast<ptrdiff_t>(d.left) * bpp;
    copyRows(to, dp, from, sp, n, d.height());
    sm.unlockBits();
    dm.unlockBits();
    return true;
  }

  void run(const VXRect& s, const VXRect& d) {
    const VXDrawSurface& ss = src.surface_;
    const VXDrawSurface& ds = dst.surface_;
    if (ss.depth == 8 && ds.depth > 8)
      for (int i = 0; i < 256; ++i)
        table[i] = vxpixel::pack(ds.depth, src.palette_[i].red, src.palette_[i].green, src.palette_[i].blue);
    VXRect sAbs = s, dAbs = d;
    sAbs.offset(ss.originX, ss.originY);
    dAbs.offset(ds.originX, ds.originY);
    bool overlap = ss.bits == ds.bits && sAbs.intersects(dAbs);
    // Overlapping copies other than one plain box read a snapshot of the source.
    std::vector<uint8_t> snapshot;
    const uint8_t* base = nullptr;
    int32_t pitch = 0;
    bool direct = !overlap || (dst.drawClip_.size() == 1 && rop.code == kRopSrcCopy && !keyed);
    if (!direct) {
      int32_t sb = ss.depth / 8;
      pitch = s.width() * sb;
      snapshot.resize(static_cast<size_t>(pitch) * s.height());
      for (int32_t y = 0; y < s.height(); ++y) std::memcpy(&snapshot[static_cast<size_t>(y) * pitch], at(ss, s.left, s.top + y), pitch);
      base = snapshot.data();
    }
    for (const VXRect& box : dst.drawClip_) {
      VXRect r;
      if (!clipTo(r, d, box)) continue;
      dst.noteTouched(r);
      int32_t sx = s.left + (r.left - d.left), sy = s.top + (r.top - d.top);
      int32_t h = r.height();
      // A destination below its source in the same pixels is copied bottom-up.
      bool upward = direct && overlap && r.top > sy;
      if (direct && rop.code == kRopSrcCopy && !keyed && ss.depth == ds.depth) {
        plainRows(at(ds, r.left, r.top), ds.pitch, at(ss, sx, sy), ss.pitch, static_cast<size_t>(r.width()) * (ds.depth / 8), h,
                  overlap, upward);
        continue;
      }
      for (int32_t k = 0; k < h; ++k) {
        int32_t i = upward ? h - 1 - k : k;
        const uint8_t* from = direct ? at(ss, sx, sy + i)
                                     : base + static_cast<ptrdiff_t>(sy + i - s.top) * pitch +
                                           static_cast<ptrdiff_t>(sx - s.left) * (ss.depth / 8);
        row(at(ds, r.left, r.top + i), from, r.width());
      }
    }
  }
};

int32_t VXCanvas::copyBits(VXCanvas& source, int32_t srcX, int32_t srcY, int32_t width, int32_t height, int32_t destX,
                           int32_t destY, uint32_t mode, const VXRegion* region) {
  // Only 8 to 8 bits, or onto a deeper canvas; anything else is refused.
  if (!((source.depth() == 8 && depth_ == 8) || depth_ > 8)) return 0;
  VXRect s(srcX, srcY, srcX + width, srcY + height), d(destX, destY, destX + width, destY + height);
  if (s.isEmpty()) return 1;
  clipPair(s, d, VXRect(0, 0, source.width(), source.height()));
  if (!source.isMemCanvas()) clipPair(s, d, source.readableBounds());
  clipPair(d, s, VXRect(0, 0, this->width(), this->height()));
  if (d.isEmpty()) return 1;
  bool memToMem = source.isMemCanvas() && isMemCanvas();
  // Memory to memory without a region copies raw rows of equal depth only.
  if (memToMem && !region && source.depth() != depth_) return 0;
  bool same = &source == this;
  bool keyed = (mode & kCopyTransparent) != 0 && gDirectDrawActive;
  if (memToMem && !region && !same && !keyed && !hasClipRegion() && VXBlit::copyPlain(*this, source, s, d)) return 1;
  if (!same && !source.beginDrawClipped(nullptr, 0)) return 0;
  VXRegion both;
  const VXRegion* clip = region;
  if (region && hasClipRegion()) {
    both = *region;
    both.intersect(clip_);
    clip = &both;
  } else if (!region && hasClipRegion()) {
    clip = &clip_;
  }
  // An empty region (given, or an intersection) clips everything away.
  if (!beginDrawClipped(clip, 1)) {
    if (!same) source.endDrawClipped();
    return 0;
  }
  int32_t result = 0;
  if (surface_.bits && source.surface_.bits) {
    bool raw = memToMem && !region;
    VXBlit blit(*this, source, ropFor(raw ? kRopSrcCopy : (mode & 0xFFFFFFu)), keyed, source.colorKeyPixel_);
    blit.run(s, d);
    result = 1;
  }
  endDrawClipped();
  if (!same) source.endDrawClipped();
  return result;
}
