// The composite display object's members, each set and read from a script.
#include <gtest/gtest.h>

#include "engine/script/memory_script.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/script/member_table.h"
#include "engine/transition/VXMultiTrinket.h"
#include "transition_fixture.h"

using namespace transition_test;

namespace {

// Turns a table of script rows into one script, runs it on the headless stage and compares what
// the script said with what the rows expect. The composite is then looked up by its script name,
// so its C++ state can be checked against the same rows. All rows act on one composite and one
// child in table order, so a row's expected text can depend on the rows before it.
class MultiMembersTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    VXSymbolTable::global().init();
  }
  void TearDown() override {
    // The script stops before the names it uses are cleared, and both happen while the stage still
    // exists, because the base TearDown deletes it.
    scriptRun.stop();
    VXSymbolTable::global().clear();
    StageTest::TearDown();
  }
  void run(const std::string& text) {
    ASSERT_TRUE(scriptRun.start(text));
    pass(300);
  }
  MemoryScript scriptRun;
  // Must stay below scriptRun: members are initialised in declaration order, and this reference
  // binds to a part of it.
  std::vector<std::string>& lines = scriptRun.lines;
};

// Over one 20 x 20 child that the script adds, moves with the composite and
// gives back to the stage.
TEST_F(MultiMembersTest, EveryMemberFromAScript) {
  using namespace membertable;
  auto* kid = new Box(stage, VXRect(300, 300, 320, 320), 22);
  ASSERT_GE(VXSymbolTable::global().setObjectNamed("kid", kid), 0);
  // The shared rows for x, y, place and offset are taken out and written anew, since their values
  // follow from this order: place puts the composite at 50 60, and offset 5 -10 then gives 55 50.
  const std::vector<Row> rows = joined(
      {{"addTrinket", kMemberMethod, kNone, "play $ addTrinket \"kid\" 2 3\nget $ x px\nget $ y py\nsay px py", "300 300"}},
      joined(without(trinketRows("20", "20"), {"x", "y", "place", "offset"}), {
          {"x", kMemberProperty, kReadWrite, "set $ x 100\nget $ x v\nsay v", "100"},
          {"y", kMemberProperty, kReadWrite, "set $ y 110\nget $ y v\nsay v", "110"},
          {"place", kMemberMethod, kNone, "play $ place 50 60\nget $ x px\nget $ y py\nsay px py", "50 60"},
          {"offset", kMemberMethod, kNone, "play $ offset 5 -10\nget $ x px\nget $ y py\nsay px py", "55 50"},
          {"isCorralled", kMemberProperty, kReadWrite, "set $ isCorralled 0\nget $ isCorralled v\nsay v\nset $ isCorralled 1", "0"},
          {"tracking", kMemberProperty, kReadWrite, "set $ tracking 1\nget $ tracking v\nsay v\nset $ tracking 0", "1"},
          {"userData", kMemberProperty, kReadWrite, "set $ userData note\nget $ userData v\nsay v", "note"},
          {"removeTrinkets", kMemberMethod, kNone, "play $ removeTrinkets 3", ""},
          {"startTracking", kMemberEvent, kNone, "set $ startTracking onstartTracking", ""},
          {"endTracking", kMemberEvent, kNone, "set $ endTracking onendTracking", ""},
      }));
  run("m=VXMultiTrinket\n" + scriptOf("m", rows));
  auto* m = dynamic_cast<VXMultiTrinket*>(VXSymbolTable::global().objectNamed("m", false));
  ASSERT_NE(m, nullptr);
  expectRecords(m, rows);
  EXPECT_EQ(lines, linesOf(rows));
  // The child moved with the composite and went back to the stage.
  EXPECT_EQ(kid->bounds(), VXRect(55, 50, 75, 70));
  EXPECT_EQ(m->childCount(), 0);
  EXPECT_TRUE(stage->displayList().contains(kid));
  fireEvents(m, rows, [&] { pass(2); }, lines);
}

}  // namespace
