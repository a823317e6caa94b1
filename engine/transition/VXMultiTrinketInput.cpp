// VXMultiTrinket: the tick pass (children's ticks, dirty collection, child
// hover) and mouse routing with click-to-carry. Hooks and events may delete
// the composite or its children: each step after one checks the life tokens.
#include <algorithm>
#include <memory>

#include "engine/transition/VXMultiTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// Drives the children from the composite's own tick and hands mouse and key events to one of them.
// A tick refits if an entry was dropped, ticks the children, merges their dirty regions and then
// moves the hover from one child to another. A press or double click stores an entry in pressed_,
// and later moves and releases go to that child wherever the mouse is. When no child takes an
// event, the base class handler runs for the composite itself.
bool gone(const std::weak_ptr<int>& life) { return life.expired(); }

}  // namespace

// The children's hooks lead here. The qualified call matters: the override would route the event
// to the child again, and its hook would come back.
int32_t VXMultiTrinket::ownMouseDown() {
  VXTrinket::onMouseDown();
  return 0;
}
int32_t VXMultiTrinket::ownMouseUp() {
  VXTrinket::onMouseUp();
  return 0;
}
int32_t VXMultiTrinket::ownMouseMove() {
  VXTrinket::onMouseMove();
  return 0;
}
int32_t VXMultiTrinket::ownDoubleClick() {
  VXTrinket::onDoubleClick();
  return 0;
}

VXTrinketEntry* VXMultiTrinket::topmostAt(const VXPoint& p, bool fromTop, bool acceptsOnly) {
  auto* n = fromTop ? children_.lastNode() : children_.firstNode();
  while (n) {
    VXTrinketEntry* e = n->item;
    // Stepped on before childOf, which may delete the entry and unlink its node.
    n = fromTop ? n->prev : n->next;
    VXTrinket* c = childOf(e);
    if (!c) continue;
    bool hit = acceptsOnly ? c->acceptsMouseAt(p) : (c->isTouchy() && c->isVisible() && c->hitTest(p));
    if (hit) return e;
  }
  return nullptr;
}

// ---- Tick ----

void VXMultiTrinket::tick() {
  auto life = lifeToken();
  if (refitPending_) {
    // Cleared before the refit, so that an entry dropped during it asks for another one at the
    // next tick.
    refitPending_ = false;
    fitToChildren(true);
    recomputePrecision();
    if (gone(life)) return;
  }
  for (auto* n = children_.firstNode(); n; n = n->next) n->item->ticked = 0;
  // From the bottom again after every tick: a tick may add or remove children.
  for (;;) {
    VXTrinketEntry* next = nullptr;
    for (auto* n = children_.firstNode(); n && !next; n = n->next)
      if (!n->item->ticked) next = n->item;
    if (!next) break;
    // Marked before the tick, so the loop ends even if the child changes the list. An entry added
    // meanwhile has 0 here and is ticked in this same pass.
    next->ticked = 1;
    if (VXTrinket* c = childOf(next)) c->tick();
    if (gone(life)) return;
  }
  collectDirty();
  hoverChildren();
}

uint64_t VXMultiTrinket::tickDueAt(uint64_t now) {
  if (refitPending_) return now;
  uint64_t due = kVXIdleNever;
  // Uses trinket() and not childOf, so the list stays unchanged during the walk. With now at 100
  // and children due at 250 and 180 the result is 180; without children it is kVXIdleNever.
  for (auto* n = children_.firstNode(); n && due > now; n = n->next) {
    VXTrinket* c = n->item->trinket();
    due = c ? std::min(due, c->tickDueAt(now)) : now;  // a gone child is dropped by the next tick
  }
  return due;
}

void VXMultiTrinket::collectDirty() {
  int32_t buffer = window_ ? window_->bufferIndex() : 0;
  VXRegion dirty = dirtyRegion(buffer);
  int32_t kind = dirtyKind(buffer);
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    if (!c->isVisible()) return;
    // A child of kind 2 counts with its whole bounds, one of kind 1 only with its dirty region.
    if (c->dirtyKind(buffer) == 2) {
      dirty.unite(VXRegion(c->bounds()));
      kind = 1;
    } else if (c->dirtyKind(buffer) == 1) {
      dirty.unite(c->dirtyRegion(buffer));
      kind = 1;
    }
  });
  if (kind == 0) return;
  markDirty(kind);
  setRegions(dirty);
}

