// The registry's entries, in registration order.
#include "game/actions/ActionRegistry.h"

#include <string>
#include <vector>

#include "game/actions/Action.h"

namespace {

// Keeps two lists of name and factory pairs in function statics: the entries, which give the order
// and are emptied by clear(), and the provided factories, which outlast it. Lookups compare the
// exact name, and a null factory marks a place still waiting. reserve() and provide() each look
// into the other's list, so either may come first.
struct Entry {
  std::string name;
  ActionFactory factory;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

Entry* find(const char* name) {
  for (Entry& e : entries())
    if (e.name == name) return &e;
  return nullptr;
}

// Factories provided by classes above the game, by name; kept across clear().
std::vector<Entry>& provided() {
  static std::vector<Entry> p;
  return p;
}

ActionFactory providedFactory(const char* name) {
  for (const Entry& e : provided())
    if (e.name == name) return e.factory;
  return nullptr;
}

}  // namespace

void ActionRegistry::add(const char* name, ActionFactory factory) {
  if (!name || !*name || !factory) return;
  if (Entry* e = find(name)) {
    if (!e->factory) e->factory = factory;
    return;
  }
  entries().push_back({name, factory});
}

void ActionRegistry::reserve(const char* name) {
  if (name && *name && !find(name)) entries().push_back({name, providedFactory(name)});
}

void ActionRegistry::provide(const char* name, ActionFactory factory) {
  if (!name || !*name || !factory) return;
  bool known = false;
  // A later call replaces the remembered factory, yet an entry that already has one keeps it until
  // clear() and a new reserve().
  for (Entry& e : provided())
    if (e.name == name) e.factory = factory, known = true;
  if (!known) provided().push_back({name, factory});
  if (Entry* e = find(name); e && !e->factory) e->factory = factory;
}

std::unique_ptr<Action> ActionRegistry::create(const char* name, int32_t defaultInterruptible) {
  Entry* e = name ? find(name) : nullptr;
  return e && e->factory ? e->factory(defaultInterruptible) : nullptr;
}

void ActionRegistry::clear() { std::vector<Entry>().swap(entries()); }

int32_t ActionRegistry::count() { return static_cast<int32_t>(entries().size()); }

const char* ActionRegistry::nameAt(int32_t index) {
  if (index < 0 || index >= count()) return nullptr;
  // Points into the entry's own string: clear(), or an add() or reserve() that grows the list, can
  // invalidate it.
  return entries()[static_cast<size_t>(index)].name.c_str();
}

bool ActionRegistry::hasFactory(const char* name) {
  Entry* e = name ? find(name) : nullptr;
  return e && e->factory;
}
