// RRandomAction: each run starts one child picked at random from a pool;
// with useAllBeforeRepeat the pick leaves the pool, which fills again with
// every child once it is empty, so each child runs once before any repeats.
#pragma once

#include <vector>

#include "game/actions/ActionGroup.h"

class RRandomAction : public ActionGroup {
 public:
  explicit RRandomAction(int32_t useAllBeforeRepeat = 0, int32_t childInterruptible = 1);
  ~RRandomAction() override;  // halted first when it runs

  // ActionGroup's members, then "useAllBeforeRepeat".
  void registerBindings() override;
  void start() override;   // one child; ignored while active
  void halt() override;    // the current child, when it is interruptible
  void pause() override;   // the current child
  void resume() override;

  int32_t useAllBeforeRepeat = 0;
  Action* current() const { return current_; }
  int32_t poolSize() const { return static_cast<int32_t>(pool_.size()); }

 protected:
  void childAdded(Child& child) override;
  void childFinished(Action* child) override;

 private:
  void refill();
  int32_t getUseAll(VXWord w);
  int32_t setUseAll(VXWord w);

  Action* current_ = nullptr;
  std::vector<Action*> pool_;  // children that may be picked, not owned
};
