// ActionGroup: children, "add", the entry guard and the members.
#include "game/actions/ActionGroup.h"

#include <string>

#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/script/VXSymbolTable.h"
#include "game/actions/ActionRef.h"
#include "game/actions/ActionRegistry.h"

namespace {
// How deep "add" looks for the group it would make run itself.
constexpr int32_t kCycleDepth = 64;
}  // namespace

// The 1 given to the base does not decide whether the group can be interrupted, since
// isInterruptible asks the children. The argument is handed to children created by name.
ActionGroup::ActionGroup(int32_t childInterruptible) : Action(1), childInterruptible_(childInterruptible) {}

ActionGroup::~ActionGroup() {
  // From here on addChild and beginRun refuse, so a child halted by its own destruction cannot add
  // to the group or restart it.
  destroying_ = true;
  deleteChildren();
}

// A destroying delete runs before the destructor and must call it and free the memory itself. That
// lets a second delete, reached while the children are being destroyed, return at once instead of
// destroying the group twice.
void ActionGroup::operator delete(ActionGroup* group, std::destroying_delete_t) {
  if (group->destroying_) return;
  group->destroying_ = true;
  group->~ActionGroup();
  ::operator delete(group);
}

void ActionGroup::registerBindings() {
  Action::registerBindings();
  addProperty<ActionGroup>("actionCount", nullptr, &ActionGroup::getCount);
  addProperty<ActionGroup>("isActive", nullptr, &ActionGroup::getActive);
  addMethod<ActionGroup>("add", &ActionGroup::addChildMethod);
}

int32_t ActionGroup::isInterruptible() const {
  // One child that cannot be interrupted blocks the whole group; an empty group can be
  // interrupted.
  for (const Child& c : children_)
    if (!c.action->isInterruptible()) return 0;
  return 1;
}

bool ActionGroup::runs(const Action* target, int32_t depth) const {
  // Running out of depth counts as yes, so add refuses a nest too deep to search just as it
  // refuses a cycle.
  if (this == target || depth <= 0) return true;
  for (const Child& c : children_)
    if (c.action->runs(target, depth - 1)) return true;
  return false;
}

bool ActionGroup::addFromArguments() {
  if (destroying_) return false;
  Busy busy(*this);
  const std::string name = RArgList::next();
  VXSymbolTable& table = VXSymbolTable::global();
  // An empty name or an uninitialised table gives -1, which leads to the registry branch.
  const VXObjectID id = !name.empty() && table.initialised() ? table.indexOf(name.c_str()) : -1;
  int32_t bound = 0;
  auto* held = id >= 0 ? dynamic_cast<ActionGroup*>(table.objectAt(id, &bound, false)) : nullptr;
  std::unique_ptr<Action> child;
  // An existing group is not taken over but reached through an ActionRef by its id. If A holds B,
  // adding A to B is refused, because A already runs B.
  if (held && bound) {
    if (held->runs(this, kCycleDepth)) return false;  // the group would run itself
    child = std::make_unique<ActionRef>(id);
  } else {
    child = ActionRegistry::create(name.c_str(), childInterruptible_);
  }
  return addChild(std::move(child));
}

bool ActionGroup::addChild(std::unique_ptr<Action> child) {
  if (!child || destroying_) return false;
  Action* a = child.get();
  // The child's address travels as the functor's word, so the one handler childDone can tell which
  // child reported. The child keeps a clone, so this local may go.
  VXMemberFunctor<ActionGroup> done(this, &ActionGroup::childDone, reinterpret_cast<VXWord>(a));
  a->setCompletion(&done);
  children_.push_back({std::move(child), ChildState::Idle});
  childAdded(children_.back());
  return true;
}

Action* ActionGroup::childAt(int32_t index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].action.get();
}

int32_t ActionGroup::indexOf(const Action* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].action.get() == child) return static_cast<int32_t>(i);
  return -1;
}

bool ActionGroup::markDone(const Action* child) {
  const int32_t i = indexOf(child);
  // Only a running child can become done: a repeated report, or one from a child already halted,
  // gives false.
  if (i < 0 || children_[static_cast<size_t>(i)].state != ChildState::Running) return false;
  children_[static_cast<size_t>(i)].state = ChildState::Done;
  return true;
}

bool ActionGroup::beginRun() {
  if (active_ || destroying_) return false;
  Action::start();
  if (!children_.empty()) return true;
  // An empty group completes at once. The report may destroy it, so false also tells the caller to
  // leave the group alone.
  finished();
  return false;
}

bool ActionGroup::startChild(size_t index) {
  std::weak_ptr<char> alive = lifeToken();
  // Set before the start, because a child may finish inside it and markDone accepts only running
  // children.
  children_[index].state = ChildState::Running;
  children_[index].action->start();
  return !alive.expired();
}

// A child still idle was not started in this pass, so its halt is not flagged as coming after a
// start.
bool ActionGroup::haltChild(size_t index) { return haltChild(index, children_[index].state != ChildState::Idle); }

bool ActionGroup::haltChild(size_t index, bool startedInPass) {
  std::weak_ptr<char> alive = lifeToken();
  // Held outside the vector, since the halt may change the children or destroy this one; its flag
  // is reset only if it survives.
  Action* child = children_[index].action.get();
  std::weak_ptr<char> childAlive = child->lifeToken();
  children_[index].state = ChildState::Done;
  child->haltedAfterStart_ = startedInPass;
  child->halt();
  if (!childAlive.expired()) child->haltedAfterStart_ = false;
  return !alive.expired();
}

bool ActionGroup::pauseChild(size_t index, bool pause) {
  std::weak_ptr<char> alive = lifeToken();
  if (pause) children_[index].action->pause();
  else children_[index].action->resume();
  return !alive.expired();
}

void ActionGroup::stopRun() {
  // Called by its qualified name, so only the active flag is cleared and no derived halt runs.
  Action::halt();
  dropWaiters();
}

void ActionGroup::deleteChildren() {
  // Taken out first: a child halted by its destructor may add to the group.
  std::vector<Child> old;
  old.swap(children_);
  // All completions go before the first child does, so that destroying one child cannot make
  // another report to the group.
  for (Child& c : old) c.action->setCompletion(nullptr);
  for (Child& c : old) c.action.reset();
}

int32_t ActionGroup::childDone(VXWord child) {
  childFinished(reinterpret_cast<Action*>(child));
  return 0;
}

int32_t ActionGroup::getCount(VXWord w) { return vxPutInt(w, childCount()); }
int32_t ActionGroup::getActive(VXWord w) { return vxPutInt(w, isActive()); }

int32_t ActionGroup::addChildMethod() {
  addFromArguments();
  return 1;
}

ActionGroup::Busy::Busy(ActionGroup& group) : group_(group), life_(group.lifeToken()) { ++group_.depth_; }

ActionGroup::Busy::~Busy() {
  // The life test comes first, as the group may have been destroyed while the guard was held. With
  // nested guards only the outermost, which brings the depth to 0, goes on to the pending clear.
  if (life_.expired() || --group_.depth_ > 0 || !group_.clearPending_) return;
  group_.clearPending_ = false;
  // A group that is active again keeps its children, and the request lapses.
  if (!group_.active_) group_.deleteChildren();
}
