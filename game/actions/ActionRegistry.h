// ActionRegistry: the leaf action classes by exact name, in registration
// order, each with a factory that reads its arguments from RArgList. A
// class built later (with its own library) has its place reserved and
// fills it when it registers.
#pragma once

#include <cstdint>
#include <memory>

class Action;

// Makes a leaf from the arguments in RArgList, or null when they do not
// make one; the interruptibility is the group's unless the leaf's own
// argument gives another.
using ActionFactory = std::unique_ptr<Action> (*)(int32_t defaultInterruptible);

class ActionRegistry {
 public:
  // Ignored for an empty name or a null factory; a name that already has a
  // factory keeps it; a reserved name takes this one in its place.
  static void add(const char* name, ActionFactory factory);
  // A place in the order for a class that registers later (no factory yet).
  static void reserve(const char* name);
  // The leaf the first entry of exactly that name makes; null when there is
  // none, it has no factory yet, or its factory refuses the arguments.
  static std::unique_ptr<Action> create(const char* name, int32_t defaultInterruptible);
  static void clear();  // every entry forgotten (shutdown)

  static int32_t count();
  static const char* nameAt(int32_t index);  // registration order; null outside
  static bool hasFactory(const char* name);
};

// The leaf classes in their order: those built here with their factories,
// the places of those that come with the game's classes. It also keeps the
// script classes "RCompositeAction", "RQueue" and "RRandomAction" in the
// program. Called at the start of the game.
void registerLeafActions();

// Libraries above the game fill their reserved places through installers
// that registerLeafActions runs after its own classes, at every start (the
// registry is emptied at shutdown). Adding one twice keeps one.
void addLeafActionInstaller(void (*install)());
