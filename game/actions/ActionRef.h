// ActionRef: the child through which a group runs a group that a script
// variable holds. It waits for the run it started (or found running) and
// finishes when that run completes; several proxies may wait on one group.
// It keeps the variable's number and uses the group only while the variable
// still holds it.
#pragma once

#include <memory>

#include "engine/script/VXScriptValue.h"
#include "game/actions/Action.h"

class ActionGroup;

class ActionRef : public Action {
 public:
  explicit ActionRef(VXObjectID variable);  // its interruptibility is the group's at this moment
  ~ActionRef() override;                    // stops waiting for the group

  void start() override;  // finishes at once when the group is gone
  void halt() override;
  void pause() override;
  void resume() override;
  int32_t isActive() const override { return 0; }  // a proxy has no run of its own
  bool runs(const Action* target, int32_t depth) const override;

  ActionGroup* target() const;  // the group while the variable still holds it

 private:
  ActionRef(VXObjectID variable, ActionGroup* group);  // the group the variable holds now

  VXObjectID variable_;
  ActionGroup* group_ = nullptr;
  std::weak_ptr<char> groupLife_;
};
