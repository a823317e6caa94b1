// RAnimation: construction and copies, the per-frame notification,
// click-to-carry, cursors and painting into the background. Every event,
// hook and callback may delete the animation (or free the functor that is
// running), so each step after one checks the animation's life token first.
#include "activities/anim/RAnimation.h"

#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"

VXCursor* (*RAnimation::cursorLookup_)(int32_t) = nullptr;
VXCursor* RAnimation::defaultDragCursor_ = nullptr;
VXCursor* RAnimation::defaultCursor_ = nullptr;

RAnimation::RAnimation(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window)
    : VXAnimation(resource, x, y, window) {
  frameNotification = 0;
  dragCursor = defaultDragCursor_;
  cursor = defaultCursor_;
  corralled = 0;
  refreshCursor();
}

RAnimation::RAnimation(const RAnimation& o)
    : VXAnimation(o), carry_(o.carry_), userData_(o.userData_), frameCallback_(o.frameCallback_) {
  // The copy notifies itself: the handler the base copied still names the source.
  if (frameNotification == 1) {
    VXMemberFunctor<RAnimation> step(this, &RAnimation::onFrameStep);
    frameHandler.set(&step);
  }
}

RAnimation* RAnimation::create(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window) {
  auto* a = new RAnimation(resource, x, y, window);
  if (a->isValid()) return a;
  delete a;
  return nullptr;
}

RObject* RAnimation::clone() const {
  auto* c = new RAnimation(*this);
  copyMembersTo(c);
  return c;
}

void RAnimation::setFrameNotification(int32_t mode, const VXFunctor* callback) {
  // Clone first: the callback may be the one held now.
  frameCallback_.set(callback);
  if (mode == 1) {
    VXMemberFunctor<RAnimation> step(this, &RAnimation::onFrameStep);
    frameHandler.set(&step);
  } else {
    frameHandler.set(nullptr);
  }
  frameNotification = mode;
}

// Runs as the animation passes a record; only picture frames notify.
int32_t RAnimation::onFrameStep() {
  const VXFrameRecord* r = frameRecord(-1);
  if (!r || r->cel < 0) return 0;
  auto life = lifeToken();
  sendEvent("frameNotify");
  // The handler may have deleted the animation or changed its callback.
  if (life.expired() || !frameCallback_) return 0;
  frameCallback_.invoke(reinterpret_cast<VXWord>(this));
  return 0;
}

void RAnimation::refreshCursor() {
  if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
}

void RAnimation::setAOCursor(int32_t overId, int32_t dragId) {
  auto life = lifeToken();
  if (cursorLookup_ && static_cast<uint16_t>(overId) != 0) {
    if (static_cast<uint16_t>(dragId) == 0) dragId = overId;
    dragCursor = cursorLookup_(dragId);
    cursor = cursorLookup_(overId);
    refreshCursor();
    if (life.expired()) return;  // a flyOn or flyOff handler deleted it
  }
  refreshHover();
}

bool RAnimation::paint(int32_t x, int32_t y) {
  VXTrinketWindow* w = window();
  VXBackground* b = w ? w->background() : nullptr;
  VXMemCanvas* canvas = b ? b->canvas() : nullptr;
  if (!canvas) return false;
  drawOnCanvas(x, y, canvas);
  return true;
}

// Click-to-carry: the first press picks the animation up, the next one (or a
// release outside the visible stage) puts it down.
void RAnimation::onMouseDown() {
  if (!carry_) return VXAnimation::onMouseDown();
  auto life = lifeToken();
  if (!carried()) {
    setTracking(1, 0);
    sendEvent("startTracking");
    if (!life.expired()) mouseDownHook.invokeBound();
    return;
  }
  setTracking(0, 0);
  sendEvent("endTracking");
  if (!life.expired()) mouseUpHook.invokeBound();
}

void RAnimation::onMouseUp() {
  if (!carry_) return VXAnimation::onMouseUp();
  // Only a carried animation has a carry to end.
  if (!carried()) return;
  if (VXTrinketWindow* w = window()) {
    VXRect visible;
    w->frameRect(visible);
    if (!visible.isEmpty()) visible.offset(w->scrollX(), w->scrollY());
    VXPoint p;
    currentMousePoint(p);
    if (visible.contains(p)) return;  // released over the stage: still carried
  }
  endCarry();
}

void RAnimation::endCarry() {
  auto life = lifeToken();
  setTracking(0, 0);
  sendEvent("endTracking");
  if (!life.expired()) mouseUpHook.invokeBound();
}
