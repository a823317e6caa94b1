// Action: the base of timed script work. An action starts, may take time,
// and ends either by completing (finished: its completion functor, then the
// actions waiting for the run, then the event "finished") or silently by a
// halt. Groups install a completion into each child; leaves hand
// ActionCallback functors to the objects they drive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/RObject.h"
#include "platform/core/VXFunctor.h"

class Action : public RObject {
 public:
  explicit Action(int32_t interruptible);
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  ~Action() override = default;

  RObject* clone() const override { return nullptr; }  // actions are never copied
  // "isInterruptible", "halt", "pause", "resume", "start" and the event "finished".
  void registerBindings() override;

  // A halt ends the run without a report; it is harmless on an action that
  // does not run. pause and resume leave the active flag alone.
  virtual void halt() { active_ = 0; }
  virtual int32_t isActive() const { return active_; }
  virtual int32_t isInterruptible() const { return interruptible_; }
  virtual void pause() {}
  virtual void resume() {}
  virtual void start();
  // Whether running this action runs `target` (itself, or through its
  // children and proxies). The walk goes at most `depth` levels down and
  // answers yes beyond that.
  virtual bool runs(const Action* target, int32_t depth) const {
    (void)depth;
    return this == target;
  }

  // Holds a clone of f (null: none).
  void setCompletion(const VXFunctor* f) { completion_.set(f); }
  VXFunctor* completion() const { return completion_.get(); }
  // The one report of a completed run: the completion functor runs from a
  // copy (it may replace or free the held one, or destroy this action), then
  // every action waiting for the run finishes, then the event "finished" goes
  // out while this action still exists.
  void finished();

  // Another action that finishes when this run completes (once; it is
  // dropped when the run is halted, or by forget).
  void waitFor(Action* waiter);
  void forget(Action* waiter);
  int32_t waiterCount() const { return static_cast<int32_t>(waiting_.size()); }

  // True while the group that owns this action halts it after starting it
  // in the group's current pass (the action runs, or ran and finished). A
  // leaf whose halt does its work at once when it never ran leaves the work
  // alone then: it was done already, or is under way.
  bool haltedAfterStart() const { return haltedAfterStart_; }

  // Expires when the action is destroyed.
  std::weak_ptr<char> lifeToken() const { return life_; }
  // Changes at every start: a callback made during an earlier run is ignored.
  uint32_t runNumber() const { return run_; }

 protected:
  // Every callback handed out so far becomes a no-op (destructors call it
  // before they halt, so that nothing reports from a dying action).
  void retireCallbacks() { ++run_; }
  void dropWaiters() { waiting_.clear(); }

  int32_t active_ = 0;

 private:
  struct Waiter {
    Action* action;
    std::weak_ptr<char> life;
  };
  int32_t haltMethod();
  int32_t pauseMethod();
  int32_t resumeMethod();
  int32_t startMethod();
  int32_t getInterruptible(VXWord w);

  friend class ActionGroup;  // sets haltedAfterStart_ around the halts of its children
  bool haltedAfterStart_ = false;
  int32_t interruptible_;
  VXFunctorHolder completion_;
  std::vector<Waiter> waiting_;
  uint32_t run_ = 0;
  std::shared_ptr<char> life_;
};

// Runs one method of an action while the action lives and is still in the
// run during which the functor was made; afterwards it does nothing. It
// touches nothing of itself after the call, so its holder may free it while
// it runs.
template <class T>
class ActionCallback final : public VXFunctor {
 public:
  using Method = void (T::*)();
  ActionCallback(T* action, Method method)
      : action_(action), method_(method), life_(action->lifeToken()), run_(action->runNumber()) {}

  int32_t invoke(VXWord) override {
    if (life_.expired() || action_->runNumber() != run_) return 0;
    T* action = action_;
    Method method = method_;
    (action->*method)();
    return 0;
  }
  int32_t invokeBound() override { return invoke(0); }
  VXFunctor* clone() const override { return new ActionCallback(*this); }
  void setObject(void*) override {}
  void* getObject() const override { return action_; }

 private:
  T* action_;
  Method method_;
  std::weak_ptr<char> life_;
  uint32_t run_;
};

// Frees the functor a holder keeps when it is one this action handed out
// (another object's functor stays); true when it was.
bool releaseOwnCallback(VXFunctorHolder& holder, const void* owner);
