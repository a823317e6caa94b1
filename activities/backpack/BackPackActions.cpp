// The backpack's leaf actions and their factories.
#include "activities/backpack/BackPackActions.h"

#include "activities/backpack/RBackPack.h"
#include "game/actions/ActionRegistry.h"

namespace {

// Runs a single backpack operation per action and ties its completion to the action. start passes
// the subclass's perform a continuation that finishes the action, while halt either ends the
// running animation or performs an operation that was not started, with a continuation that
// reports nothing. The make functions read the script arguments in order and return null when the
// backpack or a required value is missing.
int32_t ignoreCompletion(VXWord) { return 0; }

}  // namespace

// Callbacks are retired first, so that ending the animation cannot call back into a dying action.
// The active_ test also matters: it sends halt down its finishAnimation branch, away from perform,
// which is pure virtual once the subclass part is destroyed.
BackPackAction::~BackPackAction() {
  retireCallbacks();
  if (active_) halt();
}

RBackPack* BackPackAction::backpack() const { return backpack_.as<RBackPack>(); }

void BackPackAction::start() {
  Action::start();
  RBackPack* b = backpack();
  if (!b) {
    finished();
    return;
  }
  ActionCallback<BackPackAction> done(this, &BackPackAction::onDone);
  perform(*b, &done, false);
}

void BackPackAction::halt() {
  // Sampled before Action::halt, which may change active_.
  const bool wasActive = active_ != 0;
  Action::halt();
  RBackPack* b = backpack();
  if (!b) return;
  if (wasActive) {
    b->finishAnimation();
    return;
  }
  // Started by the group in this pass: the operation was done, or is under way.
  if (haltedAfterStart()) return;
  VXStaticFunctor ignore(ignoreCompletion);
  perform(*b, &ignore, true);
  // Looked up again instead of reusing b, in case the backpack went away during perform. Open and
  // close ignore atOnce, so an animation they began is ended here.
  if (RBackPack* still = backpack()) still->finishAnimation();
}

void BackPackAction::pause() {
  if (RBackPack* b = backpack()) b->pauseAnimation();
}

void BackPackAction::resume() {
  if (RBackPack* b = backpack()) b->resumeAnimation();
}

std::unique_ptr<Action> BackPackOpenAction::make(int32_t defaultInterruptible) {
  NamedObject backpack;
  if (!backpack.bind<RBackPack>(RArgList::next())) return nullptr;
  const int32_t x = leafargs::nextInt(0), y = leafargs::nextInt(0), z = leafargs::nextInt(0);
  std::optional<std::string> level = leafargs::next();
  // Level is required, unlike the coordinates, which fall back to 0.
  if (!level) return nullptr;
  return std::make_unique<BackPackOpenAction>(backpack, x, y, z, leafargs::toInt(*level),
                                              leafargs::nextInterruptible(defaultInterruptible));
}

void BackPackOpenAction::perform(RBackPack& b, const VXFunctor* continuation, bool) {
  b.open(x_, y_, z_, level_, continuation);
}

std::unique_ptr<Action> BackPackCloseAction::make(int32_t defaultInterruptible) {
  NamedObject backpack;
  if (!backpack.bind<RBackPack>(RArgList::next())) return nullptr;
  return std::make_unique<BackPackCloseAction>(backpack, leafargs::nextInterruptible(defaultInterruptible));
}

void BackPackCloseAction::perform(RBackPack& b, const VXFunctor* continuation, bool) { b.close(continuation); }

std::unique_ptr<Action> BackPackAddItemAction::make(int32_t defaultInterruptible) {
  NamedObject backpack;
  if (!backpack.bind<RBackPack>(RArgList::next())) return nullptr;
  const int32_t item = leafargs::nextInt(0), level = leafargs::nextInt(0);
  std::optional<std::string> animate = leafargs::next();
  if (!animate) return nullptr;
  return std::make_unique<BackPackAddItemAction>(backpack, item, level, leafargs::toInt(*animate),
                                                 leafargs::nextInterruptible(defaultInterruptible));
}

void BackPackAddItemAction::perform(RBackPack& b, const VXFunctor* continuation, bool atOnce) {
  // atOnce overrides the script's choice: with animate_ 1, a halt before the start still passes 0.
  b.addItem(item_, level_, atOnce ? 0 : animate_, continuation);
}

void registerBackPackActions() {
  ActionRegistry::provide("BackPackAddItemAction", BackPackAddItemAction::make);
  ActionRegistry::provide("BackPackCloseAction", BackPackCloseAction::make);
  ActionRegistry::provide("BackPackOpenAction", BackPackOpenAction::make);
}
