// ActionRef: a proxy on a group held by a script variable.
#include "game/actions/ActionRef.h"

#include "engine/script/VXSymbolTable.h"
#include "game/actions/ActionGroup.h"

namespace {

// Lets a group be run through the script variable that holds it. The constructor keeps the group's
// address with its life token, and target() hands it out only while the token lives and the
// variable still holds that same group. Starting, halting or pausing the proxy acts on the group
// itself.
ActionGroup* heldGroup(VXObjectID variable) {
  int32_t bound = 0;
  auto* group = dynamic_cast<ActionGroup*>(VXSymbolTable::global().objectAt(variable, &bound, false));
  return bound ? group : nullptr;
}

}  // namespace

ActionRef::ActionRef(VXObjectID variable) : ActionRef(variable, heldGroup(variable)) {}

ActionRef::ActionRef(VXObjectID variable, ActionGroup* group)
    : Action(group ? group->isInterruptible() : 1), variable_(variable), group_(group) {
  if (group_) groupLife_ = group_->lifeToken();
}

ActionRef::~ActionRef() {
  if (ActionGroup* g = groupLife_.expired() ? nullptr : group_) g->forget(this);
}

ActionGroup* ActionRef::target() const {
  if (groupLife_.expired()) return nullptr;
  return heldGroup(variable_) == group_ ? group_ : nullptr;
}

void ActionRef::start() {
  ActionGroup* g = target();
  if (!g) {
    finished();
    return;
  }
  // Registered before the start because a group without children completes inside start(), and
  // this proxy must hear it.
  g->waitFor(this);
  if (!g->isActive()) g->start();
}

void ActionRef::halt() {
  if (ActionGroup* g = target()) g->halt();
}

void ActionRef::pause() {
  if (ActionGroup* g = target()) g->pause();
}

void ActionRef::resume() {
  if (ActionGroup* g = target()) g->resume();
}

bool ActionRef::runs(const Action* target, int32_t depth) const {
  // An exhausted depth counts as a match, which ends the search on a cycle.
  if (this == target || depth <= 0) return true;
  ActionGroup* g = this->target();
  return g && g->runs(target, depth - 1);
}
