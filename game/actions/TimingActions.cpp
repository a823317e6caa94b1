// The waits and the empty action.
#include "game/actions/TimingActions.h"

#include <algorithm>

#include "engine/script/VXRandom.h"
#include "game/actions/LeafArgs.h"
#include "game/actions/Retire.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"

WaitAction::~WaitAction() {
  retireCallbacks();
  if (active_) halt();
  dropTask();
}

void WaitAction::start() {
  Action::start();
  dropTask();
  remaining_ = drawWait();
  startTime_ = host::nowMs();
  startPass_ = gApp ? gApp->idlePasses() : 0;
  VXMemberFunctor<WaitAction> tick(this, &WaitAction::tick), due(this, &WaitAction::dueMs);
  task_ = std::make_unique<VXIdleTask>(&tick, 0);
  task_->setDueFunctor(&due);
  if (gApp) gApp->addIdleTask(task_.get());
}

// A task added during an idle pass runs in that pass too: a wait started
// there ends on a later pass at the earliest, so that a queue repeating
// short waits cannot hold the loop in one pass.
bool WaitAction::startedThisPass() const { return gApp && gApp->idlePasses() == startPass_; }

// The host time the wait is over.
uint64_t WaitAction::endsAt() const {
  return static_cast<uint64_t>(static_cast<int64_t>(startTime_) + std::max<int64_t>(remaining_, 0));
}

// When the wait next has work: the next pass while it was started in this
// one, else when its time is up, so the loop sleeps through a long wait.
int32_t WaitAction::dueMs() { return startedThisPass() ? 0 : vxIdleDueIn(endsAt(), host::nowMs()); }

int32_t WaitAction::tick() {
  if (startedThisPass() || host::nowMs() < endsAt()) return 0;
  // The task is the one running now: it leaves the loop at once and is
  // freed on the next pass.
  if (gApp) gApp->removeIdleTask(task_.get());
  retire(std::move(task_));
  finished();
  return 0;
}

void WaitAction::pause() {
  if (!task_ || task_->suspended) return;
  task_->suspended = true;
  remaining_ -= static_cast<int64_t>(host::nowMs() - startTime_);
}

void WaitAction::resume() {
  if (!task_ || !task_->suspended) return;
  task_->suspended = false;
  startTime_ = host::nowMs();
}

void WaitAction::halt() {
  Action::halt();
  dropTask();
}

void WaitAction::dropTask() {
  if (task_ && gApp) gApp->removeIdleTask(task_.get());
  task_.reset();
}

std::unique_ptr<Action> DelayAction::make(int32_t defaultInterruptible) {
  std::optional<std::string> ms = leafargs::next();
  if (!ms) return nullptr;
  const int32_t interruptible = leafargs::nextInterruptible(defaultInterruptible);
  return std::make_unique<DelayAction>(leafargs::toInt(*ms), interruptible);
}

std::unique_ptr<Action> RandomDelayAction::make(int32_t defaultInterruptible) {
  std::optional<std::string> low = leafargs::next(), high = leafargs::next();
  if (!low || !high) return nullptr;
  const int32_t interruptible = leafargs::nextInterruptible(defaultInterruptible);
  return std::make_unique<RandomDelayAction>(leafargs::toInt(*low), leafargs::toInt(*high), interruptible);
}

int64_t RandomDelayAction::drawWait() {
  const int64_t span = static_cast<int64_t>(maximum_) - minimum_;
  if (span <= 0) return minimum_;
  return minimum_ + static_cast<int64_t>(VXRandom::next() % static_cast<uint64_t>(span));
}

std::unique_ptr<Action> EmptyAction::make(int32_t defaultInterruptible) {
  return std::make_unique<EmptyAction>(leafargs::nextInterruptible(defaultInterruptible));
}

void EmptyAction::start() {
  Action::start();
  finished();
}
