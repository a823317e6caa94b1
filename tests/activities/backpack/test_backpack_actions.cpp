// The backpack's leaf actions in groups made by scripts: their factories,
// completion inside start or at the animation's end, halts during and
// before a run, and halts of groups that started them already (which must
// not perform them again).
#include <gtest/gtest.h>

#include "backpack_fixture.h"
#include "game/actions/Action.h"
#include "game/actions/ActionRegistry.h"

namespace backpack_test {
namespace {

class BackpackActions : public BackpackTest {
 protected:
  void SetUp() override {
    BackpackTest::SetUp();
    registerLeafActions();
  }
  void TearDown() override {
    BackpackTest::TearDown();
    ActionRegistry::clear();
  }
  // The backpack b, the events of b, and the group g's "finished".
  std::string scene(const char* group, const std::string& adds) {
    return std::string("b=RBackPack\n") + sayEvents() + "procedure g_done\n[\nsay g.finished\n]\ng=" + group +
           "\nset g finished g_done\n" + adds;
  }
  Action* group(const char* name) { return dynamic_cast<Action*>(object(name)); }
  std::string count(const char* group) { return object(group) ? object(group)->getProperty("actionCount").value_or("") : ""; }
};

TEST_F(BackpackActions, TheFactoriesReadTheirArguments) {
  struct Case {
    const char* add;
    const char* count;
  };
  const Case cases[] = {
      {"BackPackOpenAction \"b\" 10 20 30 2", "1"}, {"BackPackOpenAction \"b\" 10 20 30", "0"},
      {"BackPackOpenAction \"n\" 10 20 30 2", "0"}, {"BackPackOpenAction \"nothing\" 10 20 30 2", "0"},
      {"BackPackCloseAction \"b\"", "1"},           {"BackPackCloseAction \"n\"", "0"},
      {"BackPackAddItemAction \"b\" 1 1 0", "1"},   {"BackPackAddItemAction \"b\" 1 1", "0"},
  };
  for (const Case& c : cases) {
    table().clear();
    run(scene("RQueue", std::string("n=RQueue\nplay g add ") + c.add + "\n"));
    EXPECT_EQ(count("g"), c.count) << c.add;
  }
  // A given interruptible argument overrides the group's.
  table().clear();
  run(scene("RCompositeAction", "play g add BackPackOpenAction \"b\" 10 20 30 2 0\nget g isInterruptible v\nsay v\n"));
  EXPECT_EQ(lines, Lines{"0"});
}

TEST_F(BackpackActions, AnOpenOnAnOpenBackpackFinishesInsideStart) {
  run(scene("RQueue", "play b open 10 20 30 1\nplay g add BackPackOpenAction \"b\" 10 20 30 3\n"));
  settle();
  lines.clear();
  group("g")->start();
  passes(2);
  EXPECT_EQ(lines, Lines{"g.finished"});  // the continuation, not "opened"
  EXPECT_EQ(backpack()->level(), 3);
}

TEST_F(BackpackActions, AnAnimatedAddFinishesAtTheEndOfItsAnimation) {
  give(1, 1);
  run(scene("RQueue", "play b open 10 20 30 1\nplay g add BackPackAddItemAction \"b\" 1 1 0\n"
                      "h=RQueue\nset h finished h_done\nprocedure h_done\n[\nsay h.finished\n]\n"
                      "play h add BackPackAddItemAction \"b\" 1 1 1\n"));
  settle();
  lines.clear();
  group("g")->start();
  passes(2);
  EXPECT_EQ(lines, Lines{"g.finished"});
  group("h")->start();
  passes(2);
  EXPECT_EQ(lines, Lines{"g.finished"});
  EXPECT_TRUE(backpack()->animating());
  settle();
  EXPECT_EQ(lines, (Lines{"g.finished", "h.finished"}));
  EXPECT_EQ(backpack()->count(1), 3);
  EXPECT_EQ(saved(1), 3);
}

TEST_F(BackpackActions, PausingTheGroupSuspendsTheAnimation) {
  run(scene("RQueue", "play g add BackPackOpenAction \"b\" 10 20 30 1\nplay g start\nplay g pause\n"));
  settle();
  EXPECT_EQ(lines, Lines{});
  EXPECT_TRUE(backpack()->animating());
  group("g")->resume();
  settle();
  EXPECT_EQ(lines, Lines{"g.finished"});
}

TEST_F(BackpackActions, HaltingAQueueBeforeItsAddAddsAtOnce) {
  run(scene("RQueue", "play g add DelayAction 5000\nplay g add BackPackAddItemAction \"b\" 1 1 1\n"
                      "play b open 10 20 30 1\n"));
  settle();
  sounds.clear();
  lines.clear();
  group("g")->start();
  group("g")->halt();
  passes(2);
  EXPECT_EQ(backpack()->count(1), 1);
  EXPECT_EQ(saved(1), 1);
  EXPECT_EQ(sounds, Lines{});  // without animation
  EXPECT_FALSE(backpack()->animating());
  EXPECT_EQ(lines, Lines{});
}

TEST_F(BackpackActions, AHaltAfterTheGroupRanAChildDoesNotPerformItAgain) {
  // The add completed inside the composite's start; the halt leaves the count one higher, not two.
  run(scene("RCompositeAction",
            "play g add BackPackAddItemAction \"b\" 1 1 0\nplay g add DelayAction 5000\nplay g start\nplay g halt\n"));
  EXPECT_EQ(backpack()->count(1), 1);
  EXPECT_EQ(saved(1), 1);
  // An open that finished, a close by the script, then the group's halt: it stays closed.
  table().clear();
  run(scene("RCompositeAction", "play g add BackPackOpenAction \"b\" 10 20 30 1\nplay g add DelayAction 5000\nplay g start\n"));
  settle();
  backpack()->close(nullptr);
  settle();
  ASSERT_EQ(backpack()->level(), 0);
  group("g")->halt();
  EXPECT_EQ(backpack()->level(), 0);
  // Halted before it ever started, it does perform: the backpack opens at once.
  table().clear();
  lines.clear();
  run(scene("RCompositeAction", "play g add BackPackOpenAction \"b\" 10 20 30 2\nplay g halt\n"));
  EXPECT_EQ(backpack()->level(), 2);
  EXPECT_FALSE(backpack()->animating());
  EXPECT_EQ(lines, Lines{});  // neither "opened" nor a finish
}

TEST_F(BackpackActions, AHaltDuringTheAnimationCompletesItWithoutFinishing) {
  run(scene("RQueue", "play g add BackPackCloseAction \"b\"\nplay b open 10 20 30 1\n"));
  settle();
  lines.clear();
  group("g")->start();
  group("g")->halt();
  EXPECT_EQ(backpack()->level(), 0);
  EXPECT_FALSE(backpack()->animating());
  settle();
  EXPECT_EQ(lines, Lines{});
}

}  // namespace
}  // namespace backpack_test
