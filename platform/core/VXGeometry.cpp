// Rectangle arithmetic and regions, with our own ellipse and polygon
// scan conversion into boxes.
#include "platform/core/VXGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Answers questions about rectangles and builds regions on top of host region handles. Rectangles
// are plain arithmetic, while a region owns one handle, and an empty region is held as a null
// handle. Ellipses and polygons are cut into boxes one pixel high, which the host joins into a
// region. Operations that could leave nothing finish by dropping an empty handle, and the
// comparisons count on that. Containment is tested by uniting: if adding the inner shape does not
// change the outer one, it was inside.
bool VXRect::intersectsRegion(const VXRegion& r) const {
  if (right < left || bottom < top || r.isEmpty()) return false;
  return host::regionOverlapsRect(r.handle(), toHost());
}

// (2,2,5,5) lies within (0,0,10,10) because their union is again (0,0,10,10). An empty rectangle
// is within any other, since unionWith then returns the other one.
bool VXRect::isWithin(const VXRect& o) const {
  if (equals(o)) return true;
  VXRect u;
  unionWith(u, o);
  return u.equals(o);
}

bool VXRect::isCoveredBy(const VXRegion& r) const {
  if (isExactlyEmpty()) return true;
  if (r.isEmpty()) return false;
  // Works on a copy so that r stays unchanged. The rectangle is covered when uniting it adds no
  // pixel.
  VXRegion both = r;
  both.unite(*this);
  return both.equals(r);
}

// Gives the bounding box, gaps included: (0,0,2,2) with (5,5,6,6) gives (0,0,6,6). An empty side
// is ignored, so its coordinates cannot stretch the result.
void VXRect::unionWith(VXRect& out, const VXRect& o) const {
  if (o.isEmpty()) { out = *this; return; }
  if (isEmpty()) { out = o; return; }
  out.set(std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom));
}

