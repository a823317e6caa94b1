// Region handles over pixman's 32-bit regions.
#include "host/region.h"

#include <pixman.h>

namespace host {

// Each handle owns one heap-allocated pixman region: the create and copy functions make it and
// regionDestroy gives it back. A Rect's right and bottom are exclusive, as pixman's x2 and y2 are,
// so coordinates carry over unchanged. Empty rectangles are turned into empty regions or skipped
// before pixman sees them. Destroying, querying emptiness, bounds or points, and listing boxes
// accept null; the functions that change, copy or compare regions dereference the handle at once.
struct RegionImpl {
  pixman_region32_t r;
};

static pixman_box32_t box(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

RegionHandle regionCreate(const Rect& r) {
  auto* h = new RegionImpl;
  if (r.isEmpty()) pixman_region32_init(&h->r);
  else pixman_region32_init_rect(&h->r, r.left, r.top, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
  return h;
}

RegionHandle regionCreateBoxes(const Rect* boxes, size_t n) {
  auto* h = new RegionImpl;
  // The usual few boxes (a pass's dirty areas) go on the stack.
  constexpr size_t kOnStack = 128;
  pixman_box32_t local[kOnStack];
  std::vector<pixman_box32_t> heap;
  pixman_box32_t* b = local;
  // Only a larger list pays for a heap allocation; b then points at whichever array is used.
  if (n > kOnStack) {
    heap.resize(n);
    b = heap.data();
  }
  size_t count = 0;
  for (size_t i = 0; i < n; ++i)
    if (!boxes[i].isEmpty()) b[count++] = box(boxes[i]);
  // pixman sorts the boxes and merges overlaps itself, so callers may pass them in any order. With
  // no box left, or when pixman fails, the handle still gets a valid empty region.
  if (count == 0 || !pixman_region32_init_rects(&h->r, b, static_cast<int>(count))) {
    pixman_region32_init(&h->r);
  }
  return h;
}

RegionHandle regionCopy(RegionHandle src) {
  auto* h = new RegionImpl;
  // The copy writes into an existing region, so the destination must be initialised first.
  pixman_region32_init(&h->r);
  pixman_region32_copy(&h->r, &src->r);
  return h;
}

void regionDestroy(RegionHandle h) {
  if (!h) return;
  pixman_region32_fini(&h->r);
  delete h;
}

void regionSetRect(RegionHandle h, const Rect& r) {
  // Frees the old box storage first, since the init calls overwrite the structure without
  // releasing it.
  pixman_region32_fini(&h->r);
  if (r.isEmpty()) pixman_region32_init(&h->r);
  else pixman_region32_init_rect(&h->r, r.left, r.top, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
}

bool regionCombine(RegionHandle dst, RegionHandle a, RegionHandle b, RegionOp op) {
  switch (op) {
    case RegionOp::Or: return pixman_region32_union(&dst->r, &a->r, &b->r);
    case RegionOp::And: return pixman_region32_intersect(&dst->r, &a->r, &b->r);
    case RegionOp::Diff: return pixman_region32_subtract(&dst->r, &a->r, &b->r);
    // Joins the two one-sided differences. With a covering x 0 to 10 and b 5 to 15 on the same
    // rows, ab is 0 to 5 and ba is 10 to 15. The temporaries leave dst untouched until both
    // sources have been read, so dst may be a or b.
    case RegionOp::Xor: {
      pixman_region32_t ab, ba;
      pixman_region32_init(&ab);
      pixman_region32_init(&ba);
      bool ok = pixman_region32_subtract(&ab, &a->r, &b->r) && pixman_region32_subtract(&ba, &b->r, &a->r) &&
                pixman_region32_union(&dst->r, &ab, &ba);
      pixman_region32_fini(&ab);
      pixman_region32_fini(&ba);
      return ok;
    }
  }
  return false;
}

bool regionAddRect(RegionHandle h, const Rect& r) {
  if (r.isEmpty()) return true;
  return pixman_region32_union_rect(&h->r, &h->r, r.left, r.top, static_cast<unsigned>(r.width()),
                                    static_cast<unsigned>(r.height()));
}

bool regionIsEmpty(RegionHandle h) { return !h || !pixman_region32_not_empty(&h->r); }
bool regionEqual(RegionHandle a, RegionHandle b) { return pixman_region32_equal(&a->r, &b->r); }

Rect regionBounds(RegionHandle h) {
  if (regionIsEmpty(h)) return {};
  const pixman_box32_t* e = pixman_region32_extents(&h->r);
  return {e->x1, e->y1, e->x2, e->y2};
}

bool regionOverlapsRect(RegionHandle h, const Rect& r) {
  if (r.isEmpty() || regionIsEmpty(h)) return false;
  pixman_box32_t b = box(r);
  // A partial overlap counts as well as full containment.
  return pixman_region32_contains_rectangle(&h->r, &b) != PIXMAN_REGION_OUT;
}

bool regionContainsPoint(RegionHandle h, Point p) {
  return h && pixman_region32_contains_point(&h->r, p.x, p.y, nullptr);
}

void regionTranslate(RegionHandle h, int32_t dx, int32_t dy) { pixman_region32_translate(&h->r, dx, dy); }

void regionBoxes(RegionHandle h, std::vector<Rect>& out) {
  out.clear();
  if (!h) return;
  int n = 0;
  // The array belongs to the region, so its boxes are copied out.
  const pixman_box32_t* b = pixman_region32_rectangles(&h->r, &n);
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back({b[i].x1, b[i].y1, b[i].x2, b[i].y2});
}

size_t regionBoxCount(RegionHandle h) { return h ? static_cast<size_t>(pixman_region32_n_rects(&h->r)) : 0; }

}  // namespace host
