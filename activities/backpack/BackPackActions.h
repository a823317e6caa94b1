// The backpack's leaf actions: BackPackOpenAction, BackPackCloseAction and
// BackPackAddItemAction each run one operation of the backpack a script
// variable holds, and finish when the backpack completes it (the action
// hands it a continuation). A halt during the animation completes the
// operation at once without finishing the action; a halt of an action that
// its group has not started in this pass performs the operation at once.
// An object that is not a backpack counts as absent.
#pragma once

#include <cstdint>
#include <memory>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"

class RBackPack;

class BackPackAction : public Action {
 public:
  ~BackPackAction() override;
  void start() override;
  void halt() override;
  void pause() override;
  void resume() override;

 protected:
  BackPackAction(NamedObject backpack, int32_t interruptible) : Action(interruptible), backpack_(backpack) {}
  RBackPack* backpack() const;
  // The operation, with the continuation to hand on; atOnce for the halt
  // of an action that never ran (an add is then not animated).
  virtual void perform(RBackPack& backpack, const VXFunctor* continuation, bool atOnce) = 0;

 private:
  void onDone() { finished(); }
  NamedObject backpack_;
};

class BackPackOpenAction final : public BackPackAction {
 public:
  BackPackOpenAction(NamedObject backpack, int32_t x, int32_t y, int32_t z, int32_t level, int32_t interruptible)
      : BackPackAction(backpack, interruptible), x_(x), y_(y), z_(z), level_(level) {}
  // backpack x y z level [, interruptible]
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

 private:
  void perform(RBackPack& backpack, const VXFunctor* continuation, bool atOnce) override;
  int32_t x_, y_, z_, level_;
};

class BackPackCloseAction final : public BackPackAction {
 public:
  BackPackCloseAction(NamedObject backpack, int32_t interruptible) : BackPackAction(backpack, interruptible) {}
  // backpack [, interruptible]
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

 private:
  void perform(RBackPack& backpack, const VXFunctor* continuation, bool atOnce) override;
};

class BackPackAddItemAction final : public BackPackAction {
 public:
  BackPackAddItemAction(NamedObject backpack, int32_t item, int32_t level, int32_t animate, int32_t interruptible)
      : BackPackAction(backpack, interruptible), item_(item), level_(level), animate_(animate) {}
  // backpack item level animate [, interruptible]
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

 private:
  void perform(RBackPack& backpack, const VXFunctor* continuation, bool atOnce) override;
  int32_t item_, level_, animate_;
};

// Fills the registry's places of the three classes.
void registerBackPackActions();
