// VXCursorTrinket and VXAnimCursor: the cursor side (select, track, hide,
// show), following the mouse on the stage, and the animated picture.
#include "engine/stock/VXCursorTrinket.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// The stage's move hook of a selected cursor trinket. Every live copy is
// known, so the trinket can tell whether the stage still holds one aimed at
// it (the stage keeps the only copy once select has returned).
class VXCursorFollow final : public VXFunctor {
 public:
  explicit VXCursorFollow(VXCursorTrinket* target) : target_(target) { live().push_back(this); }
  VXCursorFollow(const VXCursorFollow& o) : VXFunctor(), target_(o.target_) { live().push_back(this); }
  ~VXCursorFollow() override { live().erase(std::remove(live().begin(), live().end(), this), live().end()); }

  int32_t invoke(VXWord argument) override {
    if (target_ && argument) target_->followMouseEvent(reinterpret_cast<const VXStageEvent*>(argument));
    return 0;
  }
  int32_t invokeBound() override { return 0; }  // a move hook always gets the event
  VXFunctor* clone() const override { return new VXCursorFollow(*this); }
  void setObject(void* object) override { target_ = static_cast<VXCursorTrinket*>(object); }
  void* getObject() const override { return target_; }

  static bool aimedAt(const VXCursorTrinket* t) {
    return std::any_of(live().begin(), live().end(), [t](const VXCursorFollow* f) { return f->target_ == t; });
  }

 private:
  // Lives to the end of the process: cursors may still go at exit, after
  // the destructors of function statics have run.
  static std::vector<VXCursorFollow*>& live() {
    static auto* all = new std::vector<VXCursorFollow*>;
    return *all;
  }
  VXCursorTrinket* target_;
};

}  // namespace

VXCursorTrinket::VXCursorTrinket(VXTrinketWindow* window) : VXTrinket(window, 2), VXCursor() {
  setAttribute(7, 0);  // not touchy
  setAttribute(5, 0);  // not movable
  setReservedLayer(2);
  corralled = 0;
  setAttribute(4, 0);  // hidden
}

VXCursorTrinket::~VXCursorTrinket() { leaveAsCursor(); }

void VXCursorTrinket::leaveAsCursor() {
  if (left_) return;
  left_ = true;
  VXTrinketWindow* w = window();
  if (VXCursor::current() == this && w && w->canvas()) w->canvas()->setCursor(nullptr);
  leaveCurrent();
  // A move hook left behind by a select without a deselect must not outlive us.
  if (w && VXCursorFollow::aimedAt(this)) w->setMoveHook(nullptr);
}

void VXCursorTrinket::mousePosition(VXPoint& p) const {
  p = VXPoint();
  if (VXTrinketWindow* w = window()) w->mousePosition(p);
}

void VXCursorTrinket::select(VXWndCanvas*) {
  VXTrinketWindow* w = window();
  if (!w) return;
  VXCursorFollow follow(this);
  w->setMoveHook(&follow);
  if (VXWindow::activeWindow() == w) {
    VXPoint p;
    mousePosition(p);
    moveToPoint(&p, true);
  }
}

void VXCursorTrinket::deselect() {
  if (VXTrinketWindow* w = window()) w->setMoveHook(nullptr);
  showPicture(0);
}

void VXCursorTrinket::track() {
  VXPoint p;
  mousePosition(p);
  moveToPoint(&p, true);
}

void VXCursorTrinket::refresh() {
  const bool wasShown = pictureShown() != 0;
  setShown(false);
  if (wasShown && window()) window()->update();  // the picture leaves the screen now
}

void VXCursorTrinket::hide() { setShown(false); }

void VXCursorTrinket::pointerLeft() {
  pointerOut_ = true;
  refresh();
}

void VXCursorTrinket::show() {
  VXPoint p(x() + hotspot_.x, y() + hotspot_.y);
  moveToPoint(&p, true);
}

void VXCursorTrinket::setHotspot(const VXPoint* hotspot) {
  if (!hotspot) return;
  hotspot_ = *hotspot;
  int32_t dx = -hotspot_.x, dy = -hotspot_.y;
  offset(dx, dy);
}

