// VXTrinket: display list membership, dirty marking, the per-frame redraw
// step, attributes, the corral clamp and grid snapping, mouse capture.
#include "engine/stage/VXTrinket.h"

#include <cmath>
#include <cstdio>

#include "engine/stage/VXTrinketWindow.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWndCanvas.h"

// Keeps a trinket's place, z, visibility and mouse state, and records what has to be redrawn
// without drawing it. Changes of place, z and visibility go through setAttribute, which marks the
// old state dirty before altering it. Dirty kind 2 means the whole trinket and kind 1 a region of
// it; invalidate and invalidateRect also queue the area with the window, whose next update pass
// composes and draws it. The window's list is sorted by z, so a new z means removing and adding
// the trinket again. Mouse capture is a single pointer shared by all trinkets.
int32_t VXTrinket::initialVisible = 1;
VXCursor* VXTrinket::defaultCursor = nullptr;
VXCursor* VXTrinket::defaultDragCursor = nullptr;
bool VXTrinket::corralNormalization = true;

namespace {

VXTrinket* g_captured = nullptr;

// Two regions are handed out in turn, so the results of two region() calls can be compared with
// each other. A third call overwrites the first, so a result must not be kept.
VXRegion& regionBuffer() {
  static VXRegion buffers[2];
  static int next = 0;
  next ^= 1;
  return buffers[next];
}

}  // namespace

VXTrinket::VXTrinket(VXTrinketWindow* window, int32_t precision) : dirtyPrecision(precision), window_(window) {
  visible_ = initialVisible;
  cursor = defaultCursor;
  dragCursor = defaultDragCursor;
  if (window_) {
    eventMask = window_->defaultEventMask;
    // The corral starts as the whole off-screen canvas; without a canvas it keeps its default.
    if (VXMemCanvas* c = window_->offscreenCanvas()) corral = VXRect(0, 0, c->width(), c->height());
  }
  insertIntoWindow();
  invalidateAll();
}

uint64_t VXTrinket::tickDueAt(uint64_t) { return kVXIdleNever; }

// The copy joins the same window under the same z. life_ is left out of the list, so the copy gets
// a token of its own and does not expire with the original. Mouse capture stays with the original.
VXTrinket::VXTrinket(const VXTrinket& o)
    : RObject(o),
      mouseDownHook(o.mouseDownHook), mouseUpHook(o.mouseUpHook), mouseMoveHook(o.mouseMoveHook),
      doubleClickHook(o.doubleClickHook), keyHook(o.keyHook), lostCaptureHook(o.lostCaptureHook),
      flyOnHook(o.flyOnHook), flyOffHook(o.flyOffHook),
      dirtyPrecision(o.dirtyPrecision), tracking(o.tracking), eventMask(o.eventMask), corralled(o.corralled),
      snapArea(o.snapArea), tag(o.tag), corral(o.corral), clipToCorral(o.clipToCorral), gridX(o.gridX),
      gridY(o.gridY), gridOriginX(o.gridOriginX), gridOriginY(o.gridOriginY), virtualX(o.virtualX),
      virtualY(o.virtualY), outsideX(o.outsideX), outsideY(o.outsideY), cursor(o.cursor), dragCursor(o.dragCursor),
      window_(o.window_), bounds_(o.bounds_), z_(o.z_), visible_(o.visible_), movable_(o.movable_),
      stamped_(o.stamped_), touchy_(o.touchy_) {
  for (int i = 0; i < 2; ++i) dirtyKind_[i] = o.dirtyKind_[i], dirtyRegion_[i] = o.dirtyRegion_[i];
  insertIntoWindow();
}

VXTrinket::~VXTrinket() {
  releaseCapture();
  // Must come before the trinket leaves the window, while its bounds and z still tell which area
  // to repaint.
  invalidate();
  if (!window_) return;
  window_->displayList().remove(this);
  if (window_->targetTrinket() == this) window_->setTargetTrinket(nullptr);
  if (VXTrinketWindow::flyInProgress == this) VXTrinketWindow::flyInProgress = nullptr;
  if (VXTrinketWindow::hoveredTrinket == this) {
    // Cleared before the hover test runs again, and after the trinket has left the list, so the
    // test cannot reach an object that is being destroyed.
    VXTrinketWindow::hoveredTrinket = nullptr;
    showDefaultCursor();
    refreshHover();
  }
}

