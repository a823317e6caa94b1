// The script members of a world port: its own properties and methods, the
// globals, and the active player's properties and methods.
#include <algorithm>

#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "game/LocationCodes.h"
#include "game/RWorldPort.h"
#include "host/report.h"

namespace {

// Gives scripts their view of a world port by declaring its own properties and methods, the
// globals and the active player's members. Script arguments are taken one by one from RArgList, so
// the order of the calls to next() is the order of the arguments. registerBindings declares
// everything for a port, while the player members come and go through RWorldPort::forEachPort as
// players sign in and out. Whenever a player member or a global is taken off, restoreOwnMember
// puts back what the port itself had under that name. Script calls return 1 even when they find
// nothing to do.
int32_t put(VXWord out, const std::string& text) {
  RMember::output(out) = text;
  return 1;
}

// A property name as a message may quote it: short, control characters as "?".
std::string quotedName(const std::string& name) {
  // A name of exactly 40 characters is shown whole; one of 41 is cut to 40 and followed by dots.
  std::string out = name.substr(0, 40);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return "\"" + out + (name.size() > 40 ? "...\"" : "\"");
}

// The name and persist flag of an add method (absent or "" persists).
bool addArguments(const char* method, std::string& name, int32_t& persist) {
  // Both arguments are taken before the name is judged. A flag of "0" gives 0, and an empty one
  // gives 1.
  name = RArgList::next();
  std::string flag = RArgList::next();
  persist = flag.empty() ? 1 : propertyInt(flag.c_str());
  if (RWorldPort::isStorableName(name)) return true;
  host::reportProblem(std::string(method) + ": no property named " + quotedName(name) +
                      " was added; the player data file cannot hold that name");
  return false;
}

// Returns null for a refused name. addGlobal and addTemplate both accept null and do nothing, so
// the callers need no check.
template <class P>
std::unique_ptr<FunctorProperty> makeProperty(const char* method) {
  std::string name;
  int32_t persist = 0;
  if (!addArguments(method, name, persist)) return nullptr;
  return std::make_unique<P>(name.c_str(), persist);
}

}  // namespace

// One body serves all four levelling properties, with the template argument choosing the column.
// The row comes from the location in the script's argument; when there is no such row, out is left
// untouched.
template <int32_t LevellingRow::*Field>
int32_t RWorldPort::getLevelling(VXWord out) {
  LevellingRow* row = levellingRow(static_cast<int32_t>(locationNumber(RArgList::next().c_str())));
  return row ? vxPutInt(out, row->*Field) : 1;
}

// The location is a script argument, as in the getter, while the new value arrives in text.
// Without a matching row the value is dropped.
template <int32_t LevellingRow::*Field>
int32_t RWorldPort::setLevelling(VXWord text) {
  LevellingRow* row = levellingRow(static_cast<int32_t>(locationNumber(RArgList::next().c_str())));
  if (row) row->*Field = propertyInt(RMember::textArg(text));
  return 1;
}

// A friend of RWorldPort, so that the tables can name its private methods. registerBindings and
// restoreOwnMember both work from them, so a member added here is declared and restored alike. The
// methods are in two tables because the player's members are declared between them.
struct WorldPortMembers {
  struct OwnProperty {
    const char* name;
    int32_t (RWorldPort::*get)(VXWord);
    int32_t (RWorldPort::*set)(VXWord);
  };
  struct OwnMethod {
    const char* name;
    int32_t (RWorldPort::*body)();
  };
  static constexpr OwnProperty kProperties[] = {
      {"isDebugOn", &RWorldPort::getIsDebugOn, nullptr},
      {"playersName", &RWorldPort::getPlayersName, nullptr},
      {"playersCount", &RWorldPort::getPlayersCount, nullptr},
      {"wsAutoLevelingA", &RWorldPort::getLevelling<&LevellingRow::a>, &RWorldPort::setLevelling<&LevellingRow::a>},
      {"wsAutoLevelingB", &RWorldPort::getLevelling<&LevellingRow::b>, &RWorldPort::setLevelling<&LevellingRow::b>},
      {"wsAutoLevelingX", &RWorldPort::getLevelling<&LevellingRow::x>, &RWorldPort::setLevelling<&LevellingRow::x>},
      {"wsAutoLevelingY", &RWorldPort::getLevelling<&LevellingRow::y>, &RWorldPort::setLevelling<&LevellingRow::y>},
  };
  static constexpr OwnMethod kAddMethods[] = {
      {"addGlobalIntProperty", &RWorldPort::addGlobalIntProperty},
      {"addGlobalStringProperty", &RWorldPort::addGlobalStringProperty},
      {"addIntProperty", &RWorldPort::addIntProperty},
      {"addStringProperty", &RWorldPort::addStringProperty},
  };
  static constexpr OwnMethod kPlayerListMethods[] = {
      {"activatePlayer", &RWorldPort::activatePlayerMethod},
      {"removePlayer", &RWorldPort::removePlayerMethod},
  };
};

using OwnProperty = WorldPortMembers::OwnProperty;
using OwnMethod = WorldPortMembers::OwnMethod;

void RWorldPort::registerBindings() {
  declareOwnProperties();
  declareGlobals();
  declareOwnMethods(false);
  // A port made while a player is signed in gets that player's members here. One made earlier gets
  // them from activatePlayer.
  if (PlayerRecord* player = activePlayer()) declarePlayerMembers(*player);
  declareOwnMethods(true);
}

