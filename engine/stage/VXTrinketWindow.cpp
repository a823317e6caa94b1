// VXTrinketWindow: construction, the per-pass update (tick, compose, collect,
// blit), dirty regions, palette and z floor.
#include "engine/stage/VXTrinketWindow.h"

#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinket.h"
#include "host/clock.h"
#include "host/region.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/sound/VXSound.h"
#include "platform/core/VXSystem.h"
#include "platform/draw/VXWndCanvas.h"

// Runs a stage as one idle task: each pass ticks the trinkets, composes the background where
// something changed, lets the trinkets redraw, and copies or flips the result to the window.
// Changes arrive as pending areas, which are first composed and then become the blit region that
// trinkets extend while drawing. With page flipping there are two sets of these regions, and
// bufferIndex_ tells which one the pass prepares. The window owns its trinkets, background and
// off-screen canvas and deletes them in its destructor.
VXTrinketWindow* VXTrinketWindow::defaultWindow = nullptr;
VXTrinket* VXTrinketWindow::hoveredTrinket = nullptr;
VXCursor* VXTrinketWindow::backgroundCursor = nullptr;
VXStageEvent VXTrinketWindow::eventRecord;
VXPoint VXTrinketWindow::lastMousePoint;
uint64_t VXTrinketWindow::nextMoveTime = 0;
VXTrinket* VXTrinketWindow::flyInProgress = nullptr;

VXTrinketWindow::VXTrinketWindow(const VXRect& frame, VXBackground* background, int32_t mode, int32_t canvasWidth,
                                 int32_t canvasHeight, bool flip)
    : VXWindow(frame, mode, 0), background_(background) {
  // Set before any trinket can be added, since the list uses it to keep the z order.
  list_.comparator = &VXTrinketWindow::compareZ;
  if (!defaultWindow) defaultWindow = this;
  // A negative canvas size means the size of the frame; a larger canvas can be scrolled.
  int32_t w = canvasWidth < 0 ? frame.width() : canvasWidth;
  int32_t h = canvasHeight < 0 ? frame.height() : canvasHeight;
  int32_t depth = gDirectDrawActive ? screenBitsPerPixel() : 8;
  offscreen_ = new VXMemCanvas(w, h, depth, flip ? 3u : 1u);
  // flip_ becomes true only if the back buffer is attached; otherwise the stage falls back to
  // copying.
  if (flip && gDirectDrawActive && canvas()) flip_ = canvas()->attachBackBuffer(offscreen_);
  invalidateAll();
  VXMemberFunctor<VXTrinketWindow> run(this, &VXTrinketWindow::runUpdate), due(this, &VXTrinketWindow::updateDueMs);
  updateTask_ = new VXIdleTask(&run, 0);
  updateTask_->setDueFunctor(&due);
  if (gApp) gApp->addIdleTask(updateTask_);
  clockListener_ = new VXMemberFunctor<VXTrinketWindow>(this, &VXTrinketWindow::addPauseTime, 0);
  VXSound::addClockListener(clockListener_);
}

VXTrinketWindow::~VXTrinketWindow() {
  // The task and the clock listener are unregistered before they are deleted, so neither can be
  // called on a dying window.
  if (gApp) gApp->removeIdleTask(updateTask_);
  VXSound::removeClockListener(clockListener_);
  delete clockListener_;
  delete updateTask_;
  updateTask_ = nullptr;
  for (VXFunctorHolder& h : updateHooks_) h.set(nullptr);
  if (canvas()) canvas()->setCursor(nullptr);
  target_ = nullptr;
  // Emptied first: the trinkets' own unlinking then finds nothing. A deleted
  // composite gives its borrowed children back to the list, so repeat until
  // the list stays empty.
  VXList<VXTrinket> doomed;
  while (list_.count() > 0) {
    while (VXTrinket* t = list_.firstItem()) {
      list_.remove(t);
      doomed.append(t);
    }
    while (VXTrinket* t = doomed.firstItem()) {
      doomed.remove(t);
      // With this cleared, the trinket's destructor does not start a new hover test during the
      // teardown.
      if (hoveredTrinket == t) hoveredTrinket = nullptr;
      delete t;
    }
  }
  eventHook_.set(nullptr);
  moveHook_.set(nullptr);
  // The window canvas has to let go of the off-screen canvas before that is deleted.
  if (flip_ && canvas()) canvas()->detachBackBuffer(offscreen_);
  delete offscreen_;
  offscreen_ = nullptr;
  delete background_;
  background_ = nullptr;
  if (defaultWindow == this) defaultWindow = nullptr;
}

