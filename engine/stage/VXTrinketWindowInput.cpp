// VXTrinketWindow: routing of mouse and keys to trinkets, and hover tracking.
// Every hook and event may delete trinkets or change the target, so each step
// after one checks that the trinket is still alive and still the target.
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/clock.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// Turns window input messages into calls on trinkets, on the background's handlers or on the base
// window. The button and move entry points read the mouse point, invoke the hooks and then
// dispatch. target_ links the steps of a press: button down picks it, moves go to it, and button
// up releases it if its tracking is kTrackPressed. hoverTest maintains hoveredTrinket separately
// and stands aside while a target has any tracking other than kTrackHover. A set bit in an event
// mask suppresses that event.
bool alive(const std::weak_ptr<int>& life) { return !life.expired(); }

}  // namespace

void VXTrinketWindow::mousePoint(VXPoint& p) const { currentMousePoint(p); }

// A null p leaves the coordinates of the previous event in the record. The record is static and
// overwritten by later events, so a hook that needs the values afterwards must copy them.
void VXTrinketWindow::invokeEventHook(int32_t code, const VXPoint* p) {
  eventRecord.code = code;
  if (p) eventRecord.x = p->x, eventRecord.y = p->y;
  eventHook_.invoke(reinterpret_cast<VXWord>(&eventRecord));
}

// A set bit in handlerMask blocks the handler. The point must also lie in the visible part of the
// stage: with scroll (100, 50) and a 640 by 480 canvas, the rectangle runs from (100, 50) to (740,
// 530).
bool VXTrinketWindow::backgroundTakes(VXFunctor* handler, uint32_t bit, const VXPoint& p) const {
  if (!background_ || !handler || (background_->handlerMask & bit)) return false;
  int32_t w = canvas() ? canvas()->width() : 0, h = canvas() ? canvas()->height() : 0;
  return VXRect(scrollX_, scrollY_, scrollX_ + w, scrollY_ + h).contains(p);
}

void VXTrinketWindow::onKey() {
  invokeEventHook(0, nullptr);
  // Read after the hook, which may have changed the capture. While a trinket is captured, the base
  // window does not get the key, even if the trinket masks it.
  VXTrinket* captured = VXTrinket::capturedTrinket();
  if (!captured) return VXWindow::onKey();
  if (!(captured->eventMask & VXEventMask::kKey)) captured->onKey();
}

void VXTrinketWindow::onMouseDown() {
  VXPoint p;
  mousePoint(p);
  invokeEventHook(1, &p);
  dispatchMouseDown(p);
}

void VXTrinketWindow::onMouseUp() {
  VXPoint p;
  mousePoint(p);
  invokeEventHook(2, &p);
  dispatchMouseUp(p);
}

void VXTrinketWindow::onDoubleClick() {
  VXPoint p;
  mousePoint(p);
  invokeEventHook(4, &p);
  dispatchDoubleClick(p);
}

void VXTrinketWindow::onMouseMove() {
  uint64_t now = host::nowMs();
  // A move handled at 1000 makes those before 1025 return here, hooks included. lastMousePoint
  // stays as it was, so the next handled move covers the whole distance.
  if (now < nextMoveTime) return;  // at most one handled move per 25 ms
  nextMoveTime = now + 25;
  VXPoint p;
  mousePoint(p);
  eventRecord.code = 3;
  eventRecord.x = p.x, eventRecord.y = p.y;
  moveHook_.invoke(reinterpret_cast<VXWord>(&eventRecord));
  invokeEventHook(3, &p);
  dispatchMouseMove(p);
}

void VXTrinketWindow::dispatchMouseDown(const VXPoint& p) {
  if (!target_) findTrinketAt(p);
  if (!target_ || (target_->eventMask & VXEventMask::kMouseDown)) {
    target_ = nullptr;
    if (background_ && backgroundTakes(background_->buttonDownHandler.get(), 0x01, p))
      background_->buttonDownHandler.invoke(reinterpret_cast<VXWord>(&p));
    else
      VXWindow::onMouseDown();
  } else {
    // Kept in a local because onMouseDown may clear or replace target_; the life token is tested
    // before t is touched again.
    VXTrinket* t = target_;
    auto life = t->lifeToken();
    t->onMouseDown();
    if (alive(life) && target_ == t) t->sendEvent("mouseDown");
    if (alive(life) && target_ == t) {
      // A movable trinket stays the target so that moves can drag it, and kTrackPressed lets the
      // release drop it. One that is not movable stays only if its handler left the tracking other
      // than idle.
      if (t->isMovable()) {
        t->reorder();
        if (manageCursors) t->showDragCursor();
        if (t->tracking == kTrackIdle) t->tracking = kTrackPressed;
      } else if (t->tracking == kTrackIdle) {
        target_ = nullptr;
      }
    }
  }
  lastMousePoint = p;
}

