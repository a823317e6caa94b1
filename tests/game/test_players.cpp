// The world port's members and the player list: signing in by name and by
// index, removing, globals and templates, ports that exist while the active
// player changes, and names the data file could not hold.
#include <gtest/gtest.h>

#include "players_fixture.h"

namespace {

// One expected or actual member. The readOnly flag has meaning for properties alone; methods and
// events carry false.
struct MemberRow {
  std::string name;
  int32_t kind;
  bool readOnly;
};

// Walks the port's member list from its first node, so the rows come out in declaration order. A
// property counts as read-only when its functorA is null.
std::vector<MemberRow> membersOf(const Port& port) {
  std::vector<MemberRow> rows;
  for (auto* n = port->members().firstNode(); n; n = n->next)
    rows.push_back({n->item->name(), n->item->kind(), n->item->kind() == kMemberProperty && !n->item->functorA()});
  return rows;
}

constexpr int32_t P = kMemberProperty, M = kMemberMethod, E = kMemberEvent;

// What a port declares first, whether or not a player is active. The order matters, since rows are
// compared position by position.
const std::vector<MemberRow> kPortHead = {
    {"born", E, false},
    {"isDebugOn", P, true},
    {"playersName", P, true},
    {"playersCount", P, true},
    {"wsAutoLevelingA", P, false},
    {"wsAutoLevelingB", P, false},
    {"wsAutoLevelingX", P, false},
    {"wsAutoLevelingY", P, false},
    {"informResolutionWarning", P, false},
    {"informColorsWarning", P, false},
    {"informWinGWarning", P, false},
    {"informDirectDrawSwitchFailedWarning", P, false},
    {"informDirectDrawVersionWarning", P, false},
    {"informDirectDrawNotFoundWarning", P, false},
    {"inGame", P, false},
    {"addGlobalIntProperty", M, false},
    {"addGlobalStringProperty", M, false},
    {"addIntProperty", M, false},
    {"addStringProperty", M, false},
};

// What an active player adds to a port: 25 properties, then six methods. Adding or removing a
// property here also moves the place where the member-order test inserts its template. The
// backpack count is read-only because it changes through the add and remove methods.
const std::vector<MemberRow> kPlayerMembers = {
    {"currentLocation", P, false},
    {"backpackItemCount", P, true},
    {"isAutoLevelingEnabled", P, false},
    {"currentDataset", P, false},
    {"currentLevel", P, false},
    {"levelColor", P, false},
    {"visitedCount", P, false},
    {"wsCurrentLevelEntryCount", P, false},
    {"wsTotalCorrectGuessCount", P, false},
    {"wsTotalGuessCount", P, false},
    {"playerName", P, false},
    {"seenChooseActivity", P, false},
    {"seenProgressLevels", P, false},
    {"seenTollbeckInGame", P, false},
    {"seenTollbeckInPractice", P, false},
    {"isBackgroundMusicOff", P, false},
    {"beenLeveled", P, false},
    {"areBackgroundAnimationsOff", P, false},
    {"IBASolved", P, false},
    {"IMASolved", P, false},
    {"VBASolved", P, false},
    {"VMASolved", P, false},
    {"WBASolved", P, false},
    {"WMASolved", P, false},
    {"seenMap", P, false},
    {"autoLevel", M, false},
    {"correctGuess", M, false},
    {"incorrectGuess", M, false},
    {"newGame", M, false},
    {"backpackAddItem", M, false},
    {"backpackRemoveItem", M, false},
};

// Kept apart from the head because its place varies: a player's members come before these two on a
// port made while the player is active, and after them on an older port.
const std::vector<MemberRow> kPlayerListMethods = {{"activatePlayer", M, false}, {"removePlayer", M, false}};

// Takes pointers so that the tables are not copied into the initializer list; the order of the
// arguments is the expected order of the members.
std::vector<MemberRow> joined(std::initializer_list<const std::vector<MemberRow>*> parts) {
  std::vector<MemberRow> out;
  for (const auto* p : parts) out.insert(out.end(), p->begin(), p->end());
  return out;
}

// The size check must stop the function, because the loop indexes the actual rows by the expected
// count. It leaves just this helper, and the calling test goes on.
void expectMembers(const Port& port, const std::vector<MemberRow>& expected, const char* what) {
  std::vector<MemberRow> actual = membersOf(port);
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].name, expected[i].name) << what << " #" << i;
    EXPECT_EQ(actual[i].kind, expected[i].kind) << what << " " << expected[i].name;
    EXPECT_EQ(actual[i].readOnly, expected[i].readOnly) << what << " " << expected[i].name;
  }
}

