// AnimAction and the move actions.
#include "activities/anim/AnimActions.h"

#include <optional>
#include <string>
#include <vector>

#include "activities/anim/RAnimation.h"
#include "engine/object/RArgList.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/files/VXIStream.h"

// --- AnimAction --------------------------------------------------------------

namespace {

// No hold or loop record before the end of the current sequence.
bool runsStraightToItsEnd(const VXAnimation& a) {
  for (int32_t i = 0; i < a.recordCount(); ++i) {
    const VXFrameRecord* r = a.frameRecord(i);
    if (r && (r->cel == VXAseqCode::kHold || r->cel == VXAseqCode::kLoop)) return false;
  }
  return true;
}

}  // namespace

AnimAction::~AnimAction() {
  retireCallbacks();
  if (active_ || animation()) halt();
}

std::unique_ptr<Action> AnimAction::make(int32_t defaultInterruptible) {
  std::string a[6];
  int32_t n = 0;
  for (int32_t i = 0; i < 6; ++i)
    if (!(a[i] = RArgList::next()).empty()) n = i + 1;
  if (n < 3) return nullptr;
  auto value = [&](int32_t i) { return leafargs::toInt(a[i]); };
  auto interruptible = [&](int32_t i) { return a[i].empty() ? defaultInterruptible : value(i); };
  const auto id = static_cast<uint16_t>(value(0));
  if (n <= 4)
    return std::make_unique<AnimAction>(id, kAtRegistration, kAtRegistration, value(1), value(2), interruptible(3));
  return std::make_unique<AnimAction>(id, value(1), value(2), value(3), value(4), interruptible(5));
}

RAnimation* AnimAction::animation() const { return animationLife_.expired() ? nullptr : animation_; }

void AnimAction::start() {
  Action::start();
  if (id_ == 0 || !resolver_) {
    finished();
    return;
  }
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  VXIStream* stream = stage ? resolver_(id_) : nullptr;
  // A missing or refused resource shows nothing; the action runs until a halt.
  RAnimation* a = stream ? RAnimation::create(stream, x_, y_, stage) : nullptr;
  if (!a) return;
  animation_ = a;
  animationLife_ = a->lifeToken();
  a->resourceId = static_cast<int16_t>(id_);
  a->setZ(z_);
  ActionCallback<AnimAction> done(this, &AnimAction::onDone);
  a->pausedHandler.set(&done);
  a->waitForSounds = 0;
  a->setMovable(0);
  a->setTouchy(0);
  // It was made touchy, so the mouse may have taken it for what lies under
  // the pointer: what really lies there shows its cursor again.
  const std::weak_ptr<char> self = lifeToken();
  const uint32_t run = runNumber();
  a->refreshHover();
  if (self.expired() || runNumber() != run || !animation()) return;  // a flyOn or flyOff handler ended the run
  if (repeatCount_ != 0) a->setRepeatCount(repeatCount_);
  // With a count of 0 a sequence that runs straight to its end would hide
  // there without a word, and the action would never end: it plays once.
  else if (a->repeatCount == 0 && runsStraightToItsEnd(*a)) a->setRepeatCount(1);
  a->start();
  a->play();
}

// The animation paused itself at the end of its play; deleting it here, in
// its own completion, is safe: it checks its life after every handler.
void AnimAction::onDone() {
  halt();
  finished();
}

void AnimAction::halt() {
  Action::halt();
  RAnimation* a = animation();
  animation_ = nullptr;
  animationLife_.reset();
  delete a;
}

void AnimAction::pause() {
  if (RAnimation* a = animation()) a->suspend();
}

void AnimAction::resume() {
  if (RAnimation* a = animation()) a->resume();
}

// --- The move actions --------------------------------------------------------

namespace {

// Far beyond any place a mover can stand, far from the 64-bit limits.
constexpr int64_t kMoveLimit = int64_t{1} << 40;

int64_t bounded(int64_t v) { return v < -kMoveLimit ? -kMoveLimit : v > kMoveLimit ? kMoveLimit : v; }

}  // namespace

void MoveAxis::step() {
  position = bounded(position + speed);
  speed = bounded(speed + acceleration);
}

bool MoveAxis::passed() const {
  if (start < target) return position > target;
  if (start > target) return position < target;
  return false;
}

