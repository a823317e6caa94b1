// RQueue: children in sequence, passes, the skipping halt and "clear".
#include "game/actions/RQueue.h"

#include <string>

#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "game/actions/LeafArgs.h"
#include "game/actions/Retire.h"
#include "platform/core/VXApp.h"

RQueue::RQueue(int32_t repeatCount, int32_t childInterruptible)
    : ActionGroup(childInterruptible), repeatCount_(repeatCount == 0 ? 1 : repeatCount) {}

RQueue::~RQueue() {
  destroying_ = true;
  if (active_ && onChild()) haltChild(static_cast<size_t>(cursor_));
  cancelPass();
  // The task may be the one running now (its pass deleted the queue).
  retire(std::move(passTask_));
}

void RQueue::registerBindings() {
  ActionGroup::registerBindings();
  addProperty<RQueue>("repeatCount", &RQueue::setRepeat, &RQueue::getRepeat);
  addMethod<RQueue>("clear", &RQueue::clearMethod);
}

void RQueue::start() {
  Busy busy(*this);
  if (!beginRun()) return;
  passes_ = 0;
  beginPass();
}

void RQueue::beginPass() {
  std::weak_ptr<char> alive = lifeToken();
  cursor_ = 0;
  ++startingPass_;
  startChild(0);
  if (!alive.expired()) --startingPass_;
}

void RQueue::childFinished(Action* child) {
  Busy busy(*this);
  if (indexOf(child) != cursor_ || !markDone(child)) return;
  next();
}

void RQueue::next() {
  if (cursor_ + 1 < childCount()) {
    ++cursor_;
    startChild(static_cast<size_t>(cursor_));
    return;
  }
  cursor_ = -1;
  if (repeatCount_ != -1 && ++passes_ >= repeatCount_) {
    finished();
    return;
  }
  // A pass that completed inside its own beginning waits for the loop.
  if (startingPass_ > 0) schedulePass();
  else beginPass();
}

void RQueue::schedulePass() {
  if (!passTask_) {
    VXMemberFunctor<RQueue> run(this, &RQueue::runWaitingPass);
    passTask_ = std::make_unique<VXIdleTask>(&run, 0);
  }
  passWaiting_ = true;
  passTask_->suspended = false;
  scheduledPass_ = gApp ? gApp->idlePasses() : 0;
  // The task stays on the idle list while passes follow each other: taken
  // off and put back inside its own run, the loop would meet it again in
  // the same pass.
  if (gApp && !gApp->idleList().contains(passTask_.get())) gApp->addIdleTask(passTask_.get());
}

void RQueue::cancelPass() {
  passWaiting_ = false;
  if (passTask_ && gApp) gApp->removeIdleTask(passTask_.get());
}

int32_t RQueue::runWaitingPass() {
  if (!passWaiting_ || !active_ || onChild()) {
    cancelPass();
    return 0;
  }
  // Asked for during this idle pass (the loop visits a task added meanwhile):
  // the next pass begins on the next one.
  if (gApp && gApp->idlePasses() == scheduledPass_) return 0;
  passWaiting_ = false;
  Busy busy(*this);
  beginPass();
  if (busy.alive() && !passWaiting_) cancelPass();
  return 0;
}

void RQueue::halt() {
  if (halting_) return;  // a halt from a child halted by this one
  Busy busy(*this);
  halting_ = true;
  cancelPass();
  bool halted = false;
  // Only the child at the cursor was started in this pass: those after it
  // may still be marked done from an earlier pass.
  while (onChild() && children_[static_cast<size_t>(cursor_)].action->isInterruptible()) {
    if (!haltChild(static_cast<size_t>(cursor_), !halted && active_)) return;
    ++cursor_;
    halted = true;
  }
  halting_ = false;
  if (onChild()) {
    // Goes on at the non-interruptible child; when the current child itself
    // cannot be interrupted, nothing changes.
    if (halted) startChild(static_cast<size_t>(cursor_));
    return;
  }
  cursor_ = -1;
  stopRun();
}

void RQueue::clear() {
  Busy busy(*this);
  halt();
  if (busy.alive()) requestClear();
}

void RQueue::pause() {
  if (passWaiting_ && passTask_) passTask_->suspended = true;
  if (!onChild()) return;
  Busy busy(*this);
  pauseChild(static_cast<size_t>(cursor_), true);
}

void RQueue::resume() {
  if (passWaiting_ && passTask_) passTask_->suspended = false;
  if (!onChild()) return;
  Busy busy(*this);
  pauseChild(static_cast<size_t>(cursor_), false);
}

int32_t RQueue::getRepeat(VXWord w) { return vxPutInt(w, repeatCount_); }

int32_t RQueue::setRepeat(VXWord w) {
  setRepeatCount(leafargs::toInt(RMember::textArg(w)));
  return 1;
}

int32_t RQueue::clearMethod() {
  clear();
  return 1;
}