TEST_F(PlayersTest, EveryMemberIsDeclaredInItsOrderWithItsKind) {
  start();
  Port idle = makePort();
  expectMembers(idle, joined({&kPortHead, &kPlayerListMethods}), "no active player");
  // The template is added before Ana signs in, because a player receives template properties on
  // activation.
  call(idle, "addIntProperty", {"score"});
  call(idle, "activatePlayer", {"Ana"});
  std::vector<MemberRow> withTemplate = kPlayerMembers;
  // Position 25 is just past the built-in properties, so a template property is expected between
  // seenMap and autoLevel.
  withTemplate.insert(withTemplate.begin() + 25, {"score", P, false});
  // A port made now declares the player's members before the two player-list methods.
  Port fresh = makePort();
  expectMembers(fresh, joined({&kPortHead, &withTemplate, &kPlayerListMethods}), "a player active");
  // An older port gets them at the end.
  expectMembers(idle, joined({&kPortHead, &kPlayerListMethods, &withTemplate}), "signed in on the port");
}

TEST_F(PlayersTest, AFreshStartHasNoPlayersAndMakesOneAtTheHub) {
  start();
  Port port = makePort();
  EXPECT_EQ(get(port, "playersCount"), "0");
  EXPECT_EQ(get(port, "isDebugOn"), "0");
  // The text that get returns for a name the port does not have at the moment, as distinct from an
  // empty value.
  EXPECT_EQ(get(port, "playerName"), "<no member>");
  call(port, "activatePlayer", {"Ana"});
  EXPECT_EQ(get(port, "playersCount"), "1");
  EXPECT_EQ(get(port, "playerName"), "Ana");
  EXPECT_EQ(get(port, "currentLocation"), "HUB");
  for (const char* code : {"IBA", "IWS1", "IWS2", "WBA", "WWS1", "WWS2", "VBA", "IMA", "WMA", "VMA"}) {
    EXPECT_EQ(get(port, "isAutoLevelingEnabled", {code}), "1") << code;
    EXPECT_EQ(get(port, "currentLevel", {code}), "1") << code;
  }
}

// A "#" with an index signs in by position from 0, and a negative or absent number counts as 0. An
// index past the end is taken as a name: with three players "#3" makes a new player called "#3".
TEST_F(PlayersTest, SigningInByNameAndByIndex) {
  qvtools::DatBuilder three;
  three.player("Ana").player("Ben").player("2");
  startWith(&three);
  Port port = makePort();
  struct Case {
    const char* arg;
    const char* active;
    int32_t players;
  } cases[] = {
      {"Ben", "Ben", 3},    {"#0", "Ana", 3}, {"#-4", "Ana", 3}, {"#1", "Ben", 3},
      {"#2", "2", 3},       {"#3", "#3", 4},  {"ben", "ben", 5}, {"#", "Ana", 5},
      {"#7", "#7", 6},      {"#7", "#7", 6},  // the name of the active player: nothing happens
  };
  // The list carries over from row to row, so the counts depend on the order: "#7" makes the sixth
  // player the first time and changes nothing the second.
  for (const Case& c : cases) {
    call(port, "activatePlayer", {c.arg});
    EXPECT_EQ(get(port, "playerName"), c.active) << c.arg;
    EXPECT_EQ(get(port, "playersCount"), std::to_string(c.players)) << c.arg;
  }
  EXPECT_EQ(get(port, "playersName"), "Ana");
  EXPECT_EQ(get(port, "playersName", {"-1"}), "Ana");
  EXPECT_EQ(get(port, "playersName", {"4"}), "ben");
  // Six players have the indexes 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(get(port, "playersName", {"6"}), "");
}

