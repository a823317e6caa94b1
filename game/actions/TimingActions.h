// The leaves that only take time: "DelayAction" waits a number of
// milliseconds, "RandomDelayAction" a random time between two bounds (paused
// spans do not count), "EmptyAction" completes at once. A wait ends on a
// main-loop pass, never inside its own start.
#pragma once

#include <cstdint>
#include <memory>

#include "game/actions/Action.h"
#include "platform/core/VXApp.h"

class WaitAction : public Action {
 public:
  ~WaitAction() override;
  void start() override;
  void halt() override;
  void pause() override;
  void resume() override;
  int64_t remaining() const { return remaining_; }
  bool waiting() const { return task_ != nullptr; }

 protected:
  explicit WaitAction(int32_t interruptible) : Action(interruptible) {}
  virtual int64_t drawWait() = 0;  // the length of this run's wait

 private:
  int32_t tick();
  int32_t dueMs();
  bool startedThisPass() const;
  uint64_t endsAt() const;
  void dropTask();

  uint64_t startTime_ = 0;
  uint64_t startPass_ = 0;  // the loop's idle pass during which it started
  int64_t remaining_ = 0;
  std::unique_ptr<VXIdleTask> task_;
};

class DelayAction : public WaitAction {
 public:
  DelayAction(int32_t milliseconds, int32_t interruptible) : WaitAction(interruptible), delay_(milliseconds) {}
  // milliseconds [, interruptible]; none without an argument.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

 protected:
  int64_t drawWait() override { return delay_; }

 private:
  int32_t delay_;
};

class RandomDelayAction : public WaitAction {
 public:
  RandomDelayAction(int32_t minimum, int32_t maximum, int32_t interruptible)
      : WaitAction(interruptible), minimum_(minimum), maximum_(maximum) {}
  // minimum, maximum [, interruptible]; none with fewer than two arguments.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

 protected:
  // minimum plus a random part below maximum - minimum; minimum when
  // maximum is not above it.
  int64_t drawWait() override;

 private:
  int32_t minimum_, maximum_;
};

class EmptyAction : public Action {
 public:
  explicit EmptyAction(int32_t interruptible) : Action(interruptible) {}
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);  // [interruptible]
  void start() override;
};