int32_t VXTrinketWindow::runUpdate() {
  update();
  return 0;
}

void VXTrinketWindow::update() {
  invokeUpdateHook(1);
  invokeUpdateHook(2);
  // Ticks and the first three hooks run before dirty_ is tested, so what they change is drawn in
  // this same pass.
  tickAll();
  invokeUpdateHook(3);
  if (dirty_) {
    // Cleared before the work, so a mark made while composing or in a later hook asks for another
    // pass.
    dirty_ = false;
    if (composePending) composeDirty();
    invokeUpdateHook(4);
    collectDirty();
    // The pending area has been copied into blit_ by now; keeping it would redraw it in the next
    // pass.
    pending_[bufferIndex_].clear();
    pendingRects_[bufferIndex_].clear();
    invokeUpdateHook(5);
    if (blittingEnabled || blittingForced) blitDirty();
  }
  invokeUpdateHook(6);
}

uint64_t VXTrinketWindow::updateDueAt(uint64_t now) {
  // Hooks 1 and 6 also keep the stage running without a pause. Otherwise the earliest tick time
  // decides, and trinkets that mask kTick do not count because tickAll skips them.
  if (dirty_ || updateHooks_[0] || updateHooks_[5]) return now;
  uint64_t due = kVXIdleNever;
  for (VXListNode<VXTrinket>* n = list_.firstNode(); n && due > now; n = n->next)
    if (!(n->item->eventMask & VXEventMask::kTick)) due = std::min(due, n->item->tickDueAt(now));
  return due;
}

int32_t VXTrinketWindow::updateDueMs() {
  const uint64_t now = host::nowMs();
  return vxIdleDueIn(updateDueAt(now), now);
}

void VXTrinketWindow::tickAll() {
  highestRate_ = 1;
  // Stage time leaves out the pauses: a host clock of 10000 with 1500 paused gives 8500.
  clock_ = static_cast<uint32_t>(host::nowMs() - pausedTime_);
  list_.forEach([this](VXTrinket* t) {
    highestRate_ = std::max(highestRate_, t->updateRate());
    if (!(t->eventMask & VXEventMask::kTick)) t->tick();
  });
}

void VXTrinketWindow::collectDirty() {
  // Assigning replaces whatever the blit region held. It must be set before the loop, since each
  // trinket compares itself with it and adds to it.
  blit_[bufferIndex_] = pendingRegion(bufferIndex_);
  list_.forEach([](VXTrinket* t) { t->updateDirtyRegion(); });
}

void VXTrinketWindow::composeDirty() { composeRegion(pendingRegion(bufferIndex_)); }

void VXTrinketWindow::composeRegion(const VXRegion& r) {
  if (!background_ || !offscreen_ || r.isEmpty()) return;
  VXRect changed;
  if (background_->drawTo(*offscreen_, r, changed) && !changed.isEmpty()) {
    VXRegion more(changed);
    // The background may change more than was asked for. That area is added to the pending region
    // too, so the trinkets over it are redrawn and collectDirty keeps it.
    addPendingRegion(more);
    addDirtyRegion(more);
  }
}

void VXTrinketWindow::blitDirty() {
  VXRegion& blit = blit_[bufferIndex_];
  if (blit.isEmpty() || !canvas() || !offscreen_) return;
  if (flip_) {
    blit.clear();
    // A flip shows the whole buffer, so no region is copied, and the next pass prepares the other
    // buffer.
    bufferIndex_ = 1 - bufferIndex_;
    canvas()->flip();
    return;
  }
  VXRect r = blit.bounds();
  // Stage positions become window positions by subtracting the scroll: left 300 with scrollX_ 200
  // is drawn at 100. The copy spans the bounding box, and the shifted region limits it to the
  // exact shape.
  VXRegion shifted = blit;
  shifted.offset(-scrollX_, -scrollY_);
  canvas()->copyBits(*offscreen_, r.left, r.top, r.width(), r.height(), r.left - scrollX_, r.top - scrollY_,
                     kRopSrcCopy, &shifted);
  blit.clear();
}