// Removal looks for a player of that exact name first and reads plain digits as a position from 0
// only when there is none.
TEST_F(PlayersTest, RemovingByNameOrByDigits) {
  qvtools::DatBuilder file;
  file.player("Ana").player("Ben").player("Cai").player("Dan");
  startWith(&file);
  Port port = makePort();
  call(port, "removePlayer", {"2"});  // no player is named 2: the third goes
  EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Ben", "Dan"}));
  // With three players left, index 3 is past the end, so the text itself becomes the name.
  call(port, "activatePlayer", {"#3"});  // a new player named "#3"
  call(port, "activatePlayer", {"1"});   // and one named "1"
  call(port, "removePlayer", {"1"});     // a player of that name goes, not the second
  EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Ben", "Dan", "#3"}));
  EXPECT_EQ(get(port, "playerName"), "<no member>");  // it was the active one
  // None of these removes anyone: 9 is past the end, "#0" is not an index form here although
  // signing in accepts it, and the other two match no name.
  for (const char* arg : {"9", "#0", "x", ""}) call(port, "removePlayer", {arg});
  EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Ben", "Dan", "#3"}));
}

TEST_F(PlayersTest, PortsMadeEarlierFollowTheActivePlayer) {
  start();
  // Both ports are made before anyone signs in, so the player's members have to reach them
  // afterwards.
  Port a = makePort(), b = makePort();
  call(a, "activatePlayer", {"Ana"});
  EXPECT_EQ(get(b, "playerName"), "Ana");
  set(b, "playerName", "Anna");
  EXPECT_EQ(get(a, "playerName"), "Anna");
  call(b, "activatePlayer", {"Ben"});
  set(a, "seenMap", "1");
  EXPECT_EQ(get(b, "seenMap"), "1");
  call(a, "correctGuess", {"IWS1"});
  EXPECT_EQ(get(b, "wsTotalGuessCount", {"IWS1"}), "1");
  // The active player removed through A: B loses its members too and stays usable.
  call(a, "removePlayer", {"Ben"});
  for (const Port* p : {&a, &b}) {
    EXPECT_EQ(get(*p, "playerName"), "<no member>");
    // A false result means that the port no longer has the method; the call must fail quietly and
    // not reach the removed player.
    EXPECT_FALSE(call(*p, "correctGuess", {"IWS1"}));
    EXPECT_EQ(get(*p, "playersCount"), "1");
  }
  call(b, "activatePlayer", {"#0"});
  // Index 0 is the first player, under the name that was set through the other port.
  EXPECT_EQ(get(a, "playerName"), "Anna");
  // After shutdown no port reaches freed properties.
  RWorldPort::shutDown();
  EXPECT_EQ(get(a, "playerName"), "<no member>");
  EXPECT_EQ(get(b, "informColorsWarning"), "<no member>");
  // The count is the port's own member and so still answers, whereas the player's members and the
  // globals are gone.
  EXPECT_EQ(get(b, "playersCount"), "0");
}

TEST_F(PlayersTest, ProgressSurvivesAPlayerSwitch) {
  start();
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  answer(port, "IWS1", "CCC");
  set(port, "seenMap", "1");
  // Ana's answers and seenMap exist in memory alone at this point, so the switch itself has to
  // keep them.
  call(port, "activatePlayer", {"Ben"});  // before any save
  call(port, "activatePlayer", {"Ana"});
  EXPECT_EQ(get(port, "wsTotalGuessCount", {"IWS1"}), "3");
  EXPECT_EQ(get(port, "seenMap"), "1");
  // "#0" on the active player signs it in again and keeps what it changed.
  call(port, "backpackAddItem", {"2"});
  call(port, "activatePlayer", {"#0"});
  EXPECT_EQ(get(port, "backpackItemCount", {"2"}), "1");
  // Written before the restart, so that both players can come back from the file in their old
  // order.
  RWorldPort::writeDataFile();
  restart();
  EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Ben"}));
}

TEST_F(PlayersTest, GlobalsAndTemplatesReachLaterPortsAndLaterActivations) {
  start();
  Port first = makePort();
  call(first, "addGlobalIntProperty", {"volume"});
  // A global added now is declared on ports made later, not on one that exists already, not even
  // the port that added it.
  EXPECT_EQ(get(first, "volume"), "<no member>");
  Port second = makePort();
  EXPECT_EQ(get(second, "volume"), "0");
  set(second, "volume", "7");
  // Reads the stored value without a port, which shows that the write went through to the shared
  // global.
  std::string v;
  RWorldPort::getGlobalValue("volume", v);
  EXPECT_EQ(v, "7");
  call(first, "activatePlayer", {"Ana"});
  call(first, "addStringProperty", {"pet"});
  EXPECT_EQ(get(first, "pet"), "<no member>");
  // A template reaches the player at the next activation. The index form is needed, because giving
  // the active player's own name does nothing.
  call(first, "activatePlayer", {"#0"});
  EXPECT_EQ(get(first, "pet"), "");
  set(first, "pet", "gull");
  // Unlike a global, a player's property also reaches ports made before it, so the second port
  // sees the value set on the first.
  EXPECT_EQ(get(second, "pet"), "gull");
}