void VXTrinketWindow::dispatchMouseMove(const VXPoint& p) {
  if (target_ && !(target_->eventMask & VXEventMask::kMove)) {
    // Measured from the last dispatched point: from (100, 40) to (112, 35) shifts a movable target
    // by (12, -5). Button down stores the point too, so a drag starts from where the press
    // happened.
    int32_t dx = p.x - lastMousePoint.x, dy = p.y - lastMousePoint.y;
    VXTrinket* t = target_;
    auto life = t->lifeToken();
    t->onMouseMove();
    if (alive(life) && target_ == t && t->isMovable()) t->offset(dx, dy);
    if (alive(life) && target_ == t && t->tracking == kTrackHover) hoverTest(p, 0);
  } else if (background_ && backgroundTakes(background_->moveHandler.get(), 0x04, p)) {
    background_->moveHandler.invoke(reinterpret_cast<VXWord>(&p));
    hoverTest(p, 0);
  } else {
    VXWindow::onMouseMove();
    hoverTest(p, 0);
  }
  lastMousePoint = p;
}

void VXTrinketWindow::dispatchMouseUp(const VXPoint& p) {
  if (!target_ || (target_->eventMask & VXEventMask::kMouseUp)) {
    if (background_ && backgroundTakes(background_->buttonUpHandler.get(), 0x02, p))
      background_->buttonUpHandler.invoke(reinterpret_cast<VXWord>(&p));
    else
      VXWindow::onMouseUp();
  } else {
    VXTrinket* t = target_;
    auto life = t->lifeToken();
    t->outsideX = t->outsideY = 0;
    if (manageCursors) t->showCursor();
    // Done before onMouseUp, since that handler may delete t and later steps must check for it.
    t->snapToGrid();
    t->onMouseUp();
    if (alive(life) && target_ == t) t->sendEvent("mouseUp");
    // Other tracking values keep the target beyond the release, so a handler can go on receiving
    // moves.
    if (alive(life) && target_ == t && t->tracking == kTrackPressed) {
      t->tracking = kTrackIdle;
      target_ = nullptr;
    }
  }
  // Runs after the target is dropped, because hoverTest returns early while a pressed trinket is
  // still the target.
  hoverTest(p, 0);
}

void VXTrinketWindow::dispatchDoubleClick(const VXPoint& p) {
  if (!target_) findTrinketAt(p);
  if (target_ && !(target_->eventMask & VXEventMask::kDoubleClick)) {
    VXTrinket* t = target_;
    auto life = t->lifeToken();
    t->onDoubleClick();
    if (alive(life) && target_ == t) t->sendEvent("dblClick");
    // A target that a handler put into tracking is kept. Either way the background does not see a
    // double click that a trinket took.
    if (alive(life) && target_ == t && t->tracking == kTrackIdle) target_ = nullptr;
    return;
  }
  target_ = nullptr;
  if (background_ && backgroundTakes(background_->doubleClickHandler.get(), 0x08, p))
    background_->doubleClickHandler.invoke(reinterpret_cast<VXWord>(&p));
  else
    VXWindow::onDoubleClick();
}

void VXTrinketWindow::sendFly(VXTrinket* t, bool on) {
  auto life = t->lifeToken();
  // Makes hoverTest return at once while the handlers run, so a handler that moves things or
  // changes cursors cannot start nested fly events.
  flyInProgress = t;
  if (on) t->onFlyOn(); else t->onFlyOff();
  if (alive(life)) t->sendEvent(on ? "flyOn" : "flyOff");
  flyInProgress = nullptr;
}

void VXTrinketWindow::hoverTest(const VXPoint& p, int32_t force) {
  if (flyInProgress) return;
  if (target_ && target_->tracking != kTrackHover) return;
  VXTrinket* hit = nullptr;
  // Searches from the end of the list, so where trinkets overlap the one latest in the list wins.
  for (auto* n = list_.lastNode(); n && !hit; n = n->prev)
    if (n->item->acceptsMouseAt(p)) hit = n->item;
  // Forcing with an unchanged trinket sends no fly events and just refreshes its cursor. A null
  // hit passes this test, so the background cursor is set again.
  if (hit && hit == hoveredTrinket && !force) return;
  VXTrinket* previous = hoveredTrinket;
  const bool changed = hit != previous;
  // Stored before flyOff is sent, so that handler sees the new trinket, and a different value
  // afterwards shows that the hover moved on. Going from A to B gives flyOff to A, then flyOn to
  // B, then B's cursor.
  hoveredTrinket = hit;
  std::weak_ptr<int> hitLife = hit ? hit->lifeToken() : std::weak_ptr<int>();
  if (changed && previous && !(previous->eventMask & VXEventMask::kFlyOff)) sendFly(previous, false);
  if (!hit) {
    if (manageCursors && canvas()) canvas()->setCursor(backgroundCursor);
    return;
  }
  // The flyOff handler may have deleted the new trinket or hovered another.
  if (!alive(hitLife)) return hoverTest(p, 0);
  if (hoveredTrinket != hit) return;
  if (changed && !(hit->eventMask & VXEventMask::kFlyOn)) sendFly(hit, true);
  if (alive(hitLife) && hoveredTrinket == hit && manageCursors) hit->showCursor();
}