void VXTrinket::insertIntoWindow() {
  if (window_) window_->displayList().add(this);
}

bool VXTrinket::flipMode() const { return window_ && window_->flipMode(); }

void VXTrinket::describe(std::string& out) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d %d %d %d", bounds_.left, bounds_.top, bounds_.right, bounds_.bottom);
  out = buf;
}

// Hidden trinkets and those under the z floor are skipped, as updateDirtyRegion would not draw
// them either. Replaces the dirty region with r and leaves kind 1, where invalidate leaves kind 2.
void VXTrinket::invalidateRect(const VXRegion& r) {
  if (!window_ || !visible_ || z_ < window_->zFloor()) return;
  setDirtyRegion(r);
  window_->addPendingRegion(r);
}

void VXTrinket::invalidate() {
  if (!window_ || !visible_ || z_ < window_->zFloor()) return;
  invalidateAll();
  window_->addPendingRect(bounds());
}

void VXTrinket::showDragCursor() {
  if (window_ && window_->manageCursors && window_->canvas()) window_->canvas()->setCursor(dragCursor);
}

void VXTrinket::showCursor() {
  if (window_ && window_->manageCursors && window_->canvas()) window_->canvas()->setCursor(cursor);
}

void VXTrinket::showDefaultCursor() {
  if (window_ && window_->manageCursors && window_->canvas())
    window_->canvas()->setCursor(VXTrinketWindow::backgroundCursor);
}

void VXTrinket::setAttribute(int32_t code, int32_t a, int32_t b) {
  VXRect& r = bounds();
  switch (code) {
    case 0:
    case 1:
    case 2: {
      // Code 0 sets x from a, code 1 sets y from a, and code 2 sets both. With left at 30, code 0
      // and a = 100 give dx = 70 and dy = 0.
      const int64_t x = vxPosition(a), y = vxPosition(code == 1 ? a : b);
      const auto dx = static_cast<int32_t>(code == 1 ? 0 : x - r.left);
      const auto dy = static_cast<int32_t>(code == 0 ? 0 : y - r.top);
      if (dx == 0 && dy == 0) return;
      // Queues the old place for repainting. The new place needs no call, because dirty kind 2
      // makes the update pass use the bounds as they are then.
      invalidate();
      if (!bounds().isExactlyEmpty()) bounds().offset(dx, dy);
      return;
    }
    case 3: {
      // Values from 32765 up belong to setReservedLayer, so 40000 becomes 32764.
      int32_t z = a >= 32765 ? 32764 : a;
      if (z == z_) return;
      invalidate();  // the old place, while z still lets it draw
      z_ = z;
      reorder();
      if (window_) window_->widenZRange(z);
      return;
    }
    case 4:
      if (visible_ && a == 0) {
        // Must run while visible_ is still set, since invalidate ignores hidden trinkets and the
        // picture would stay on the stage.
        invalidate();
        if (VXTrinketWindow::hoveredTrinket == this) VXTrinketWindow::hoveredTrinket = nullptr;
      } else if (!visible_ && a != 0) {
        // Nothing has to be erased when a trinket appears, so marking it whole is enough; the
        // update pass adds its bounds to the area to blit.
        visible_ = a;
        invalidateAll();
      }
      visible_ = a;
      return;
    case 5: movable_ = a; return;
    case 6: stamped_ = a; return;
    case 7:
      touchy_ = a;
      if (a == 0 && window_ && window_->targetTrinket() == this) {
        // A trinket that stops taking the mouse must not remain the target of a press or drag.
        tracking = kTrackIdle;
        window_->setTargetTrinket(nullptr);
      }
      return;
    default: return;
  }
}

VXRegion& VXTrinket::region() {
  VXRegion& r = regionBuffer();
  r.setFromRect(bounds());
  return r;
}

bool VXTrinket::hitTest(const VXPoint& p) { return region().containsPoint(p); }

bool VXTrinket::intersects(const VXTrinket& other) {
  VXRegion& mine = region();
  return mine.intersects(const_cast<VXTrinket&>(other).region());
}

