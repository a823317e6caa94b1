// Action: start, completion report, waiters and the script members.
#include "game/actions/Action.h"

#include <algorithm>
#include <string>

#include "engine/object/VXMemberNumbers.h"

// Carries one action through its runs: start sets the active flag and takes a new run number,
// which silences callbacks made in earlier runs, and finished clears the flag and reports. The
// life token made here is shared only as weak pointers, so it expires with the action and tells
// other code whether the pointer beside it may still be used.
Action::Action(int32_t interruptible) : interruptible_(interruptible), life_(std::make_shared<char>(0)) {}

void Action::registerBindings() {
  addProperty<Action>("isInterruptible", nullptr, &Action::getInterruptible);
  addMethod<Action>("halt", &Action::haltMethod);
  addMethod<Action>("pause", &Action::pauseMethod);
  addMethod<Action>("resume", &Action::resumeMethod);
  addMethod<Action>("start", &Action::startMethod);
  addEvent("finished");
}

void Action::start() {
  active_ = 1;
  ++run_;
}

void Action::finished() {
  active_ = 0;
  std::weak_ptr<char> alive = life_;
  std::unique_ptr<VXFunctor> completion(completion_ ? completion_.get()->clone() : nullptr);
  std::vector<Waiter> waiting;
  // Taken out first, so waiters that the completion adds for a new run are not finished with this
  // one.
  waiting.swap(waiting_);
  if (completion) completion->invokeBound();
  for (const Waiter& w : waiting)
    if (!w.life.expired()) w.action->finished();
  // Up to here only locals are used after the completion runs, since it or a waiter may have
  // destroyed this action.
  if (alive.expired()) return;
  sendEvent("finished");
}

void Action::waitFor(Action* waiter) {
  if (!waiter) return;
  // The life test matters when a new action has the address of a dead one: it is added, not taken
  // for a duplicate.
  for (const Waiter& w : waiting_)
    if (w.action == waiter && !w.life.expired()) return;
  waiting_.push_back({waiter, waiter->lifeToken()});
}

void Action::forget(Action* waiter) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [waiter](const Waiter& w) { return w.action == waiter || w.life.expired(); }),
                 waiting_.end());
}

int32_t Action::haltMethod() { return halt(), 1; }
int32_t Action::pauseMethod() { return pause(), 1; }
int32_t Action::resumeMethod() { return resume(), 1; }
int32_t Action::startMethod() { return start(), 1; }

int32_t Action::getInterruptible(VXWord w) { return vxPutInt(w, isInterruptible()); }

bool releaseOwnCallback(VXFunctorHolder& holder, const void* owner) {
  if (!holder || holder.get()->getObject() != owner) return false;
  holder.set(nullptr);
  return true;
}
