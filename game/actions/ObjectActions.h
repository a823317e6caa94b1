// The leaves that work on a script object by name: "VerbAction" calls one
// of its methods, "PropertyAction" sets one of its properties. Both
// complete at once and perform again when halted (also when they never
// ran), so a group that skips or halts them still leaves the effect. A
// perform that the call itself re-enters (the method halts this action's
// group) does nothing, and the argument list of a member call in progress
// outside is kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"

class ObjectAction : public Action {
 public:
  ObjectAction(NamedObject object, std::vector<std::string> texts, int32_t interruptible)
      : Action(interruptible), object_(object), texts_(std::move(texts)) {}
  ~ObjectAction() override;
  void start() override;  // perform, then finished
  void halt() override;   // perform again, no report

 protected:
  virtual void perform(RObject* object) = 0;

  NamedObject object_;
  std::vector<std::string> texts_;  // the member's name, then its texts

 private:
  void performOnce();
  bool performing_ = false;
};

class VerbAction : public ObjectAction {
 public:
  // object name, interruptible, method name [, argument ...]; none when no
  // object of that name exists or the method name is absent.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  using ObjectAction::ObjectAction;

 protected:
  void perform(RObject* object) override;  // the method reads exactly the arguments
};

class PropertyAction : public ObjectAction {
 public:
  // object name, property name, value [, interruptible [, further value ...]];
  // none when no object of that name exists or the value is absent.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  using ObjectAction::ObjectAction;

 protected:
  // Set from the last text; the texts between the name and it are readable
  // in RArgList during the setter.
  void perform(RObject* object) override;
};
