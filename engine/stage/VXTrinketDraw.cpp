// VXTrinket: the per-frame redraw step, moves with the corral clamp, grid
// snapping, and the script members.
#include <cmath>

#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/region.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// The nearer of floor and ceiling; a tie goes to the floor.
int32_t nearestInteger(double q) {
  // A tie is 2.5 giving 2, or -2.5 giving -3. For a whole number both candidates are equal.
  double f = std::floor(q), c = std::ceil(q);
  return static_cast<int32_t>(c - q < q - f ? c : f);
}

bool rectCoveredBy(const VXRect& r, const VXRegion& region) {
  if (r.isEmpty() || region.isEmpty()) return false;
  // A region of one box (a whole dirty frame) needs no region arithmetic.
  if (host::regionBoxCount(region.handle()) == 1) return r.isWithin(region.bounds());
  return r.isCoveredBy(region);
}

}  // namespace

// Called once per trinket in list order, lowest z first. Each trinket adds what it redraws to the
// window's blit region, so the ones above it find that area there and redraw their overlapping
// parts.
void VXTrinket::updateDirtyRegion() {
  if (!window_ || !visible_ || z_ < window_->zFloor()) return;
  const int32_t i = window_->bufferIndex();
  // R and A are references: the calls below change the stored regions and are seen through them. b
  // is a copy of the bounds.
  VXRegion& R = dirtyRegion_[i];
  int32_t K = dirtyKind_[i];
  const VXRegion& A = window_->blitRegion(i);
  const VXRect b = bounds();
  bool partial = false;
  if (K == 0) {
    // A clean trinket still has to be redrawn where something under it was; without overlap it is
    // done.
    if (!A.intersects(VXRegion(b))) return;
    K = 1;
  }
  if (K == 1) {
    if (dirtyPrecision == 0 || rectCoveredBy(b, A)) {
      invalidateAll();
    } else {
      // T is the part of the trinket that lies in the area to blit. Precision 1 keeps one box
      // around T and the earlier dirty region: columns 10 to 20 and 30 to 40 become 10 to 40.
      // Precision 2 adds the exact shape.
      VXRegion T(b);
      T.intersect(A);
      if (!T.isEmpty()) {
        if (dirtyPrecision == 1) {
          VXRect both;
          T.bounds().unionWith(both, R.isEmpty() ? T.bounds() : R.bounds());
          setDirtyRegion(VXRegion(both));
        } else {
          addDirtyRegion(T);
        }
      }
      // When the box around the dirty region already spans the trinket, it is drawn whole instead
      // of through a clip.
      if (!R.isEmpty() && b.isWithin(R.bounds())) {
        invalidateAll();
      } else {
        window_->addDirtyRegion(R);
        partial = true;
      }
    }
  }
  if (!partial) window_->addDirtyRegion(VXRegion(b));

  VXMemCanvas* canvas = window_->offscreenCanvas();
  bool clipped = false;
  if (clipToCorral && !b.isWithin(corral)) {
    if (partial) {
      // A partial draw narrows its dirty region, which becomes the clip below; a whole draw takes
      // the corral itself as the clip.
      VXRegion cut = R;
      cut.intersect(VXRegion(corral));
      setRegions(cut);
    } else if (canvas) {
      VXRegion c(corral);
      canvas->setClipRegion(&c);
      clipped = true;
    }
  }
  if (partial && dirtyRegion_[i].isEmpty()) {
    // Nothing of the trinket is left to redraw (an empty clip would mean none).
    dirtyKind_[i] = 0;
    return;
  }
  if (partial && canvas) {
    canvas->setClipRegion(&dirtyRegion_[i]);
    clipped = true;
  }
  // A partial draw reads its dirty kind while drawing.
  dirtyKind_[i] = partial ? 1 : 2;
  draw();
  // The canvas is shared, so a clip left in place would cut the trinkets drawn next.
  if (clipped && canvas) canvas->setClipRegion(nullptr);
  // Resets just the buffer prepared in this pass; with page flipping the other one keeps its marks
  // until its own turn.
  dirtyRegion_[i].clear();
  dirtyKind_[i] = 0;
}

void VXTrinket::offset(int32_t& dx, int32_t& dy) { offsetOwn(dx, dy); }

// Shortens the move to the position limit, then to the corral. dx and dy come back as the distance
// really moved.
void VXTrinket::offsetOwn(int32_t& dx, int32_t& dy) {
  keepWithinLimits(dx, dy);
  clampToCorral(dx, dy);
  if (dx == 0 && dy == 0) return;
  invalidate();
  if (!bounds().isExactlyEmpty()) bounds().offset(dx, dy);
}

void VXTrinket::keepWithinLimits(int32_t& dx, int32_t& dy) {
  const VXRect& b = bounds();
  // Computed in 64 bits so the sum cannot overflow. With left at 16777210 and dx = 100 the sum is
  // cut to 16777216, so dx becomes 6.
  dx = static_cast<int32_t>(vxPosition(int64_t{b.left} + dx) - int64_t{b.left});
  dy = static_cast<int32_t>(vxPosition(int64_t{b.top} + dy) - int64_t{b.top});
}