void RWorldPort::declareOwnProperties() {
  for (const OwnProperty& p : WorldPortMembers::kProperties) addProperty<RWorldPort>(p.name, p.set, p.get);
}

void RWorldPort::declareGlobals() {
  // This list records what this port has declared, which can be fewer than globals() holds once
  // scripts add more. Its pointers are not owned, and forgetModule drops them before the globals
  // are freed.
  declaredGlobals_.clear();
  for (const auto& g : globals()) {
    addProperty(g->name().c_str(), g->setter(), g->getter());
    declaredGlobals_.push_back(g.get());
  }
}

void RWorldPort::declareOwnMethods(bool players) {
  if (players)
    for (const OwnMethod& m : WorldPortMembers::kPlayerListMethods) addMethod<RWorldPort>(m.name, m.body);
  else
    for (const OwnMethod& m : WorldPortMembers::kAddMethods) addMethod<RWorldPort>(m.name, m.body);
}

// These members are bound to this one record, so they have to be removed before it is freed.
// memberNames has to list the same three sources, or a member would be left behind.
void RWorldPort::declarePlayerMembers(PlayerRecord& player) {
  for (const PropertyList* list : {&player.computedProperties(), &player.persistentProperties()})
    for (const auto& p : *list) addProperty(p->name().c_str(), p->setter(), p->getter());
  for (const PlayerRecord::Method& m : PlayerRecord::kMethods) {
    VXMemberFunctor<PlayerRecord> body(&player, m.body);
    addMethod(m.name, &body);
  }
}

namespace {

// Returns copies, so the names stay usable while members are removed.
std::vector<std::string> memberNames(const PlayerRecord& player) {
  std::vector<std::string> names;
  for (const PropertyList* list : {&player.computedProperties(), &player.persistentProperties()})
    for (const auto& p : *list) names.push_back(p->name());
  for (const PlayerRecord::Method& m : PlayerRecord::kMethods) names.emplace_back(m.name);
  return names;
}

}  // namespace

void RWorldPort::removePlayerMembers(PlayerRecord& player) {
  // A name that occurs twice is removed and restored twice, which ends in the same state as once.
  for (const std::string& name : memberNames(player)) {
    removeMember(name.c_str());
    restoreOwnMember(name);
  }
}

void RWorldPort::forgetModule() {
  std::vector<std::string> names;
  if (PlayerRecord* player = activePlayer()) names = memberNames(*player);
  for (FunctorProperty* g : declaredGlobals_) names.push_back(g->name());
  // Emptied after the names are collected but before anything is restored. Otherwise
  // restoreOwnMember would declare the globals again just before clearModule frees them.
  declaredGlobals_.clear();
  for (const std::string& name : names) {
    removeMember(name.c_str());
    restoreOwnMember(name);
  }
}

// In the order of declaration at creation, so that the member a port had
// under that name comes back.
void RWorldPort::restoreOwnMember(const std::string& name) {
  // "born" is an event and appears in none of the tables, so it needs its own step.
  if (name == "born") addEvent("born");
  for (const OwnProperty& p : WorldPortMembers::kProperties)
    if (name == p.name) addProperty<RWorldPort>(p.name, p.set, p.get);
  // Searched from the back, so among globals of one name the one that declareGlobals declared last
  // comes back.
  for (auto g = declaredGlobals_.rbegin(); g != declaredGlobals_.rend(); ++g)
    if ((*g)->name() == name) {
      addProperty(name.c_str(), (*g)->setter(), (*g)->getter());
      break;
    }
  for (const OwnMethod& m : WorldPortMembers::kAddMethods)
    if (name == m.name) addMethod<RWorldPort>(m.name, m.body);
  for (const OwnMethod& m : WorldPortMembers::kPlayerListMethods)
    if (name == m.name) addMethod<RWorldPort>(m.name, m.body);
}

// Own properties.

int32_t RWorldPort::getIsDebugOn(VXWord out) { return vxPutInt(out, 0); }

int32_t RWorldPort::getPlayersName(VXWord out) {
  // A negative index reads player 0, as with "#index" in activatePlayer. An index past the end
  // leaves out untouched.
  PlayerRecord* player = playerAt(std::max(RArgList::nextInt(), 0));
  return player ? put(out, player->name()) : 1;
}

int32_t RWorldPort::getPlayersCount(VXWord out) { return vxPutInt(out, playerCount()); }

// Own methods.

int32_t RWorldPort::addGlobalIntProperty() {
  // The script gets 1 even for a refused name; the refusal goes only to host::reportProblem.
  addGlobal(makeProperty<IntProperty>("addGlobalIntProperty"));
  return 1;
}

int32_t RWorldPort::addGlobalStringProperty() {
  addGlobal(makeProperty<StringProperty>("addGlobalStringProperty"));
  return 1;
}

int32_t RWorldPort::addIntProperty() {
  // Adds a pattern for players, not a member of the port. It is passed to a player at the next
  // sign-in.
  addTemplate(makeProperty<IntProperty>("addIntProperty"));
  return 1;
}

int32_t RWorldPort::addStringProperty() {
  addTemplate(makeProperty<StringProperty>("addStringProperty"));
  return 1;
}

int32_t RWorldPort::activatePlayerMethod() {
  activatePlayer(RArgList::next());
  return 1;
}

int32_t RWorldPort::removePlayerMethod() {
  removePlayer(RArgList::next());
  return 1;
}
