// VXRect, VXPoint and VXRegion: the engine's geometry values.
#pragma once

#include <cstdint>

#include "host/region.h"

// Rectangles and points are plain coordinate values, and the inline tests treat right and bottom
// as exclusive. Regions own a host handle, so copying, moving and destroying them must keep
// ownership with one object. Set operations on a region change it in place; the variants with an
// out parameter copy the region first and then apply the same operation to the copy.
struct VXPoint {
  int32_t x = 0, y = 0;
  VXPoint() = default;
  VXPoint(int32_t px, int32_t py) : x(px), y(py) {}
  void assign(const VXPoint& p) { if (this != &p) *this = p; }
  bool operator==(const VXPoint&) const = default;
};

class VXRegion;

// right and bottom lie just outside. The empty rectangle is (0, 0, -1, -1);
// any rectangle with width or height <= 0 counts as empty as well.
struct VXRect {
  int32_t left = 0, top = 0, right = -1, bottom = -1;

  VXRect() = default;
  VXRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  static VXRect empty() { return VXRect(); }

  void set(int32_t l, int32_t t, int32_t r, int32_t b) { left = l; top = t; right = r; bottom = b; }
  void assign(const VXRect& o) { if (this != &o) *this = o; }
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  // Tests the order of the edges, not the fixed empty value: (5, 5, 5, 9) is empty here but fails
  // isExactlyEmpty.
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool isExactlyEmpty() const { return left == 0 && top == 0 && right == -1 && bottom == -1; }
  // Moves both sides, so the width shrinks by 2 * dx and a negative dx widens it. Nothing is
  // clamped: (0, 0, 10, 10) inset by 6 becomes (6, 6, 4, 4), which isEmpty reports as empty.
  void inset(int32_t dx, int32_t dy) { left += dx; top += dy; right -= dx; bottom -= dy; }
  void offset(int32_t dx, int32_t dy) { left += dx; top += dy; right += dx; bottom += dy; }
  bool equals(const VXRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool operator==(const VXRect& o) const { return equals(o); }
  bool contains(const VXPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  // Strict comparisons keep neighbours apart: (0, 0, 10, 10) and (10, 0, 20, 10) share an edge but
  // no pixel, so the result is false.
  bool intersects(const VXRect& o) const { return o.right > left && o.left < right && o.bottom > top && o.top < bottom; }
  bool intersectsRegion(const VXRegion& r) const;
  bool isWithin(const VXRect& o) const;
  bool isCoveredBy(const VXRegion& r) const;
  void unionWith(VXRect& out, const VXRect& o) const;
  void intersect(const VXRect& o);
  void intersection(VXRect& out, const VXRect& o) const;

  host::Rect toHost() const { return {left, top, right, bottom}; }
  static VXRect fromHost(const host::Rect& r) { return VXRect(r.left, r.top, r.right, r.bottom); }
};

// A region value owning at most one region handle; none is the empty region.
class VXRegion {
 public:
  VXRegion() = default;
  explicit VXRegion(const VXRect& r) { setFromRect(r); }
  VXRegion(const VXRegion& o);
  VXRegion& operator=(const VXRegion& o);
  // Takes the handle and nulls the source, which becomes the empty region, so its destructor
  // cannot release what now belongs here.
  VXRegion(VXRegion&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  VXRegion& operator=(VXRegion&& o) noexcept;
  ~VXRegion() { clear(); }

  void setFromRect(const VXRect& r);
  void setRect(int32_t l, int32_t t, int32_t r, int32_t b, bool ellipse);
  void setEllipse(const VXPoint& centre, int32_t width, int32_t height);
  void setPolygon(const VXPoint* points, int32_t count);
  void assign(const VXRegion& o) { *this = o; }
  void clear();
  // Looks at the handle alone, so code that changes the region must leave null, not a handle to an
  // empty host region.
  bool isEmpty() const { return h_ == nullptr; }
  void bounds(VXRect& out) const;
  VXRect bounds() const { VXRect r; bounds(r); return r; }
  bool intersects(const VXRegion& o) const;
  bool isWithin(const VXRegion& o) const;
  bool containsPoint(const VXPoint& p) const;
  bool equals(const VXRegion& o) const;

  void unite(const VXRegion& o);
  void unite(const VXRect& r);
  void subtract(const VXRegion& o);
  void intersect(const VXRegion& o);
  void xorWith(const VXRegion& o);
  void offset(int32_t dx, int32_t dy);
  // out is overwritten before o is read, so out and o must be different objects; the same holds
  // for the three variants below.
  void united(VXRegion& out, const VXRegion& o) const { out = *this; out.unite(o); }
  void difference(VXRegion& out, const VXRegion& o) const { out = *this; out.subtract(o); }
  void intersection(VXRegion& out, const VXRegion& o) const { out = *this; out.intersect(o); }
  void exclusiveOr(VXRegion& out, const VXRegion& o) const { out = *this; out.xorWith(o); }

  host::RegionHandle handle() const { return h_; }

 private:
  void combine(const VXRegion& o, host::RegionOp op);
  void dropIfEmpty();
  host::RegionHandle h_ = nullptr;
};
