// RQueue: runs its children one after another and repeats the sequence
// (repeatCount passes, -1 without end). A halt skips ahead over the
// interruptible children from the current one, halting each; the queue goes
// on at a non-interruptible child or stops. A pass whose children all
// complete at once starts the next pass on the next main-loop pass, so an
// endless queue of such children neither recurses nor blocks the loop.
#pragma once

#include <memory>

#include "game/actions/ActionGroup.h"
#include "platform/core/VXApp.h"

class RQueue : public ActionGroup {
 public:
  // repeatCount 0 is taken as 1.
  explicit RQueue(int32_t repeatCount = 1, int32_t childInterruptible = 1);
  ~RQueue() override;  // halts the current child when it runs

  // ActionGroup's members, then "repeatCount" and "clear".
  void registerBindings() override;
  void start() override;   // the first child; ignored while active
  void halt() override;
  void pause() override;   // the current child (or the waiting pass)
  void resume() override;
  // halt, then delete every child once the queue has stopped (at the end of
  // the outermost call into the queue).
  void clear();

  int32_t repeatCount() const { return repeatCount_; }
  void setRepeatCount(int32_t n) { repeatCount_ = n == 0 ? 1 : n; }
  int32_t passesPlayed() const { return passes_; }
  int32_t current() const { return cursor_; }   // the index of the current child, -1 when none
  bool passWaiting() const { return passWaiting_; }

 protected:
  void childFinished(Action* child) override;

 private:
  void beginPass();
  void next();
  void schedulePass();
  void cancelPass();
  int32_t runWaitingPass();
  bool onChild() const { return cursor_ >= 0 && cursor_ < childCount(); }
  int32_t getRepeat(VXWord w);
  int32_t setRepeat(VXWord w);
  int32_t clearMethod();

  int32_t passes_ = 0;
  int32_t repeatCount_;
  int32_t cursor_ = -1;
  int32_t startingPass_ = 0;   // beginPass calls in progress
  bool passWaiting_ = false;
  uint64_t scheduledPass_ = 0;  // the loop's idle pass that asked for the next pass
  std::unique_ptr<VXIdleTask> passTask_;
};