void VXCursorTrinket::setShown(bool show) {
  const bool engineHides = VXCursor::hiddenByEngine();
  const bool picture = hasPicture();
  const bool pictureOn = show && !engineHides && picture;
  showPicture(pictureOn ? 1 : 0);
  // Without the picture the host shows this cursor's own (the arrow).
  if (!pictureOn && !engineHides) showOnHost();
  VXCursor::setVisible(!pictureOn && !engineHides);
}

bool VXCursorTrinket::containsPoint(const VXPoint* point) {
  return point && !corral.isEmpty() && corral.contains(*point);
}

void VXCursorTrinket::moveToPoint(const VXPoint* point, bool force) {
  if (!point) return;
  const bool inside = containsPoint(point);
  VXPoint was(x() + hotspot_.x, y() + hotspot_.y);
  if (force || pointerOut_ || inside != containsPoint(&was)) setShown(inside);
  pointerOut_ = false;
  int32_t dx = point->x - hotspot_.x - x(), dy = point->y - hotspot_.y - y();
  offset(dx, dy);
}

void VXCursorTrinket::followMouseEvent(const VXStageEvent* event) {
  if (!event) return;
  VXPoint p(event->x, event->y);
  moveToPoint(&p, false);
}

// ---- VXAnimCursor ----

VXAnimCursor::VXAnimCursor(int32_t id, VXTrinketWindow* window) : VXCursorTrinket(window) {
  attach(openCursorStream(id));
}

VXAnimCursor::VXAnimCursor(VXIStream* stream, VXTrinketWindow* window) : VXCursorTrinket(window) { attach(stream); }

VXAnimCursor::~VXAnimCursor() {
  leaveAsCursor();  // its deselect still reaches the animation
  delete animation_;
  animation_ = nullptr;
}

VXIStream* VXAnimCursor::openCursorStream(int32_t id) {
  return new VXIStreamDLL16(static_cast<int32_t>(std::abs(static_cast<int64_t>(id)) & 0x7FFFFFFF), "ASEQ",
                            "cursors.rsc", -1);
}

void VXAnimCursor::attach(VXIStream* stream) {
  VXTrinketWindow* w = window();
  if (w) w->displayList().remove(this);  // only the animation is drawn
  delete animation_;
  const int32_t wasVisible = VXTrinket::initialVisible;
  VXTrinket::initialVisible = 0;
  animation_ = new VXAnimation(stream, 0, 0, w);
  VXTrinket::initialVisible = wasVisible;
  animation_->setTouchy(0);
  animation_->setMovable(0);
  animation_->setVisible(0);
  animation_->setReservedLayer(2);
  animation_->corralled = 0;
  animation_->start();
}

VXRect& VXAnimCursor::bounds() { return animation_ ? animation_->bounds() : VXTrinket::bounds(); }

void VXAnimCursor::setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (animation_) animation_->setBounds(left, top, right, bottom);
  else VXTrinket::setBounds(left, top, right, bottom);
}

void VXAnimCursor::setBoundsRect(const VXRect& r) {
  if (animation_) animation_->setBoundsRect(r);
  else VXTrinket::setBoundsRect(r);
}

void VXAnimCursor::offset(int32_t& dx, int32_t& dy) {
  if (animation_) animation_->offset(dx, dy);
  else VXTrinket::offset(dx, dy);
}

void VXAnimCursor::invalidate() {
  if (animation_) animation_->invalidate();
}

void VXAnimCursor::invalidateRect(const VXRegion& region) {
  if (animation_) animation_->invalidateRect(region);
}

void VXAnimCursor::invalidateAll() {
  if (animation_) animation_->invalidateAll();
  else VXTrinket::invalidateAll();
}

void VXAnimCursor::showPicture(int32_t visible) {
  if (animation_) animation_->setVisible(visible);
}

int32_t VXAnimCursor::pictureShown() { return animation_ ? animation_->isVisible() : 0; }

bool VXAnimCursor::hasPicture() const { return animation_ && animation_->isValid(); }

void VXAnimCursor::moveTo(int32_t x, int32_t y) {
  if (animation_) animation_->moveTo(x, y);
}

void VXAnimCursor::setCorralled(int32_t flag) {
  if (animation_) animation_->corralled = flag;
}

int32_t VXAnimCursor::isCorralled() const { return animation_ ? animation_->corralled : 0; }
