// The global command registry: registration order, replacement, exact-name
// lookup, arguments through RArgList and results in RESULT.
#include <gtest/gtest.h>

#include "engine/object/RArgList.h"
#include "engine/script/VXRandom.h"
#include "engine/script/VXScriptCommand.h"
#include "host/random.h"
#include "table_fixture.h"

namespace {

// Each recordArgs call empties this first, so it holds the last call alone. It is global and
// outlives a test, so a check that no handler ran must clear it beforehand.
std::vector<std::string> gSeen;

int32_t recordArgs(VXWord tag) {
  gSeen.clear();
  gSeen.push_back(std::to_string(tag));
  // An empty string marks the end of the arguments, so an empty argument would also end the record
  // early. Tag 1 with {"a", "b"} gives "1", "a", "b".
  for (std::string a = RArgList::next(); !a.empty(); a = RArgList::next()) gSeen.push_back(a);
  return 1;
}

int32_t returnSeven(VXWord) {
  VXScriptCommand::setResultInt(7);
  return 1;
}

class Commands : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The registry is global, and names() is compared with a complete list, so a command left by
    // another test would break it. It is emptied before and after each test.
    VXScriptCommand::clearRegistry();
  }
  void TearDown() override {
    VXScriptCommand::clearRegistry();
    TableTest::TearDown();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const char* n = VXScriptCommand::firstCommand(); n; n = VXScriptCommand::nextCommand()) out.push_back(n);
    return out;
  }
};

TEST_F(Commands, RegistrationOrderAndReplacement) {
  VXStaticFunctor one(recordArgs, 1), two(recordArgs, 2);
  VXScriptCommand::registerCommand("PlaySound", &one);
  VXScriptCommand::registerCommand("SubstituteFont", &one);
  // The second registration removes the old entry and appends the new one: "PlaySound" moves
  // behind "SubstituteFont", and tag 2 shows which handler runs.
  VXScriptCommand::registerCommand("PlaySound", &two);
  EXPECT_EQ(names(), (std::vector<std::string>{"SubstituteFont", "PlaySound"}));
  EXPECT_TRUE(VXScriptCommand::call("PlaySound", {}));
  EXPECT_EQ(gSeen, std::vector<std::string>{"2"});
}

TEST_F(Commands, LookupIsExact) {
  VXStaticFunctor one(recordArgs, 1);
  VXScriptCommand::registerCommand("PlaySound", &one);
  EXPECT_NE(VXScriptCommand::findCommand("PlaySound"), nullptr);
  EXPECT_EQ(VXScriptCommand::findCommand("playsound"), nullptr);
  gSeen.clear();
  EXPECT_FALSE(VXScriptCommand::call("PLAYSOUND", {"x"}));
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(Commands, ArgumentsAndIterationHandler) {
  VXStaticFunctor one(recordArgs, 1);
  VXScriptCommand::registerCommand("Cmd", &one);
  VXScriptCommand::registerCommand("Empty", nullptr);
  EXPECT_TRUE(VXScriptCommand::call("Cmd", {"a", "b"}));
  EXPECT_EQ(gSeen, (std::vector<std::string>{"1", "a", "b"}));
  EXPECT_TRUE(VXScriptCommand::call("Empty", {"a"}));  // no handler: nothing happens
  // firstCommand and nextCommand move one shared cursor, and currentCommandHandler reads the
  // command under it: first "Cmd" with its functor, then "Empty" with null.
  VXScriptCommand::firstCommand();
  EXPECT_NE(VXScriptCommand::currentCommandHandler(), nullptr);
  VXScriptCommand::nextCommand();
  EXPECT_EQ(VXScriptCommand::currentCommandHandler(), nullptr);
}

TEST_F(Commands, ResultSetters) {
  VXStaticFunctor seven(returnSeven);
  VXScriptCommand::registerCommand("Seven", &seven);
  VXScriptCommand::call("Seven", {});
  VXScriptValue* result = table().at(kEntryResult);
  EXPECT_EQ(result->type(), kTypeInteger);
  EXPECT_EQ(result->textOf(), "7");
  // A whole double prints without a fraction, 5.0 as "5", while 2.25 keeps its digits.
  VXScriptCommand::setResultDouble(5.0);
  EXPECT_EQ(result->textOf(), "5");
  VXScriptCommand::setResultDouble(2.25);
  EXPECT_EQ(result->textOf(), "2.25");
  VXScriptCommand::setResultText("done");
  EXPECT_EQ(result->textOf(), "done");
  EXPECT_EQ(result->type(), kTypeText);
  table().clear();
  VXScriptCommand::setResultInt(1);  // no table: nothing, no crash
}

TEST(Random, SeedFromTheHostIsFixedForHeadlessRuns) {
  host::setFixedRandomSeed(99);
  EXPECT_EQ(host::randomSeed(), 99u);
  host::clearFixedRandomSeed();
  // With the fixed seed cleared, the host must still give the same seed twice, or the two first
  // draws would differ.
  VXRandom::seed(host::randomSeed());
  uint32_t a = VXRandom::next();
  VXRandom::seed(host::randomSeed());
  EXPECT_EQ(VXRandom::next(), a);
  for (int i = 0; i < 100; ++i) {
    int32_t d = VXRandom::below(10);
    EXPECT_TRUE(d >= 0 && d < 10);
  }
  // No number lies in an empty range; the result is then 0.
  EXPECT_EQ(VXRandom::below(0), 0);
}

}  // namespace
