// ActionGroup: an action with children, the base of the script classes
// RCompositeAction, RQueue and RRandomAction. It makes its children with the
// script method "add" (a proxy on a group that a script variable holds, else
// a leaf from the registry), owns them, and keeps a state per child so that
// each child's completion counts once and only while it runs. Every entry
// point may meet the group's own destruction up the stack (a handler, or a
// "VerbAction", that deletes it): loops check the group's life after each
// call into a child and stop when it is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "game/actions/Action.h"

class ActionGroup : public Action {
 public:
  // childInterruptible: what leaf factories take when the leaf's own
  // argument is absent (not what the group reports as its own).
  explicit ActionGroup(int32_t childInterruptible);
  ~ActionGroup() override;  // the children go, their completion removed first
  // A delete that arrives while the group is being destroyed (from a child
  // halted by the destruction) is ignored: the destruction in progress ends it.
  static void operator delete(ActionGroup* group, std::destroying_delete_t);

  // Action's members, then "actionCount", "isActive" and "add".
  void registerBindings() override;
  int32_t isInterruptible() const override;  // 1 when every child is (also with none)
  bool runs(const Action* target, int32_t depth) const override;

  // The rule of "add": the first argument names a script variable holding a
  // group (then the child is a proxy on it, refused when that group runs this
  // one) or a registered leaf class whose factory reads the other arguments.
  // False when nothing was added.
  bool addFromArguments();
  bool addChild(std::unique_ptr<Action> child);
  int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
  Action* childAt(int32_t index) const;

 protected:
  enum class ChildState : uint8_t { Idle, Running, Done };
  struct Child {
    std::unique_ptr<Action> action;
    ChildState state = ChildState::Idle;
  };

  // Marks an entry point: when the outermost one returns, a "clear" asked for
  // meanwhile deletes the children (none of them is running code then).
  class Busy {
   public:
    explicit Busy(ActionGroup& group);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool alive() const { return !life_.expired(); }

   private:
    ActionGroup& group_;
    std::weak_ptr<char> life_;
  };

  virtual void childAdded(Child& child) { (void)child; }
  // A child reports its completion; groups ignore it unless that child runs.
  virtual void childFinished(Action* child) = 0;

  // The start every group begins with; false when nothing more is to be
  // done (it runs already, is being destroyed, or has no children: then it
  // has completed).
  bool beginRun();
  // Each returns false when the group was destroyed meanwhile. startChild
  // marks the child running first, haltChild marks it done first.
  bool startChild(size_t index);
  // startedInPass: whether this pass of the group started the child; by
  // default, whether its state is not Idle.
  bool haltChild(size_t index);
  bool haltChild(size_t index, bool startedInPass);
  bool pauseChild(size_t index, bool pause);
  int32_t indexOf(const Action* child) const;
  // Marks the child done when it is one of the group's and runs; false (and
  // nothing changes) otherwise, so that each run of a child counts once.
  bool markDone(const Action* child);
  // The base halt, with the proxies waiting for this run let go.
  void stopRun();
  // Deletes the children at the end of the outermost entry point, when the
  // group has stopped by then.
  void requestClear() { clearPending_ = true; }

  std::vector<Child> children_;
  int32_t childInterruptible_;
  bool destroying_ = false;
  bool halting_ = false;

 private:
  void deleteChildren();
  int32_t childDone(VXWord child);
  int32_t getCount(VXWord w);
  int32_t getActive(VXWord w);
  int32_t addChildMethod();

  int32_t depth_ = 0;
  bool clearPending_ = false;
};
