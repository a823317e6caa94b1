// RCompositeAction: children in parallel, one state each.
#include "game/actions/RCompositeAction.h"

RCompositeAction::RCompositeAction(int32_t childInterruptible) : ActionGroup(childInterruptible) {}

RCompositeAction::~RCompositeAction() {
  destroying_ = true;
  if (active_) halt();
}

bool RCompositeAction::allDone() const {
  for (const Child& c : children_)
    if (c.state != ChildState::Done) return false;
  return true;
}

void RCompositeAction::start() {
  Busy busy(*this);
  if (!beginRun()) return;
  for (Child& c : children_) c.state = ChildState::Idle;
  const uint32_t run = runNumber();
  // A child that completes inside its own start counts at once; the group
  // may complete, stop or start again inside the loop.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].state != ChildState::Idle) continue;
    if (!startChild(i) || runNumber() != run || !active_) return;
  }
}

void RCompositeAction::childAdded(Child& child) {
  // Added while the group runs: not started, and it holds nothing back.
  child.state = active_ ? ChildState::Done : ChildState::Idle;
}

void RCompositeAction::childFinished(Action* child) {
  Busy busy(*this);
  if (markDone(child) && allDone()) finished();
}

void RCompositeAction::halt() {
  if (halting_) return;  // a halt from a child halted by this one
  Busy busy(*this);
  halting_ = true;
  // Each interruptible child is marked done before it is halted, so it
  // counts once and a completion it sends while halting is ignored.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i].action->isInterruptible()) continue;
    if (!haltChild(i)) return;
  }
  halting_ = false;
  if (allDone()) stopRun();
}

void RCompositeAction::pauseAll(bool pause) {
  Busy busy(*this);
  for (size_t i = 0; i < children_.size(); ++i)
    if (!pauseChild(i, pause)) return;
}

void RCompositeAction::pause() { pauseAll(true); }
void RCompositeAction::resume() { pauseAll(false); }
