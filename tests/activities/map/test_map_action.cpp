// "IWS2MapAction" in groups: it runs one move and completes after the map's
// "finished"; pauses, halts during and before the run, a halt after the run,
// a handler that halts it, its destruction, later moves of the map that
// must not reach it, and its factory and place in the registry.
#include <gtest/gtest.h>

#include "game/actions/ActionGroup.h"
#include "game/actions/ActionRegistry.h"
#include "map_fixture.h"

namespace map_test {
namespace {

using Lines = std::vector<std::string>;

class MapActionTest : public MapTest {
 protected:
  // The scene with the queue q = [IWS2MapAction m] ("q finished" at its end).
  void queueScene(const std::string& children = "play q add IWS2MapAction \"m\"\n") {
    scene(reporter("q") + "q=RQueue\n" + children + "set q finished onq\n");
  }
  Action* action(const char* variable) { return dynamic_cast<Action*>(object(variable)); }
  void startQueue() {
    moveStart = host::nowMs();
    action("q")->start();
  }
  void expectRouteDrawn() {
    EXPECT_EQ(map()->drawnPath(), (std::vector<VXPoint>{{0, 0}, {100, 0}, {200, 0}}));
    passes(2, 10);
    EXPECT_EQ(at(50, 0), kRight);
    EXPECT_EQ(at(150, 0), kWrong);
  }
};

TEST_F(MapActionTest, ItCompletesAfterTheMapsFinishedAndLaterMovesDoNotReachIt) {
  queueScene();
  startQueue();
  EXPECT_NE(map()->continuation().get(), nullptr);
  until(1004);
  EXPECT_EQ(taken(), Lines{});
  until(1005);
  EXPECT_EQ(taken(), (Lines{"m finished", "q finished"}));
  EXPECT_EQ(map()->continuation().get(), nullptr);
  // A script's move of the now empty route (its "finished" is lost inside
  // the script's own call), then one from the program: one report each.
  EXPECT_EQ(map()->callMethod("move"), 1);
  EXPECT_EQ(taken(), Lines{});
  map()->move();
  EXPECT_EQ(taken(), Lines{"m finished"});
  EXPECT_FALSE(action("q")->isActive());
  // A whole new attempt: the same.
  for (VXPoint p : std::vector<VXPoint>{{0, 0}, {100, 0}, {200, 0}}) map()->addCurrentMove(p.x, p.y);
  startMove();
  until(1005);
  advance(500);
  EXPECT_EQ(taken(), Lines{"m finished"});
}

TEST_F(MapActionTest, PausingTheGroupHoldsTheLine) {
  queueScene();
  startQueue();
  until(500);
  action("q")->pause();
  until(3500);
  action("q")->resume();
  until(4004);
  EXPECT_EQ(taken(), Lines{});
  until(4005);
  EXPECT_EQ(taken(), (Lines{"m finished", "q finished"}));
}

TEST_F(MapActionTest, AHaltDuringTheMoveShowsTheRouteWithoutAReport) {
  queueScene();
  startQueue();
  until(300);
  action("q")->halt();
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(map()->continuation().get(), nullptr);
  advance(2000);
  EXPECT_EQ(taken(), Lines{});
  expectRouteDrawn();
}

TEST_F(MapActionTest, AHaltBeforeTheStartMakesTheMoveAtOnce) {
  queueScene("play q add DelayAction 1000\nplay q add IWS2MapAction \"m\"\n");
  startQueue();
  until(100);
  action("q")->halt();
  EXPECT_EQ(taken(), Lines{});
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(map()->continuation().get(), nullptr);  // the map was moved, not given this action
  expectRouteDrawn();
  // A route that cannot move still reports through the map.
  map()->clearMoves();
  map()->addCurrentMove(0, 0);
  startQueue();
  until(100);
  action("q")->halt();
  EXPECT_EQ(taken(), Lines{"m finished"});
  advance(2000);
  EXPECT_EQ(taken(), Lines{});
}

TEST_F(MapActionTest, AGroupHaltedAfterTheMoveCompletedLeavesTheDrawnRoute) {
  scene(reporter("c") +
        "c=RCompositeAction 1\nplay c add IWS2MapAction \"m\"\nplay c add DelayAction 5000\n"
        "set c finished onc\n");
  moveStart = host::nowMs();
  action("c")->start();
  until(1005);
  EXPECT_EQ(taken(), Lines{"m finished"});
  action("c")->halt();
  EXPECT_EQ(taken(), Lines{});
  expectRouteDrawn();
}

// The map's "finished" handler halts the running action's group: the
// continuation that follows finds the action inactive and does nothing.
TEST_F(MapActionTest, AFinishedHandlerThatHaltsTheGroup) {
  queueScene(
      "play q add IWS2MapAction \"m\"\nprocedure stopAll\n[\nsay stopping\nplay q halt\n]\n"
      "set m finished stopAll\n");
  startQueue();
  until(1005);
  advance(2000);
  EXPECT_EQ(taken(), Lines{"stopping"});
  EXPECT_FALSE(action("q")->isActive());
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(map()->continuation().get(), nullptr);
  expectRouteDrawn();
}

TEST_F(MapActionTest, AnActionDestroyedDuringTheMoveLeavesNothingOnTheMap) {
  queueScene();
  startQueue();
  until(300);
  table().dropObject(table().objectNamed("q", false), true);
  EXPECT_EQ(map()->continuation().get(), nullptr);
  EXPECT_FALSE(map()->isMoving());
  map()->move();
  advance(2000);
  EXPECT_EQ(taken(), Lines{"m finished"});
}

TEST_F(MapActionTest, ARouteOfOnePointCompletesInsideTheStart) {
  queueScene();
  map()->clearMoves();
  map()->addCorrectMove(0, 0);
  map()->addCorrectMove(10, 0);
  map()->addCurrentMove(0, 0);
  startQueue();
  EXPECT_EQ(taken(), (Lines{"m finished", "q finished"}));
  EXPECT_FALSE(action("q")->isActive());
}

TEST_F(MapActionTest, TheFactoryTakesOnlyAMap) {
  const std::vector<AddRow> rows = {
      {{"IWS2MapAction"}, 0, 0},           {{"IWS2MapAction", "nobody"}, 0, 0},
      {{"IWS2MapAction", "probe"}, 0, 0},  // not a map
      {{"IWS2MapAction", "anim"}, 0, 0},   // a display object, but not a map
      {{"IWS2MapAction", "m"}, 1, 0},      // the group's value
      {{"IWS2MapAction", "m", "1"}, 1, 1},
  };
  scene("probe=RProbe 0\nanim=VXAnimation 0 0 1\ng=RCompositeAction 0\n");
  expectAdds(dynamic_cast<ActionGroup*>(object("g")), rows);
}

// The variable that held the map holds something else by the start: the
// action completes at once and touches nothing.
TEST_F(MapActionTest, AnObjectThatIsNoLongerAMapCountsAsNone) {
  queueScene();
  table().setObjectNamed("m", RObject::create("RProbe", "0"));
  ASSERT_EQ(map(), nullptr);
  ASSERT_NE(object("m"), nullptr);
  startQueue();
  EXPECT_EQ(taken(), Lines{"q finished"});
  action("q")->halt();
  action("q")->pause();
  action("q")->resume();
}

TEST_F(MapActionTest, ItTakesItsPlaceInTheRegistry) {
  ASSERT_TRUE(ActionRegistry::hasFactory("IWS2MapAction"));
  EXPECT_STREQ(ActionRegistry::nameAt(13), "EmptyAction");
  EXPECT_STREQ(ActionRegistry::nameAt(14), "IWS2MapAction");
  EXPECT_STREQ(ActionRegistry::nameAt(15), "MoveXAction");
  EXPECT_EQ(ActionRegistry::count(), 23);
  // Made again after a clear, as at every start of the game.
  ActionRegistry::clear();
  registerLeafActions();
  EXPECT_TRUE(ActionRegistry::hasFactory("IWS2MapAction"));
  EXPECT_STREQ(ActionRegistry::nameAt(14), "IWS2MapAction");
}

}  // namespace
}  // namespace map_test