TEST_F(PlayersTest, LevellingPropertiesTakeAnActivityCode) {
  start();
  Port port = makePort();
  EXPECT_EQ(get(port, "wsAutoLevelingA", {"IWS1"}), "5");
  EXPECT_EQ(get(port, "wsAutoLevelingB", {"VBA"}), "6");
  EXPECT_EQ(get(port, "wsAutoLevelingX", {"IBA"}), "4");
  EXPECT_EQ(get(port, "wsAutoLevelingY", {"WWS2"}), "10");
  // Codes without levelling values read as empty and drop the write. Codes are case-sensitive, and
  // the check after the loop confirms that "iws1" did not change IWS1.
  for (const char* code : {"HUB", "IMA", "", "iws1"}) {
    set(port, "wsAutoLevelingA", {code}, "2");
    EXPECT_EQ(get(port, "wsAutoLevelingA", {code}), "") << code;
  }
  EXPECT_EQ(get(port, "wsAutoLevelingA", {"IWS1"}), "5");
  set(port, "wsAutoLevelingY", {"IWS1"}, "12");
  EXPECT_EQ(get(makePort(), "wsAutoLevelingY", {"IWS1"}), "12");  // one table for every port
  restart();
  // The port made before the restart goes on working and shows the starting value again.
  EXPECT_EQ(get(port, "wsAutoLevelingY", {"IWS1"}), "10");  // not saved
}

TEST_F(PlayersTest, AddMethodsRefuseNamesTheFileCannotHold) {
  start();
  Port port = makePort();
  // One character more than the longest name accepted; the last add of this test tries the 1023
  // that just fit.
  std::string longName(1024, 'n');
  testing::internal::CaptureStderr();
  for (const char* method : {"addIntProperty", "addStringProperty", "addGlobalIntProperty", "addGlobalStringProperty"})
    for (const std::string& name : {std::string("GLOBAL_END"), std::string("PLAYER_END"), std::string("a\nb"),
                                    longName})
      call(port, method, {name});
  std::string said = testing::internal::GetCapturedStderr();
  // Four methods times four names, with one line for each refusal. The line break inside a name is
  // printed as "?", since otherwise it would add lines to this count.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 16) << said;
  // Both end markers are refused by each method, so a player property cannot be called GLOBAL_END
  // either.
  EXPECT_NE(said.find("addIntProperty: no property named \"GLOBAL_END\" was added"), std::string::npos) << said;
  EXPECT_NE(said.find("\"a?b\""), std::string::npos) << said;
  EXPECT_TRUE(RWorldPort::templates().empty());
  // The seven globals present from the start; the eight refused global adds left no trace.
  EXPECT_EQ(RWorldPort::globals().size(), 7u);
  call(port, "addIntProperty", {std::string(1023, 'n')});  // the longest line there is
  EXPECT_EQ(RWorldPort::templates().size(), 1u);
}

// Two templates take the names of a read-only port property and of a global. While Ana is active
// hers answer, and once she is removed the earlier ones must be found again under the same names.
TEST_F(PlayersTest, APlayerMemberNamedLikeAPortMemberGivesItBack) {
  start();
  Port port = makePort();
  call(port, "addIntProperty", {"playersCount"});
  call(port, "addIntProperty", {"informColorsWarning"});
  call(port, "activatePlayer", {"Ana"});
  set(port, "playersCount", "5");
  EXPECT_EQ(get(port, "playersCount"), "5");  // the player's, declared later
  call(port, "removePlayer", {"Ana"});
  // The port's own count again: it gives 0 players, not the 5 stored in Ana's property.
  EXPECT_EQ(get(port, "playersCount"), "0");
  // The value 1 is the global's; a newly added int property would read 0.
  EXPECT_EQ(get(port, "informColorsWarning"), "1");
  // The port must still find its methods after members were withdrawn, and Ben receives the same
  // two templates.
  EXPECT_TRUE(call(port, "activatePlayer", {"Ben"}));
}

}  // namespace