// Without overlap the result is the standard empty rectangle, never one with crossed edges.
void VXRect::intersect(const VXRect& o) {
  if (isExactlyEmpty()) return;
  if (!isEmpty() && !o.isEmpty() && intersects(o))
    set(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
  else
    *this = VXRect::empty();
}

void VXRect::intersection(VXRect& out, const VXRect& o) const {
  out = *this;
  out.intersect(o);
}

VXRegion::VXRegion(const VXRegion& o) : h_(o.h_ ? host::regionCopy(o.h_) : nullptr) {}

VXRegion& VXRegion::operator=(const VXRegion& o) {
  if (this == &o) return *this;
  if (!o.h_) { clear(); return *this; }
  // The copy is taken before the old handle is destroyed.
  host::RegionHandle copy = host::regionCopy(o.h_);
  clear();
  h_ = copy;
  return *this;
}

VXRegion& VXRegion::operator=(VXRegion&& o) noexcept {
  if (this != &o) {
    clear();
    h_ = o.h_;
    // The source must give up the handle, or both destructors would destroy it.
    o.h_ = nullptr;
  }
  return *this;
}

void VXRegion::clear() {
  // Callers also come here with no handle, so host::regionDestroy must accept null.
  host::regionDestroy(h_);
  h_ = nullptr;
}

// Keeps the rule that an empty region has a null handle. Without it, equals would tell an emptied
// region from one that never had a handle.
void VXRegion::dropIfEmpty() {
  if (h_ && host::regionIsEmpty(h_)) clear();
}

void VXRegion::setFromRect(const VXRect& r) {
  if (r.isEmpty()) { clear(); return; }
  // An existing handle is reused and reshaped; one is created only when there is none.
  if (h_) host::regionSetRect(h_, r.toHost());
  else h_ = host::regionCreate(r.toHost());
}

// The ellipse inscribed in the rectangle, one box per scan line.
void VXRegion::setRect(int32_t l, int32_t t, int32_t r, int32_t b, bool ellipse) {
  if (!ellipse) { setFromRect(VXRect(l, t, r, b)); return; }
  clear();
  int32_t w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  std::vector<host::Rect> boxes;
  boxes.reserve(static_cast<size_t>(h));
  double a = w / 2.0, bb = h / 2.0, cx = l + a, cy = t + bb;
  for (int32_t y = t; y < b; ++y) {
    // Each row is sampled at its centre. For a 4 by 4 box at 0,0, row 0 has dy = -0.75 and half =
    // 1.32, so it spans x 1 to 3; row 1 has half = 1.94 and spans 0 to 4.
    double dy = (y + 0.5 - cy) / bb;
    double s = 1.0 - dy * dy;
    if (s <= 0) continue;
    double half = a * std::sqrt(s);
    int32_t x0 = static_cast<int32_t>(std::lround(cx - half));
    int32_t x1 = static_cast<int32_t>(std::lround(cx + half));
    if (x1 > x0) boxes.push_back({x0, y, x1, y + 1});
  }
  if (!boxes.empty()) h_ = host::regionCreateBoxes(boxes.data(), boxes.size());
  dropIfEmpty();
}

void VXRegion::setEllipse(const VXPoint& c, int32_t width, int32_t height) {
  // The far edges come from adding the full size, so an odd size loses nothing to the halving:
  // centre 10 and width 5 give 8 to 13.
  int32_t l = c.x - width / 2, t = c.y - height / 2;
  setRect(l, t, l + width, t + height, true);
}

// Alternate (even-odd) fill: a pixel is inside when its centre crosses an odd
// number of edges to its left.
void VXRegion::setPolygon(const VXPoint* pts, int32_t count) {
  // Clearing first means that null points or fewer than three leave the region empty, not with its
  // old shape.
  clear();
  if (!pts || count < 3) return;
  int32_t minY = pts[0].y, maxY = pts[0].y;
  for (int32_t i = 1; i < count; ++i) {
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  std::vector<host::Rect> boxes;
  std::vector<double> xs;
  for (int32_t y = minY; y < maxY; ++y) {
    // Vertices have whole coordinates, so a row's centre line never passes through one and no
    // crossing is counted twice.
    double sy = y + 0.5;
    xs.clear();
    for (int32_t i = 0; i < count; ++i) {
      const VXPoint& p = pts[i];
      // The remainder joins the last point back to the first.
      const VXPoint& q = pts[(i + 1) % count];
      // Horizontal edges fail both tests, so the division below never has a zero divisor.
      if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy))
        xs.push_back(p.x + (sy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // A pixel belongs to the span when its centre is at or after the left crossing and before
      // the right one. For the triangle (0,0), (4,0), (0,4), row 1 crosses at 0 and 2.5 and gives
      // x 0 to 2, so spans that share an edge do not overlap.
      int32_t x0 = static_cast<int32_t>(std::ceil(xs[k] - 0.5));
      int32_t x1 = static_cast<int32_t>(std::ceil(xs[k + 1] - 0.5));
      if (x1 > x0) boxes.push_back({x0, y, x1, y + 1});
    }
  }
  if (!boxes.empty()) h_ = host::regionCreateBoxes(boxes.data(), boxes.size());
  dropIfEmpty();
}

void VXRegion::bounds(VXRect& out) const {
  out = h_ ? VXRect::fromHost(host::regionBounds(h_)) : VXRect::empty();
}

bool VXRegion::intersects(const VXRegion& o) const {
  if (!h_ || h_ == o.h_) return true;
  if (!o.h_) return false;
  // The overlap is computed in a copy, leaving both regions as they were.
  VXRegion both = *this;
  both.intersect(o);
  return !both.isEmpty();
}

bool VXRegion::isWithin(const VXRegion& o) const {
  if (!h_) return true;
  if (!o.h_) return false;
  VXRect mine = bounds(), theirs = o.bounds();
  // A cheap rejection by bounding boxes before the copy and the union.
  if (!mine.isWithin(theirs)) return false;
  VXRegion u = *this;
  u.unite(o);
  return u.equals(o);
}

bool VXRegion::containsPoint(const VXPoint& p) const { return h_ && host::regionContainsPoint(h_, {p.x, p.y}); }

bool VXRegion::equals(const VXRegion& o) const {
  // A null handle equals only another null one; the host compares two real handles.
  if (!h_ || !o.h_) return !h_ && !o.h_;
  return host::regionEqual(h_, o.h_);
}

// Both handles must be non-null, which the callers check first. The result replaces h_ in place.
void VXRegion::combine(const VXRegion& o, host::RegionOp op) {
  host::regionCombine(h_, h_, o.h_, op);
  dropIfEmpty();
}

void VXRegion::unite(const VXRegion& o) {
  if (!o.h_) return;
  if (!h_) { *this = o; return; }
  combine(o, host::RegionOp::Or);
}

void VXRegion::unite(const VXRect& r) {
  if (r.isEmpty()) return;
  if (!h_) { setFromRect(r); return; }
  // The host combines handles only, so the rectangle gets a temporary one, destroyed here. Growing
  // a region cannot empty it, so dropIfEmpty is not needed.
  host::RegionHandle tmp = host::regionCreate(r.toHost());
  host::regionCombine(h_, h_, tmp, host::RegionOp::Or);
  host::regionDestroy(tmp);
}

void VXRegion::subtract(const VXRegion& o) {
  if (!h_ || !o.h_) return;
  combine(o, host::RegionOp::Diff);
}

void VXRegion::intersect(const VXRegion& o) {
  if (!h_) return;
  // Nothing overlaps an empty region, so the result is empty, whereas subtract leaves this region
  // unchanged in that case.
  if (!o.h_) { clear(); return; }
  combine(o, host::RegionOp::And);
}

void VXRegion::xorWith(const VXRegion& o) {
  if (!o.h_) return;
  if (!h_) { *this = o; return; }
  // Equal shapes cancel out completely, and combine then drops the handle.
  combine(o, host::RegionOp::Xor);
}

void VXRegion::offset(int32_t dx, int32_t dy) {
  if (h_) host::regionTranslate(h_, dx, dy);
}
