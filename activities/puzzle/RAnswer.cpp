// RAnswer: construction, pick-up and release with their events and
// handlers, placing, sounds and the container link.
#include "activities/puzzle/RAnswer.h"

#include "activities/puzzle/RContainer.h"
#include "engine/stage/VXTrinketWindow.h"

// Both hooks start null and the three sound numbers start at 0. playSound treats either as
// silence, so answers work without sound until a hook is set.
VXPlaySoundHook RAnswer::playSoundHook_ = nullptr;
VXStopSoundHook RAnswer::stopSoundHook_ = nullptr;
VXCursor* RAnswer::defaultCursor_ = nullptr;
VXCursor* RAnswer::defaultDragCursor_ = nullptr;
uint16_t RAnswer::defaultGoHomeSound = 0;
uint16_t RAnswer::defaultPickUpSound = 0;
uint16_t RAnswer::defaultSnapSound = 0;

RAnswer::RAnswer(const VXPoint& home, int32_t z)
    : VXMultiTrinket(VXTrinketWindow::defaultWindow, 2), home_(home), homeZ_(z) {
  setZ(z);
  corralled = 0;  // answers go wherever the player carries them
  installMouseHooks();
  cursor = defaultCursor_;
  dragCursor = defaultDragCursor_;
  // The class-wide sounds are copied into the answer here. A later change of a default therefore
  // leaves answers that already exist as they are.
  goHomeSound = defaultGoHomeSound;
  pickUpSound = defaultPickUpSound;
  snapSound = defaultSnapSound;
  refreshHover();  // the cursor is right when the new answer lies under the mouse
}

RAnswer::RAnswer(const RAnswer& o)
    : VXMultiTrinket(o),
      extraLeft(o.extraLeft), extraTop(o.extraTop), extraRight(o.extraRight), extraBottom(o.extraBottom),
      goHomeSound(o.goHomeSound), pickUpSound(o.pickUpSound), snapSound(o.snapSound), home_(o.home_),
      carried_(o.carried_), usingHotPoint_(o.usingHotPoint_), attribute_(o.attribute_), homeZ_(o.homeZ_),
      value_(o.value_), hotPoint_(o.hotPoint_) {
  // The hooks call back into the object they were built with, so the copy needs its own. Hooks
  // taken over from the source would report the copy's clicks to the source.
  installMouseHooks();
}

RAnswer::~RAnswer() = default;

void RAnswer::installMouseHooks() {
  VXMemberFunctor<RAnswer> down(this, &RAnswer::pickUp), up(this, &RAnswer::answerDropped);
  mouseDownHook.set(&down);
  // The second press of a quick pair arrives as a double click, so it has to pick the answer up as
  // well.
  doubleClickHook.set(&down);
  mouseUpHook.set(&up);
}

void RAnswer::playSound(uint16_t id) {
  if (id != 0 && playSoundHook_) playSoundHook_(id, nullptr, 0);
}

void RAnswer::deliver(const char* event, const std::shared_ptr<VXFunctor>& slot) {
  // The event can run a script that deletes this answer. `slot` is a reference to one of its
  // members, so after a deletion even reading it would touch freed memory; the token is therefore
  // tested first.
  auto life = lifeToken();
  sendEvent(event);
  if (life.expired()) return;
  // Kept here until it returns, whatever the handler does to the slot.
  std::shared_ptr<VXFunctor> handler = slot;
  if (handler) handler->invoke(reinterpret_cast<VXWord>(this));
}

int32_t RAnswer::pickUp() {
  // The flag changes before event and handler run, here and in answerDropped. A goHome called from
  // a "pickedUp" handler does nothing, while one called from a "dropped" handler takes the answer
  // home.
  carried_ = 1;
  playSound(pickUpSound);
  // Keep this the last use of the object: event or handler may have deleted the answer by the time
  // deliver returns.
  deliver("pickedUp", pickUpHandler_);
  return 0;
}

int32_t RAnswer::answerDropped() {
  carried_ = 0;
  deliver("dropped", dropHandler_);
  return 0;
}

void RAnswer::goHome() {
  if (carried_) return;
  moveTo(home_.x, home_.y);
  setZ(homeZ_);
  playSound(goHomeSound);
}

VXRect RAnswer::innerRect() {
  // The insets shrink the bounds on each side. With bounds from 10 to 110 across, extraLeft 5 and
  // extraRight 15, the inner rectangle runs from 15 to 95.
  const VXRect& b = bounds();
  return VXRect(b.left + extraLeft, b.top + extraTop, b.right - extraRight, b.bottom - extraBottom);
}

void RAnswer::snapToRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The inner rectangle is centred but the outer position is moved, hence the inset taken off at
  // the end. For a target from 100 to 200, an inner width of 40 and extraLeft 5, nx is 100 + 30 -
  // 5 = 125; the inner part then covers 130 to 170, with 30 free on both sides.
  const VXRect inner = innerRect();
  // In 64 bits: the halves of differences of any two positions stay exact.
  const int64_t nx = int64_t{left} + (int64_t{right} - left - (int64_t{inner.right} - inner.left)) / 2 - extraLeft;
  const int64_t ny = int64_t{top} + (int64_t{bottom} - top - (int64_t{inner.bottom} - inner.top)) / 2 - extraTop;
  moveTo(vxPosition(nx), vxPosition(ny));
  playSound(snapSound);
}

void RAnswer::disable() {
  setMovable(0);
  setTouchy(0);
}

void RAnswer::enable() {
  setMovable(1);
  setTouchy(1);
}

// The stored pointer is handed out only while the container's life token holds, so a deleted
// container reads as none.
RContainer* RAnswer::container() const { return containerLife_.expired() ? nullptr : container_; }

bool RAnswer::setContainer(RContainer* c) {
  // The link changes after both events. A script handling "addedToContainer" on an answer that had
  // no container still reads isUsed as 0, and a deletion by the first event stops the second.
  RContainer* old = container();
  if (c == old) return true;
  auto life = lifeToken();
  if (old) {
    sendEvent("removedFromContainer");
    if (life.expired()) return false;
  }
  if (c) {
    sendEvent("addedToContainer");
    if (life.expired()) return false;
  }
  container_ = c;
  containerLife_ = c ? c->lifeToken() : std::weak_ptr<int>();
  return true;
}

void RAnswer::dropContainer(RContainer* c) {
  // An answer that has since been linked to another container keeps that newer link.
  if (container() != c) return;
  container_ = nullptr;
  containerLife_.reset();
}

void RAnswer::setDropHandler(const VXFunctor* f) {
  dropHandler_ = f ? std::shared_ptr<VXFunctor>(f->clone()) : nullptr;
}

void RAnswer::setPickUpHandler(const VXFunctor* f) {
  pickUpHandler_ = f ? std::shared_ptr<VXFunctor>(f->clone()) : nullptr;
}

// Unlike goHome, this moves the answer even while it is carried, and without a sound.
void RAnswer::setHome(const VXPoint& p) {
  home_ = p;
  moveTo(p.x, p.y);
}
