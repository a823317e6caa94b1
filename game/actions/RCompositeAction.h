// RCompositeAction: runs its children side by side and completes when each
// child it started has completed or been halted. A halt stops the
// interruptible children; a non-interruptible child goes on and completes
// the group later.
#pragma once

#include "game/actions/ActionGroup.h"

class RCompositeAction : public ActionGroup {
 public:
  explicit RCompositeAction(int32_t childInterruptible = 1);
  ~RCompositeAction() override;  // halted first when it runs

  void start() override;   // every child, in order; ignored while active
  void halt() override;
  void pause() override;   // every child, running or not
  void resume() override;

 protected:
  void childAdded(Child& child) override;
  void childFinished(Action* child) override;

 private:
  bool allDone() const;
  void pauseAll(bool pause);
};