void VXTrinket::clampToCorral(int32_t& dx, int32_t& dy) {
  if (!corralNormalization || !corralled) return;
  const VXRect& b = bounds();
  // While a trinket is held at the corral's edge, virt follows where it would be without the
  // corral. With min 0, max 80 and p = 70, a move of 30 sets virt to 100 and stops at 80, so d =
  // 10. A move of -10 makes virt 90 and d = 0. A further -15 makes virt 75, which is inside, so d
  // = -5 and the trinket moves again.
  auto axis = [](int32_t p, int32_t& d, int32_t min, int32_t max, int32_t& virt, int32_t& outside) {
    int32_t q = p;
    if (!outside) {
      q = p + d;
      if (q > max) virt = q, outside = 1, q = max;
      else if (q < min) virt = q, outside = 1, q = min;
    } else {
      virt += d;
      if (virt >= min && virt <= max) q = virt, outside = 0;
    }
    d = q - p;
  };
  // The far limit is reduced by the trinket's width, so its right edge stays within the corral.
  axis(b.left, dx, corral.left, corral.right - b.width(), virtualX, outsideX);
  axis(b.top, dy, corral.top, corral.bottom - b.height(), virtualY, outsideY);
}

void VXTrinket::snapToGrid() {
  if (gridX == 0 && gridY == 0) return;
  // An empty snapArea means that snapping applies everywhere.
  if (!snapArea.isEmpty() && !snapArea.intersects(bounds())) return;
  int32_t px = x(), py = y();
  // With gridX = 20, origin 5 and px = 50, 45 / 20 = 2.25 rounds to 2, so dx = 40 - 50 + 5 = -5
  // and x becomes 45.
  int32_t dx = gridX ? nearestInteger(static_cast<double>(px - gridOriginX) / gridX) * gridX - px + gridOriginX : 0;
  int32_t dy = gridY ? nearestInteger(static_cast<double>(py - gridOriginY) / gridY) * gridY - py + gridOriginY : 0;
  offset(dx, dy);
  // Forgets any virtual position, so the next move counts from where the trinket now stands.
  outsideX = outsideY = 0;
}

void VXTrinket::registerBindings() {
  addEvent("mouseDown");
  addEvent("mouseUp");
  addEvent("dblClick");
  addEvent("flyOn");
  addEvent("flyOff");
  addMethod<VXTrinket>("place", &VXTrinket::placeMethod);
  addMethod<VXTrinket>("offset", &VXTrinket::offsetMethod);
  addProperty<VXTrinket>("x", &VXTrinket::propX, &VXTrinket::getX);
  addProperty<VXTrinket>("y", &VXTrinket::propY, &VXTrinket::getY);
  addProperty<VXTrinket>("visible", &VXTrinket::propVisible, &VXTrinket::getVisible);
  addProperty<VXTrinket>("movable", &VXTrinket::propMovable, &VXTrinket::getMovable);
  addProperty<VXTrinket>("z", &VXTrinket::propZ, &VXTrinket::getZ);
  addProperty<VXTrinket>("touchy", &VXTrinket::propTouchy, &VXTrinket::getTouchy);
  addProperty<VXTrinket>("tag", &VXTrinket::propTag, &VXTrinket::getTag);
  // Width and height are registered without a setter.
  addProperty<VXTrinket>("width", nullptr, &VXTrinket::getWidth);
  addProperty<VXTrinket>("height", nullptr, &VXTrinket::getHeight);
}

// Arguments are taken in order, x first. Placing is bound by the position limit but not by the
// corral, whereas offsetMethod goes through the corral clamp.
int32_t VXTrinket::placeMethod() {
  int32_t px = RArgList::nextInt();
  int32_t py = RArgList::nextInt();
  setAttribute(2, px, py);
  return 1;
}

int32_t VXTrinket::offsetMethod() {
  int32_t dx = RArgList::nextInt();
  int32_t dy = RArgList::nextInt();
  offset(dx, dy);
  return 1;
}

int32_t VXTrinket::propX(VXWord w) { return setAttribute(0, vxTextInt(w)), 1; }
int32_t VXTrinket::propY(VXWord w) { return setAttribute(1, vxTextInt(w)), 1; }
int32_t VXTrinket::propVisible(VXWord w) { return setAttribute(4, vxTextInt(w)), 1; }
int32_t VXTrinket::propMovable(VXWord w) { return setAttribute(5, vxTextInt(w)), 1; }
int32_t VXTrinket::propZ(VXWord w) { return setAttribute(3, vxTextInt(w)), 1; }
int32_t VXTrinket::propTouchy(VXWord w) { return setAttribute(7, vxTextInt(w)), 1; }
// Stored directly because the tag changes neither drawing nor mouse handling.
int32_t VXTrinket::propTag(VXWord w) { return tag = vxTextInt(w), 1; }
int32_t VXTrinket::getX(VXWord w) { return vxPutInt(w, x()); }
int32_t VXTrinket::getY(VXWord w) { return vxPutInt(w, y()); }
int32_t VXTrinket::getVisible(VXWord w) { return vxPutInt(w, visible_); }
int32_t VXTrinket::getMovable(VXWord w) { return vxPutInt(w, movable_); }
int32_t VXTrinket::getZ(VXWord w) { return vxPutInt(w, z_); }
int32_t VXTrinket::getTouchy(VXWord w) { return vxPutInt(w, touchy_); }
int32_t VXTrinket::getTag(VXWord w) { return vxPutInt(w, tag); }
int32_t VXTrinket::getWidth(VXWord w) { return vxPutInt(w, bounds().width()); }
int32_t VXTrinket::getHeight(VXWord w) { return vxPutInt(w, bounds().height()); }
