// VXEffectSlot: task, completion and end hook of the running scene effect.
#include "engine/transition/VXEffectSlot.h"

#include "platform/core/VXApp.h"

VXEffectSlot::~VXEffectSlot() { stop(); }

void VXEffectSlot::start(const VXFunctor* completion, const VXFunctor& step, const VXFunctor* endHook) {
  cutOff();
  if (task_) stop();  // an end hook that started an effect of its own loses it
  completion_.set(completion);
  endHook_.set(endHook);
  task_ = new VXIdleTask(&step, 0);
  if (gApp) gApp->addIdleTask(task_);
}

void VXEffectSlot::cutOff() {
  if (!task_) return;
  // The end hook is taken out of its slot before it runs, so that it may
  // start or stop effects itself without finding itself still stored.
  VXFunctor* hook = endHook_.get() ? endHook_.get()->clone() : nullptr;
  stop();
  if (hook) hook->invokeBound();
  delete hook;
}

void VXEffectSlot::stop() {
  endHook_.set(nullptr);
  VXIdleTask* task = task_;
  task_ = nullptr;
  if (!task) return;
  if (gApp) gApp->removeIdleTask(task);
  // A task may be ended by its own step: its run touches nothing of itself
  // once the step returns, as the functor holder's contract says.
  delete task;
}

void VXEffectSlot::notify() {
  if (VXFunctor* f = completion_.get()) f->invokeBound();
}
