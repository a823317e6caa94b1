// VXEffectSlot: the one running scene effect of a stage: its idle task, the
// completion functor notified when it ends on its own, and the end hook that
// runs when a new effect cuts it off.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/VXFunctor.h"

class VXIdleTask;

class VXEffectSlot {
 public:
  VXEffectSlot() = default;
  VXEffectSlot(const VXEffectSlot&) = delete;
  VXEffectSlot& operator=(const VXEffectSlot&) = delete;
  // Deletes the task and the completion; neither hook runs.
  ~VXEffectSlot();

  // Keeps a clone of completion (none when null) in place of the old one,
  // cuts a running effect off (its end hook runs, its completion does not),
  // then adds a new idle task (priority 0) that invokes step and stores a
  // clone of endHook (none when null).
  void start(const VXFunctor* completion, const VXFunctor& step, const VXFunctor* endHook);

  // Takes the running task off the idle list and deletes it, dropping the
  // end hook unrun; no completion. Safe from inside the task's own step.
  void stop();

  // Cuts a running effect off: stop, then its end hook runs; no completion.
  void cutOff();

  // Invokes the completion (no argument) when there is one. The completion
  // may start the next effect, which replaces it while it runs.
  void notify();

  bool running() const { return task_ != nullptr; }
  VXIdleTask* task() const { return task_; }
  VXFunctor* completion() const { return completion_.get(); }
  VXFunctor* endHook() const { return endHook_.get(); }

 private:
  VXIdleTask* task_ = nullptr;
  VXFunctorHolder completion_;
  VXFunctorHolder endHook_;
};