void VXTrinketWindow::paintBackground() {
  VXMemCanvas* picture = background_ ? background_->canvas() : nullptr;
  if (picture && offscreen_)
    offscreen_->copyBits(*picture, 0, 0, picture->width(), picture->height(), 0, 0, kRopSrcCopy, nullptr);
}

void VXTrinketWindow::blitToWindow() {
  if (!(blittingEnabled || blittingForced) || !canvas() || !offscreen_) return;
  // There is nothing to copy in flip mode, so the whole stage is marked for redrawing.
  if (flip_) return invalidateAll();
  canvas()->copyBits(*offscreen_, scrollX_, scrollY_, canvas()->width(), canvas()->height(), 0, 0, kRopSrcCopy,
                     nullptr);
}

void VXTrinketWindow::setBackground(VXBackground* background) {
  // The window owns its background, so setting the same one again must not delete it.
  if (background == background_) return;
  delete background_;
  background_ = background;
  invalidateAll();
}

void VXTrinketWindow::invalidateAll() {
  if (!background_ || !offscreen_) return;
  VXRegion all(VXRect(0, 0, offscreen_->width(), offscreen_->height()));
  addPendingRegion(all);
  addDirtyRegion(all);
  dirty_ = true;
}

void VXTrinketWindow::addPendingRegion(const VXRegion& r) {
  if (r.isEmpty()) return;
  // A single box is queued as a rectangle, which saves a union for each small change.
  if (host::regionBoxCount(r.handle()) == 1) return addPendingRect(r.bounds());
  for (int32_t i = 0; i < (flip_ ? 2 : 1); ++i) {
    flushPending(i);
    pending_[i].unite(r);
  }
}

void VXTrinketWindow::addPendingRect(const VXRect& r) {
  if (r.isEmpty()) return;
  pendingRects_[0].push_back(r);
  if (flip_) pendingRects_[1].push_back(r);
}

// Turns the queued rectangles into one region in a single call and merges it into the pending
// region. It is const because readers call it through pendingRegion, so it must run before
// pending_ is read directly.
void VXTrinketWindow::flushPending(int32_t buffer) const {
  std::vector<VXRect>& rects = pendingRects_[buffer & 1];
  if (rects.empty()) return;
  std::vector<host::Rect> boxes;
  boxes.reserve(rects.size());
  for (const VXRect& r : rects) boxes.push_back(r.toHost());
  rects.clear();
  host::RegionHandle h = host::regionCreateBoxes(boxes.data(), boxes.size());
  VXRegion& region = pending_[buffer & 1];
  if (region.isEmpty()) {
    region = VXRegion(VXRect::fromHost(host::regionBounds(h)));
    host::regionCombine(region.handle(), h, h, host::RegionOp::Or);
  } else {
    host::regionCombine(region.handle(), region.handle(), h, host::RegionOp::Or);
  }
  host::regionDestroy(h);
}

const VXRegion& VXTrinketWindow::pendingRegion(int32_t buffer) const {
  flushPending(buffer);
  return pending_[buffer & 1];
}

void VXTrinketWindow::addDirtyRegion(const VXRegion& r) {
  blit_[0].unite(r);
  if (flip_) blit_[1].unite(r);
}

void VXTrinketWindow::clearDirtyRegions() {
  blit_[bufferIndex_].clear();
  pending_[bufferIndex_].clear();
  pendingRects_[bufferIndex_].clear();
}

// Entries 0 to 9 and 246 to 255 are not compared, so palettes that differ only there count as
// equal.
bool VXTrinketWindow::paletteDiffers(const VXColor current[256], const VXColor next[256]) {
  for (int k = 10; k <= 245; ++k)
    if (current[k].r8() != next[k].r8() || current[k].g8() != next[k].g8() || current[k].b8() != next[k].b8())
      return true;
  return false;
}

