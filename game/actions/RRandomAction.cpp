// RRandomAction: one child at random, from the pool.
#include "game/actions/RRandomAction.h"

#include <string>

#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/script/VXRandom.h"
#include "game/actions/LeafArgs.h"

RRandomAction::RRandomAction(int32_t useAll, int32_t childInterruptible)
    : ActionGroup(childInterruptible), useAllBeforeRepeat(useAll) {}

RRandomAction::~RRandomAction() {
  destroying_ = true;
  if (active_) halt();
  current_ = nullptr;
  pool_.clear();
}

void RRandomAction::registerBindings() {
  ActionGroup::registerBindings();
  addProperty<RRandomAction>("useAllBeforeRepeat", &RRandomAction::setUseAll, &RRandomAction::getUseAll);
}

// A child added in the middle of a round can still be picked in that round.
void RRandomAction::childAdded(Child& child) { pool_.push_back(child.action.get()); }

void RRandomAction::refill() {
  pool_.clear();
  for (const Child& c : children_) pool_.push_back(c.action.get());
}

void RRandomAction::start() {
  Busy busy(*this);
  if (!beginRun()) return;
  if (pool_.empty()) refill();
  const size_t n = static_cast<size_t>(VXRandom::below(static_cast<int32_t>(pool_.size())));
  Action* picked = pool_[n];
  if (useAllBeforeRepeat) {
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(n));
    // Refilled right after the last pick: with three children the third pick empties the pool and
    // the fourth chooses among all three, so the same child may come twice in a row.
    if (pool_.empty()) refill();
  }
  // Set before the start, because a child that completes inside it is checked against current_ in
  // childFinished().
  current_ = picked;
  startChild(static_cast<size_t>(indexOf(picked)));
}

void RRandomAction::childFinished(Action* child) {
  Busy busy(*this);
  if (child != current_ || !markDone(child)) return;
  // Cleared before the report, so a run begun inside finished() keeps its own current_.
  current_ = nullptr;
  finished();
}

void RRandomAction::halt() {
  // A child that cannot be interrupted keeps the run going until it completes.
  if (halting_ || !current_ || !current_->isInterruptible()) return;
  Busy busy(*this);
  halting_ = true;
  Action* c = current_;
  // With current_ already null, a completion the child sends while it halts is ignored.
  current_ = nullptr;
  if (!haltChild(static_cast<size_t>(indexOf(c)))) return;
  halting_ = false;
  stopRun();
}

void RRandomAction::pause() {
  Busy busy(*this);
  if (current_) pauseChild(static_cast<size_t>(indexOf(current_)), true);
}

void RRandomAction::resume() {
  Busy busy(*this);
  if (current_) pauseChild(static_cast<size_t>(indexOf(current_)), false);
}

int32_t RRandomAction::getUseAll(VXWord w) { return vxPutInt(w, useAllBeforeRepeat); }

int32_t RRandomAction::setUseAll(VXWord w) {
  useAllBeforeRepeat = leafargs::toInt(RMember::textArg(w));
  return 1;
}
