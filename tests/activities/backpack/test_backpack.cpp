// The backpack from scripts on the headless stage, for Ann holding items:
// opening with its animation and sound, what each level shows, the
// operations that complete at once, the counts' limits, the animated add,
// an item carried out and dropped, the page tabs, the close hot spot, and
// the script members.
#include <gtest/gtest.h>

#include <functional>

#include "backpack_fixture.h"
#include "engine/script/member_table.h"
#include "activities/puzzle/RHotSpot.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"
#include "game/RWorldPort.h"

namespace backpack_test {
namespace {

// Tags of the level children: open 1, 4, 7, 10; pages 2, 5, 8, 11.
constexpr int32_t kOpen[4] = {1, 4, 7, 10}, kPage[4] = {2, 5, 8, 11};

TEST_F(BackpackTest, OpensWithItsAnimationThenShowsTheLevel) {
  give(3, 2);
  give(4, 1);
  give(1, 5);
  run("b=RBackPack\n" + sayEvents() + "play b open 10 20 30 2\n");
  EXPECT_EQ(sounds, Lines{"play 2000"});
  EXPECT_EQ(lines, Lines{});  // the animation runs
  EXPECT_TRUE(backpack()->animating());
  settle();
  EXPECT_EQ(lines, Lines{"b.opened"});
  RBackPack* b = backpack();
  EXPECT_EQ(b->level(), 2);
  EXPECT_EQ(frameOf(kOpen[1]), 5);
  for (int32_t l = 0; l < 4; ++l) EXPECT_EQ(frameOf(kPage[l]), l == 1 ? 3 : 1) << "page " << l + 1;
  EXPECT_EQ(frameOf(kOpen[0]), 0);
  // Level 2's items: 3 held twice (its label says so), 4 once (no label); item 1 is on level 1.
  EXPECT_TRUE(b->itemGraphic(3)->isVisible());
  EXPECT_TRUE(b->itemGraphic(4)->isVisible());
  EXPECT_FALSE(b->itemGraphic(1)->isVisible());
  EXPECT_TRUE(b->countLabel(3)->isVisible());
  EXPECT_EQ(b->countLabel(3)->text(), "2");
  EXPECT_FALSE(b->countLabel(4)->isVisible());
  // Kept inside the visible stage, which begins at (16, 16).
  EXPECT_EQ(b->x(), 16);
  EXPECT_EQ(b->y(), 20);
  EXPECT_EQ(b->itemGraphic(3)->x(), 71);  // (16, 20) + (55, 50)
  EXPECT_EQ(b->itemGraphic(3)->y(), 70);
  EXPECT_EQ(b->z(), 30);
}

// Each case says what it hears at once, and nothing plays or runs after it.
// Ann holds one of item 1; a backpack never opened has read no counts.
TEST_F(BackpackTest, OperationsThatCompleteAtOnce) {
  struct Case {
    const char* name;
    const char* before;  // run and settled first
    std::function<void(RBackPack&)> act;
    Lines said;
    int32_t level, count1, saved1;
  };
  const Case cases[] = {
      {"open when open switches the level (clamped)", "play b open 10 20 30 2",
       [](RBackPack& b) { b.open(50, 50, 5, 7, nullptr); }, {"b.opened"}, 4, 1, 1},
      {"close when closed", "", [](RBackPack& b) { b.close(nullptr); }, {"b.closed"}, 0, 0, 1},
      {"add when closed", "", [](RBackPack& b) { b.addItem(1, 1, 1, nullptr); }, {"b.itemAdded"}, 0, 1, 2},
      {"remove below 0", "",
       [](RBackPack& b) {
         b.removeItem(1);
         b.removeItem(1);
       },
       {}, 0, 0, 0},
      {"items that are not there", "",
       [](RBackPack& b) {
         b.addItem(7, 1, 1, nullptr);
         b.addItem(0, 1, 1, nullptr);
         b.removeItem(9);
       },
       {"b.itemAdded", "b.itemAdded"}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table().clear();
    RWorldPort::activePlayer()->block().backpack[0] = 1;
    run("b=RBackPack\n" + sayEvents() + c.before + "\n");
    settle();
    lines.clear();
    sounds.clear();
    RBackPack* b = backpack();
    ASSERT_NE(b, nullptr);
    const int32_t x = b->x(), z = b->z();
    c.act(*b);
    passes(2);
    EXPECT_EQ(lines, c.said);
    EXPECT_EQ(sounds, Lines{});
    EXPECT_FALSE(b->animating());
    EXPECT_EQ(b->level(), c.level);
    EXPECT_EQ(b->count(1), c.count1);
    EXPECT_EQ(saved(1), c.saved1);
    EXPECT_EQ(b->x(), x);  // an open backpack stays where it is
    EXPECT_EQ(b->z(), z);
  }
}

TEST_F(BackpackTest, CountsStopAt99AndAt0AndTheWorldPortIsStillTold) {
  give(2, 99);
  VXAnimation::loaderHook = nullptr;  // nothing to show: the backpack opens at once and reads the counts
  run("b=RBackPack\nplay b open 10 20 30 1\nplay b addItem 2 1 0\nplay b removeItem 3\n");
  EXPECT_EQ(backpack()->count(2), 99);
  EXPECT_EQ(saved(2), 99);
  EXPECT_EQ(backpack()->count(3), 0);
  EXPECT_EQ(saved(3), 0);
}

TEST_F(BackpackTest, AnAnimatedAddPlaysThenSaysItemAdded) {
  give(1, 1);
  run("b=RBackPack\n" + sayEvents() + "play b open 10 20 30 1\n");
  settle();
  lines.clear();
  sounds.clear();
  backpack()->addItem(1, 1, 1, nullptr);
  passes(2);
  EXPECT_EQ(sounds, Lines{"play 2161"});
  EXPECT_EQ(lines, Lines{});
  EXPECT_FALSE(backpack()->itemGraphic(1)->isVisible());
  settle();
  EXPECT_EQ(lines, Lines{"b.itemAdded"});
  EXPECT_EQ(backpack()->count(1), 2);
  EXPECT_EQ(saved(1), 2);
  EXPECT_TRUE(backpack()->itemGraphic(1)->isVisible());
  EXPECT_EQ(backpack()->countLabel(1)->text(), "2");
}

TEST_F(BackpackTest, ASecondOperationEndsTheFirstSilently) {
  run("b=RBackPack\n" + sayEvents() + "play b open 10 20 30 1\nplay b close\n");
  // The open animation's sound was stopped; "opened" never comes.
  EXPECT_EQ(sounds, (Lines{"play 2000", "stop 1", "play 2002"}));
  settle();
  EXPECT_EQ(lines, Lines{"b.closed"});
  EXPECT_EQ(backpack()->level(), 0);
}

TEST_F(BackpackTest, AnItemCarriedOutIsReportedAndGoesBack) {
  give(1, 1);
  run("b=RBackPack\n" + sayEvents() + "play b open 10 20 30 1\n");
  settle();
  lines.clear();
  sounds.clear();
  press(81, 80);
  EXPECT_EQ(backpack()->count(1), 0);
  moveTo(150, 200);
  moveTo(300, 300);
  release(300, 300);
  EXPECT_EQ(lines, Lines{"b.itemDropped"});
  EXPECT_EQ(sounds, (Lines{"play 2151", "play 2152"}));
  RBackPack* b = backpack();
  EXPECT_EQ(b->getProperty("droppedItemID"), "1");
  EXPECT_EQ(b->getProperty("droppedItemX"), "290");  // grabbed 10 in from (71, 70)
  EXPECT_EQ(b->getProperty("droppedItemY"), "290");
  EXPECT_EQ(b->getProperty("droppedItemW"), "20");
  EXPECT_EQ(b->getProperty("droppedItemH"), "20");
  EXPECT_EQ(b->itemGraphic(1)->x(), 71);
  EXPECT_EQ(b->count(1), 1);
  EXPECT_EQ(saved(1), 1);  // the saved record is untouched
}

TEST_F(BackpackTest, ATabSwitchesTheLevelAndTheCloseSpotClosesIt) {
  run("b=RBackPack\n" + sayEvents() + "play b open 10 20 30 1\n");
  settle();
  lines.clear();
  sounds.clear();
  click(236, 70);  // level 2's tab
  EXPECT_EQ(backpack()->level(), 2);
  EXPECT_EQ(sounds, Lines{"play 2001"});
  click(236, 70);  // the current level's tab: back to frame 3, no sound
  EXPECT_EQ(frameOf(kPage[1]), 3);
  EXPECT_EQ(sounds, Lines{"play 2001"});
  click(146, 177);  // beside the close spot (x + 131..151, y + 158..188), x being 16
  EXPECT_EQ(backpack()->level(), 2);
  click(147, 178);
  EXPECT_EQ(sounds, (Lines{"play 2001", "play 2002"}));
  settle();
  EXPECT_EQ(lines, Lines{"b.closed"});
  EXPECT_EQ(backpack()->level(), 0);
}

// A "closed" handler may drop the backpack whose close spot was pressed.
TEST_F(BackpackTest, AClosedHandlerMayDropTheBackpack) {
  VXAnimation::loaderHook = nullptr;  // no close animation: the close completes inside the press
  run("b=RBackPack\nprocedure gone\n[\ndrop b\nsay dropped\n]\nset b closed gone\nplay b open 10 20 30 1\n");
  ASSERT_NE(backpack()->closeHotSpot(), nullptr);
  const VXRect spot = backpack()->closeHotSpot()->bounds();
  click(spot.left + 2, spot.top + 2);
  EXPECT_EQ(lines, Lines{"dropped"});
  EXPECT_EQ(object("b"), nullptr);
}

TEST_F(BackpackTest, WithTheCloseSpotOffItOpensWithoutIt) {
  run("b=RBackPack\nset b closedHSEnabled 0\nplay b open 10 20 30 1\n");
  settle();
  ASSERT_NE(backpack()->closeHotSpot(), nullptr);
  EXPECT_FALSE(backpack()->closeHotSpot()->isVisible());
  backpack()->setProperty("closedHSEnabled", "1");
  EXPECT_TRUE(backpack()->closeHotSpot()->isVisible());
}

TEST_F(BackpackTest, TheMembersAfterThoseOfTheComposite) {
  using namespace membertable;
  std::vector<Row> rows = {
      {"closedHSEnabled", kMemberProperty, kReadWrite, "get $ closedHSEnabled v\nsay v", "1"},
      {"droppedItemX", kMemberProperty, kReadOnly, "get $ droppedItemX v\nsay v", "0"},
      {"droppedItemY", kMemberProperty, kReadOnly, "", ""},
      {"droppedItemW", kMemberProperty, kReadOnly, "", ""},
      {"droppedItemH", kMemberProperty, kReadOnly, "", ""},
      {"droppedItemID", kMemberProperty, kReadOnly, "", ""},
      {"open", kMemberMethod, kNone, "", ""},
      {"close", kMemberMethod, kNone, "", ""},
      {"addItem", kMemberMethod, kNone, "", ""},
      {"removeItem", kMemberMethod, kNone, "", ""},
      {"opened", kMemberEvent, kNone, "set $ opened onopened", ""},
      {"closed", kMemberEvent, kNone, "set $ closed onclosed", ""},
      {"itemAdded", kMemberEvent, kNone, "set $ itemAdded onitemAdded", ""},
      {"itemDropped", kMemberEvent, kNone, "set $ itemDropped onitemDropped", ""},
  };
  run("b=RBackPack\n" + scriptOf("b", rows));
  RObject* b = object("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(lines, linesOf(rows));
  for (const Row& r : rows) {
    RMember* m = b->findMember(r.name);
    ASSERT_NE(m, nullptr) << r.name;
    EXPECT_EQ(m->kind(), r.kind) << r.name;
    if (r.kind == kMemberProperty) {
      EXPECT_EQ(m->functorA() != nullptr, r.access == kReadWrite) << r.name;
    }
  }
  // The composite's own members stay.
  for (const char* name : {"x", "y", "addTrinket", "startTracking", "visible"}) EXPECT_NE(b->findMember(name), nullptr);
  lines.clear();
  fireEvents(b, rows, [&] { passes(2); }, lines);
}

}  // namespace
}  // namespace backpack_test

namespace backpack_test {
namespace {

// The counts live in the player's record: the data file written at the end
// of the run gives them back on the next start.
TEST_F(BackpackTest, TheCountsSurviveInThePlayerDataFile) {
  give(5, 2);
  run("b=RBackPack\nplay b addItem 5 4 0\nplay b addItem 6 3 0\nplay b removeItem 5\n");
  EXPECT_EQ(saved(5), 2);
  EXPECT_EQ(saved(6), 1);
  RWorldPort::shutDown();  // writes the file
  RWorldPort::setDataFilePath(scratch_ / "KESTRL.DAT");
  RWorldPort::startUp();
  RWorldPort::activatePlayer("Ann");
  EXPECT_EQ(saved(5), 2);
  EXPECT_EQ(saved(6), 1);
}

}  // namespace
}  // namespace backpack_test