void VXTrinketWindow::setPalette(const VXColor colours[256], bool blackout) {
  if (blackout && canvas() && canvas()->depth() == 8) {
    VXColor current[256];
    canvas()->getPalette(current);
    // On an 8-bit display the pixels are palette indices, so the old picture would show in the new
    // colours; black covers it first.
    if (paletteDiffers(current, colours)) canvas()->fillBackground(VXColor{0, 0, 0, -1});
  }
  if (offscreen_) offscreen_->setPalette(colours);
  if (background_) background_->setPalette(colours);
  if (canvas()) canvas()->setPalette(colours);
}

void VXTrinketWindow::setZFloor(int32_t z) {
  // A floor of 40000 becomes 32764, so reserved layers, from 32765 up, stay above it.
  zFloor_ = z > 32764 ? 32764 : z < -32766 ? -32767 : z;
  // Trinkets that crossed the floor either way must be redrawn or erased.
  invalidateAll();
}

// The range only grows. toFront and toBack step past its ends, so they need no search through the
// list.
void VXTrinketWindow::widenZRange(int32_t z) {
  if (z > highestZ_) highestZ_ = z;
  else if (z < lowestZ_) lowestZ_ = z;
}

VXTrinket* VXTrinketWindow::findTrinketAt(const VXPoint& p) {
  target_ = nullptr;
  // Walks from the last trinket, which is drawn on top, so the uppermost one that accepts the
  // mouse wins. With none, the target stays null.
  for (auto* n = list_.lastNode(); n; n = n->prev)
    if (n->item->acceptsMouseAt(p)) {
      target_ = n->item;
      break;
    }
  return target_;
}

void VXTrinketWindow::addEventMask(uint32_t bits, const char* className) {
  // Without a class name the default changes too, and trinkets made later start with it. With one,
  // just the matching trinkets now in the list change.
  if (!className) defaultEventMask |= bits;
  list_.forEach([&](VXTrinket* t) {
    if (!className || (t->className() && std::string(t->className()) == className)) t->eventMask |= bits;
  });
}

void VXTrinketWindow::removeEventMask(uint32_t bits, const char* className) {
  if (!className) defaultEventMask &= ~bits;
  list_.forEach([&](VXTrinket* t) {
    if (!className || (t->className() && std::string(t->className()) == className)) t->eventMask &= ~bits;
  });
}

void VXTrinketWindow::scrollTo(int32_t x, int32_t y) {
  scrollX_ = x;
  scrollY_ = y;
  setMousePointHook(&VXTrinketWindow::scrollPointHook);
}

// Turns a window position into a stage position: x = 50 with scrollX_ 200 gives 250. Being static,
// it uses the default window's scroll.
void VXTrinketWindow::scrollPointHook(VXPoint& p) {
  if (!defaultWindow) return;
  p.x += defaultWindow->scrollX_;
  p.y += defaultWindow->scrollY_;
}

int32_t VXTrinketWindow::addPauseTime(VXWord ms) {
  // Pauses are not counted while the stage has no trinkets.
  if (list_.count() > 0) pausedTime_ += static_cast<uint32_t>(ms);
  return 0;
}

// A tie answers like a lower existing z: 5 against 5 gives 1, 6 against 5 gives 0.
int32_t VXTrinketWindow::compareZ(VXTrinket* existing, VXTrinket* added) { return existing->z() <= added->z(); }

void VXTrinketWindow::setUpdateHook(int32_t n, const VXFunctor* f) {
  if (n >= 1 && n <= 6) updateHooks_[n - 1].set(f);
}

void VXTrinketWindow::stopUpdates() {
  if (!gApp || updateStoppedAt_) return;
  gApp->removeIdleTask(updateTask_);
  // Setting the lowest bit keeps the time from being zero, because zero means that updates are
  // running.
  updateStoppedAt_ = host::nowMs() | 1;
}

void VXTrinketWindow::resumeUpdates() {
  // Without a stop before it this does nothing, so the task is not added twice.
  if (!gApp || !updateStoppedAt_) return;
  updateStoppedAt_ = 0;
  gApp->addIdleTask(updateTask_);
}
