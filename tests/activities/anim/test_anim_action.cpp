// "AnimAction": an animation resource played once (or as often as asked) on
// the stage, removed at its end or at a halt; resources that are missing
// or refused; the leaves' places in the registry.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/ActionRegistry.h"
#include "host/headless/headless.h"

namespace anim_test {
namespace {

class AnimActionTest : public AnimTest {
 protected:
  AnimAction* leaf(int32_t i = 0) {
    return dynamic_cast<AnimAction*>(static_cast<ActionGroup*>(object("q"))->childAt(i));
  }
  void queue(const std::string& args) {
    run(reporter("q") + "q=RQueue\nplay q add AnimAction " + args + "\nset q finished onq\nwait");
  }
  // The cels shown while the action runs, each once per change.
  std::vector<int32_t> celsUntilTheEnd(int32_t maxBeats) {
    std::vector<int32_t> cels;
    for (int32_t i = 0; i < maxBeats * 5 && leaf()->animation(); ++i) {
      const int32_t cel = leaf()->animation()->currentCel();
      if (cels.empty() || cels.back() != cel) cels.push_back(cel);
      passes(1, 25);
    }
    return cels;
  }
};

// At the registration point (30, 40) on layer 100, once, then gone; its
// completion deletes the animation it runs in.
TEST_F(AnimActionTest, PlaysOnceAtTheRegistrationPointAndGoes) {
  VXAnimation::useEmbeddedCoordinates = true;
  queue("9 100 0");
  group("q")->start();
  RAnimation* a = leaf()->animation();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x(), 30);
  EXPECT_EQ(a->y(), 40);
  EXPECT_EQ(a->z(), 100);
  EXPECT_EQ(a->isMovable(), 0);
  EXPECT_EQ(a->isTouchy(), 0);
  passes(2, 25);
  EXPECT_EQ(pixel(35, 44), 60);
  EXPECT_EQ(celsUntilTheEnd(10), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  EXPECT_EQ(leaf()->animation(), nullptr);
  EXPECT_EQ(leaf()->isActive(), 0);
  passes(2, 25);
  EXPECT_EQ(pixel(35, 44), 7);
}

TEST_F(AnimActionTest, PlaysTwiceWhereItIsPut) {
  VXAnimation::useEmbeddedCoordinates = true;
  queue("9 40 60 100 2");
  group("q")->start();
  ASSERT_NE(leaf()->animation(), nullptr);
  EXPECT_EQ(leaf()->animation()->x(), 40);
  EXPECT_EQ(leaf()->animation()->y(), 60);
  EXPECT_EQ(celsUntilTheEnd(20), (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(taken(), (Lines{"q finished"}));
}

// Repeat count 0 and a sequence that runs straight to its end (where the
// animation would hide without a word): it plays once and ends the action.
TEST_F(AnimActionTest, AnAnimationThatHidesAtItsEndEndsTheAction) {
  queue("10 40 60 100 0");
  group("q")->start();
  EXPECT_EQ(celsUntilTheEnd(10), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  EXPECT_EQ(leaf()->animation(), nullptr);
}

TEST_F(AnimActionTest, AHaltRemovesItAtOnceAndSaysNothing) {
  queue("10 40 60 100 -1");
  group("q")->start();
  beats(3);
  const uint8_t shown = pixel(45, 64);
  EXPECT_TRUE(shown >= 70 && shown <= 72) << int(shown);
  ASSERT_NE(leaf()->animation(), nullptr);
  group("q")->halt();
  EXPECT_EQ(leaf()->animation(), nullptr);
  passes(2, 25);
  EXPECT_EQ(pixel(45, 64), 7);
  beats(4);
  EXPECT_TRUE(taken().empty());
}

// Made under the mouse, the animation is untouchable at once: what lies
// under the pointer is hovered again (and shows its cursor).
TEST_F(AnimActionTest, WhatLiesUnderThePointerKeepsTheHover) {
  run(reporter("q") + "u=VXAnimation 40 60 10\nq=RQueue\nplay q add AnimAction 10 40 60 0 -1\nwait");
  host::headless::mouseMove(29, 49);  // stage (45, 65)
  passes(3, 30);
  ASSERT_EQ(VXTrinketWindow::hoveredTrinket, object("u"));
  group("q")->start();
  ASSERT_NE(leaf()->animation(), nullptr);
  EXPECT_EQ(VXTrinketWindow::hoveredTrinket, object("u"));
}

// Paused with the group, the animation stands still.
TEST_F(AnimActionTest, PauseSuspendsTheAnimation) {
  queue("10 40 60 100 -1");
  group("q")->start();
  beats(1);
  group("q")->pause();
  const int32_t cel = leaf()->animation()->currentCel();
  beats(4);
  EXPECT_EQ(leaf()->animation()->currentCel(), cel);
  group("q")->resume();
  beats(2);
  EXPECT_NE(leaf()->animation()->currentCel(), cel);
}

// A missing or refused resource shows nothing and keeps the action running
// until a halt; id 0 or no resolver completes at once.
TEST_F(AnimActionTest, MissingResources) {
  for (const char* id : {"99", "11"}) {
    fresh();
    queue(std::string(id) + " 100 0");
    group("q")->start();
    EXPECT_EQ(leaf()->animation(), nullptr) << id;
    beats(4);
    EXPECT_EQ(group("q")->isActive(), 1) << id;
    EXPECT_TRUE(taken().empty()) << id;
    group("q")->halt();
    EXPECT_EQ(group("q")->isActive(), 0) << id;
  }
  fresh();
  queue("0 100 0");
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  AnimAction::setResolver(nullptr);
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
}

// Fewer than three arguments make none; the interruptible argument follows
// the repeat count in both forms.
TEST_F(AnimActionTest, TheFactoryForms) {
  run("q=RQueue 1 1\nplay q add AnimAction 9 100\nplay q add AnimAction 9 100 0 0\n"
      "play q add AnimAction 9 40 60 100 2 0\nplay q add AnimAction 9 40 60 100 2\nwait");
  auto* q = static_cast<ActionGroup*>(object("q"));
  ASSERT_EQ(q->childCount(), 3);
  EXPECT_EQ(q->childAt(0)->isInterruptible(), 0);
  EXPECT_EQ(q->childAt(1)->isInterruptible(), 0);
  EXPECT_EQ(q->childAt(2)->isInterruptible(), 1);
}

// The leaves fill their places in the registry's order.
TEST_F(AnimActionTest, TheRegistryMakesTheLeavesInTheirPlaces) {
  auto indexOf = [](const char* name) {
    for (int32_t i = 0; i < ActionRegistry::count(); ++i)
      if (std::string(ActionRegistry::nameAt(i)) == name) return i;
    return -1;
  };
  EXPECT_EQ(indexOf("AnimAction"), 0);
  EXPECT_EQ(indexOf("PlayAnimAction"), 1);
  const int32_t x = indexOf("MoveXAction");
  EXPECT_EQ(indexOf("IWS2MapAction"), x - 1);
  EXPECT_EQ(indexOf("MoveYAction"), x + 1);
  EXPECT_EQ(indexOf("MoveXYAction"), x + 2);
  EXPECT_EQ(indexOf("MovieAction"), x + 3);
  for (const char* name : {"AnimAction", "MoveXAction", "MoveYAction", "MoveXYAction"})
    EXPECT_TRUE(ActionRegistry::hasFactory(name)) << name;
  // Forgotten at shutdown, they come back with the next registration.
  ActionRegistry::clear();
  registerLeafActions();
  EXPECT_EQ(indexOf("AnimAction"), 0);
  EXPECT_TRUE(ActionRegistry::hasFactory("MoveXYAction"));
}

}  // namespace
}  // namespace anim_test