MoveAction::MoveAction(Axes axes, NamedObject clock, NamedObject mover, MoveAxis x, MoveAxis y,
                       int32_t interruptible)
    : Action(interruptible), axes_(axes), clock_(clock), mover_(mover), x_(x), y_(y) {
  RAnimation* c = clock_.as<RAnimation>();
  savedNotification_ = c ? c->frameNotificationMode() : 0;
}

MoveAction::~MoveAction() {
  retireCallbacks();
  if (active_) halt();
}

std::unique_ptr<Action> MoveAction::makeFor(Axes axes, int32_t defaultInterruptible) {
  const std::string clockName = RArgList::next(), moverName = RArgList::next();
  std::vector<std::optional<std::string>> numbers;
  for (int32_t i = 0; i < (axes == kXY ? 8 : 4); ++i) numbers.push_back(leafargs::next());
  const std::optional<std::string> interruptible = leafargs::next();
  NamedObject clock, mover;
  if (!numbers.back() && !interruptible) return nullptr;
  if (!clock.bind<RAnimation>(clockName) || !mover.bind<VXTrinket>(moverName)) return nullptr;
  auto number = [&](size_t i) { return numbers[i] ? leafargs::toInt(*numbers[i]) : 0; };
  auto axis = [&](size_t first) { return MoveAxis{number(first), number(first + 1), number(first + 2), number(first + 3)}; };
  const MoveAxis a = axis(0), b = axes == kXY ? axis(4) : MoveAxis{};
  const MoveAxis x = axes == kY ? MoveAxis{} : a, y = axes == kY ? a : b;
  const int32_t flag = interruptible ? leafargs::toInt(*interruptible) : defaultInterruptible;
  switch (axes) {
    case kX: return std::make_unique<MoveXAction>(axes, clock, mover, x, y, flag);
    case kY: return std::make_unique<MoveYAction>(axes, clock, mover, x, y, flag);
    default: return std::make_unique<MoveXYAction>(axes, clock, mover, x, y, flag);
  }
}

void MoveAction::place(VXTrinket* mover, int64_t x, int64_t y) {
  if (axes_ == kX) mover->setX(vxPosition(x));
  else if (axes_ == kY) mover->setY(vxPosition(y));
  else mover->moveTo(vxPosition(x), vxPosition(y));
}

void MoveAction::start() {
  Action::start();
  RAnimation* clock = clock_.as<RAnimation>();
  VXTrinket* mover = mover_.as<VXTrinket>();
  if (!clock || !mover) {
    finished();
    return;
  }
  savedNotification_ = clock->frameNotificationMode();
  ActionCallback<MoveAction> step(this, &MoveAction::onFrame);
  clock->setFrameNotification(1, &step);
  clock->play();
  x_.reset();
  y_.reset();
  place(mover, x_.position, y_.position);
}

// One step, after the clock's "frameNotify".
void MoveAction::onFrame() {
  if (!active_) return;
  VXTrinket* mover = mover_.as<VXTrinket>();
  if (!mover) {
    halt();
    finished();
    return;
  }
  const bool useX = axes_ & kX, useY = axes_ & kY;
  if (useX) x_.step();
  if (useY) y_.step();
  if ((!useX || x_.passed()) && (!useY || y_.passed())) {
    halt();  // frees the callback that runs now: nothing of it is touched again
    finished();
    return;
  }
  place(mover, x_.position, y_.position);
}

void MoveAction::halt() {
  Action::halt();
  RAnimation* clock = clock_.as<RAnimation>();
  // A clock that another action steps now is left to it.
  VXFunctor* callback = clock ? clock->frameCallback() : nullptr;
  if (clock && (!callback || callback->getObject() == static_cast<void*>(this))) {
    clock->setFrameNotification(savedNotification_, nullptr);
    clock->pause();
  }
  if (VXTrinket* mover = mover_.as<VXTrinket>()) place(mover, x_.target, y_.target);
}

void MoveAction::pause() {
  if (RAnimation* clock = clock_.as<RAnimation>()) clock->suspend();
}

void MoveAction::resume() {
  if (RAnimation* clock = clock_.as<RAnimation>()) clock->resume();
}