bool VXTrinket::intersectsRegion(const VXRegion& r) { return region().intersects(r); }
bool VXTrinket::intersectsRect(const VXRect& r) { return region().intersects(VXRegion(r)); }

void VXTrinket::reorder() {
  // A trinket outside the list is left out of it; adding it here would put it on display.
  if (!window_ || !window_->displayList().contains(this)) return;
  window_->displayList().remove(this);
  window_->displayList().add(this);
  invalidate();
}

void VXTrinket::toFront() { setAttribute(3, window_ ? window_->highestZ() + 1 : z_ + 1); }
void VXTrinket::toBack() { setAttribute(3, window_ ? window_->lowestZ() - 1 : z_ - 1); }

void VXTrinket::invalidateAll() {
  setRegions(VXRegion(bounds()));
  markDirty(2);
  if (window_) window_->setDirtyFlag();
}

void VXTrinket::setDirtyRegion(const VXRegion& r) {
  setRegions(r);
  markDirty(1);
  if (window_) window_->setDirtyFlag();
}

void VXTrinket::addDirtyRegion(const VXRegion& r) {
  addRegions(r);
  markDirty(1);
  if (window_) window_->setDirtyFlag();
}

// With page flipping the two buffers are drawn in alternate passes, so each keeps its own dirty
// state and a change is recorded in both. addRegions and markDirty follow the same rule.
void VXTrinket::setRegions(const VXRegion& r) {
  dirtyRegion_[0] = r;
  if (flipMode()) dirtyRegion_[1] = r;
}

void VXTrinket::addRegions(const VXRegion& r) {
  dirtyRegion_[0].unite(r);
  if (flipMode()) dirtyRegion_[1].unite(r);
}

void VXTrinket::markDirty(int32_t kind) {
  dirtyKind_[0] = kind;
  if (flipMode()) dirtyKind_[1] = kind;
}

// Repeats the hover test at the present mouse position, because a trinket can move under a mouse
// that stands still.
void VXTrinket::refreshHover() {
  if (!window_) return;
  VXPoint p;
  window_->mousePosition(p);
  window_->hoverTest(p, 0);
}

// Marks nothing dirty itself, unlike a move through setAttribute.
void VXTrinket::setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  bounds().set(vxPosition(left), vxPosition(top), vxPosition(right), vxPosition(bottom));
  refreshHover();
}

bool VXTrinket::acceptsMouseAt(const VXPoint& p) {
  return touchy_ && visible_ && !(eventMask & VXEventMask::kMouseDown) && window_ && z_ >= window_->zFloor() &&
         hitTest(p);
}

void VXTrinket::capture() {
  if (g_captured == this) return;
  // The previous holder's lostCaptureHook runs here, before the new holder is recorded.
  if (g_captured) g_captured->releaseCapture();
  g_captured = this;
}

void VXTrinket::releaseCapture() {
  if (g_captured != this) return;
  // Cleared before the hook runs, so the hook sees no captured trinket and may start a new
  // capture.
  g_captured = nullptr;
  lostCaptureHook.invokeBound();
}

VXTrinket* VXTrinket::capturedTrinket() { return g_captured; }

void VXTrinket::setTracking(int32_t flag, int32_t hover) {
  if (!window_) return;
  if (flag) {
    window_->setTargetTrinket(this);
    tracking = hover ? kTrackHover : kTrackCarried;
  } else {
    if (window_->targetTrinket() == this) window_->setTargetTrinket(nullptr);
    tracking = kTrackIdle;
  }
}

// Layers 0 to 2 become z 32765 to 32767, above the cap of setAttribute. The window's z range is
// not widened, so toFront does not count from a reserved layer.
void VXTrinket::setReservedLayer(int32_t layer) {
  if (layer < 0 || layer > 2 || z_ == 32765 + layer) return;
  invalidate();  // the old place, before the layer changes what is drawn
  z_ = 32765 + layer;
  reorder();
}

int32_t VXTrinket::displayIndex() const {
  if (!window_) return -1;
  int32_t i = 0;
  for (auto* n = window_->displayList().firstNode(); n; n = n->next, ++i)
    if (n->item == this) return i;
  return -1;
}

VXMemCanvas* VXTrinket::offscreenCanvas() const { return window_ ? window_->offscreenCanvas() : nullptr; }