void VXMultiTrinket::hoverChildren() {
  if (!mouseOver_ || !visible_) return;
  VXTrinketEntry* hit = topmostAt(mouseNow(), true, false);
  // hovered_ is read only after topmostAt, which may have dropped that very entry and cleared it.
  if (hit == hovered_) return;
  auto life = lifeToken();
  if (VXTrinketEntry* old = hovered_) {
    if (VXTrinket* c = childOf(old)) {
      auto childLife = c->lifeToken();
      c->onFlyOff();
      if (!gone(childLife)) c->sendEvent("flyOff");
      if (gone(life)) return;
    }
  }
  // The old child's handlers may have removed the entry that was hit.
  if (hit && !children_.contains(hit)) hit = nullptr;
  hovered_ = hit;
  if (VXTrinket* c = hit ? childOf(hit) : nullptr) {
    auto childLife = c->lifeToken();
    c->onFlyOn();
    if (!gone(childLife)) c->sendEvent("flyOn");
    if (gone(life)) return;
  }
  refreshChildCursor();
}

void VXMultiTrinket::refreshChildCursor() {
  if (!window_ || !window_->manageCursors || !hovered_) return;
  VXTrinket* c = childOf(hovered_);
  if (!c) return;
  uint32_t buttons = 0;
  mouseNow(&buttons);
  if (buttons) c->showDragCursor();
  else c->showCursor();
}

// ---- Mouse ----

void VXMultiTrinket::onFlyOn() {
  mouseOver_ = 1;
  VXTrinket::onFlyOn();
}

void VXMultiTrinket::onFlyOff() {
  mouseOver_ = 0;
  VXTrinket::onFlyOff();
}

// The key goes to the topmost child that accepts the mouse there, but only if it has a key hook;
// otherwise the composite handles it.
void VXMultiTrinket::onKey() {
  VXTrinketEntry* e = topmostAt(mouseNow(), true, true);
  VXTrinket* c = e ? childOf(e) : nullptr;
  if (c && c->keyHook) c->onKey();
  else VXTrinket::onKey();
}

void VXMultiTrinket::onMouseDown() {
  auto life = lifeToken();
  VXPoint p = messagePoint();
  // With trackingMode on, one press starts the carry and the next ends it. The ending press
  // reaches the pressed child as a mouse up, not as a new press.
  if (trackingMode && (tracking == kTrackCarried || tracking == kTrackHover)) {
    setTracking(0, 0);
    sendEvent("endTracking");
    if (gone(life)) return;
    VXTrinket* c = pressed_ ? childOf(pressed_) : nullptr;
    // Cleared before the call, since the child's handler may delete the composite.
    pressed_ = nullptr;
    if (c) c->onMouseUp();
    else VXTrinket::onMouseUp();
  } else {
    if (trackingMode) {
      setTracking(1, 0);
      sendEvent("startTracking");
      if (gone(life)) return;
    }
    // Searches from the bottom when trackingMode is on, so of two overlapping children that accept
    // the mouse the lower one is pressed.
    pressed_ = topmostAt(p, !trackingMode, true);
    if (VXTrinket* c = pressed_ ? childOf(pressed_) : nullptr) c->onMouseDown();
    else VXTrinket::onMouseDown();
  }
  if (!gone(life)) refreshChildCursor();
}

void VXMultiTrinket::onMouseUp() {
  auto life = lifeToken();
  VXTrinket* c = pressed_ ? childOf(pressed_) : nullptr;
  if (!c) {
    VXTrinket::onMouseUp();
  } else if (!trackingMode) {
    pressed_ = nullptr;
    c->onMouseUp();
  } else {
    // A carry ends on release only outside the window.
    VXRect frame;
    if (window_) {
      window_->frameRect(frame);
      // Moves the frame by the scroll offset before comparing: (0, 0, 640, 480) scrolled by 100
      // across becomes (100, 0, 740, 480). A release inside it keeps pressed_ for the press that
      // ends the carry.
      frame.offset(window_->scrollX(), window_->scrollY());
    }
    if (window_ && !frame.contains(messagePoint())) {
      setTracking(0, 0);
      sendEvent("endTracking");
      if (gone(life)) return;
      pressed_ = nullptr;
      // The event may have deleted the child. entryOf only compares the address and tests life
      // tokens, so the stale pointer is never followed.
      if (VXTrinket* still = entryOf(c) ? c : nullptr) still->onMouseUp();
    }
  }
  if (!gone(life)) refreshChildCursor();
}

void VXMultiTrinket::onMouseMove() {
  VXTrinket* c = pressed_ ? childOf(pressed_) : nullptr;
  if (c) c->onMouseMove();
  else VXTrinket::onMouseMove();
}

void VXMultiTrinket::onDoubleClick() {
  pressed_ = topmostAt(messagePoint(), true, true);
  VXTrinket* c = pressed_ ? childOf(pressed_) : nullptr;
  if (c) c->onDoubleClick();
  else VXTrinket::onDoubleClick();
}
