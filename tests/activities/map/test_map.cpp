// The map path on the headless stage: the growing line in time and in the
// stage's pixels, the end of the move at the first wrong point, the drawn
// path in the right and wrong colours, pauses, interruptions, moves that
// cannot start, the graphics, and every member declared.
#include <gtest/gtest.h>

#include "engine/script/member_table.h"
#include "map_fixture.h"

namespace map_test {
namespace {

using Lines = std::vector<std::string>;

// A continuation that counts its calls.
struct Counter {
  int32_t calls = 0;
  VXStaticFunctor functor{[](VXWord n) { return ++*reinterpret_cast<int32_t*>(n), 0; },
                          reinterpret_cast<VXWord>(&calls)};
};

TEST_F(MapTest, TheLineGrowsToTheFirstWrongPointThenStaysInTheRightAndWrongColours) {
  scene();
  startMove();
  until(750);
  EXPECT_TRUE(map()->isMoving());
  EXPECT_EQ(map()->drawnLength(), 150);
  EXPECT_EQ(at(0, 0), kGrowing);
  EXPECT_EQ(at(100, 0), kGrowing);
  EXPECT_EQ(at(150, 0), kGrowing);
  EXPECT_EQ(at(151, 0), kMapColour);
  until(1004);
  EXPECT_TRUE(map()->isMoving());
  EXPECT_EQ(taken(), Lines{});
  until(1005);
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(taken(), Lines{"m finished"});
  passes(2, 10);
  // (0,0) to (100,0) follows the correct route; (100,0) to (200,0) leaves it.
  EXPECT_EQ(at(0, 0), kRight);
  EXPECT_EQ(at(99, 0), kRight);
  EXPECT_EQ(at(150, 0), kWrong);
  EXPECT_EQ(at(200, 0), kWrong);
  EXPECT_EQ(at(201, 0), kMapColour);
  EXPECT_EQ(at(100, 50), kMapColour);  // the correct route itself is not drawn
  EXPECT_EQ(map()->drawnPath(), (std::vector<VXPoint>{{0, 0}, {100, 0}, {200, 0}}));
  EXPECT_TRUE(map()->currentPath().empty());
  advance(2000);
  EXPECT_EQ(taken(), Lines{});
}

TEST_F(MapTest, ARouteThatFollowsTheCorrectOneEndsWhenTheLineHasCoveredIt) {
  // Right all the way: 200 pixels; then longer than the correct route: the
  // shared 200 pixels, and one wrong segment after them.
  scene(
      "play m clearMoves\nplay m addCorrectMove 0 0\nplay m addCorrectMove 100 0\nplay m addCorrectMove 100 100\n"
      "play m addCurrentMove 0 0\nplay m addCurrentMove 100 0\nplay m addCurrentMove 100 100\n");
  startMove();
  until(1005);
  EXPECT_EQ(taken(), Lines{"m finished"});
  passes(2, 10);
  EXPECT_EQ(at(50, 0), kRight);
  EXPECT_EQ(at(100, 50), kRight);
  EXPECT_EQ(at(100, 100), kRight);
  RIWS2Map* m = map();
  for (VXPoint p : std::vector<VXPoint>{{0, 0}, {100, 0}, {100, 100}, {150, 100}, {250, 100}})
    m->addCurrentMove(p.x, p.y);
  startMove();
  until(1004);
  EXPECT_EQ(taken(), Lines{});
  until(1005);
  EXPECT_EQ(taken(), Lines{"m finished"});
  passes(2, 10);
  EXPECT_EQ(at(100, 50), kRight);
  EXPECT_EQ(at(125, 100), kWrong);
  EXPECT_EQ(at(150, 100), kWrong);
  EXPECT_EQ(at(200, 100), kMapColour);  // points after the first wrong one are not drawn
}

TEST_F(MapTest, APauseDelaysTheEndByItsLength) {
  scene();
  startMove();
  until(500);
  map()->resume();  // without a pause: nothing
  map()->pause();
  until(2000);
  EXPECT_EQ(map()->drawnLength(), 100);
  map()->pause();  // a second pause keeps the first one's mark
  EXPECT_EQ(map()->drawnLength(), 100);
  passes(1, 10);
  EXPECT_EQ(map()->drawnLength(), 100);
  until(3500);
  map()->resume();
  until(4004);
  EXPECT_EQ(taken(), Lines{});
  until(4005);
  EXPECT_EQ(taken(), Lines{"m finished"});
}

// A move ends paused, or is interrupted while paused: the next move runs
// as if no pause had been.
TEST_F(MapTest, AMoveStartsUnpausedWhateverTheLastOneLeft) {
  scene();
  startMove();
  until(500);
  map()->pause();
  map()->interruptMove();
  for (VXPoint p : std::vector<VXPoint>{{0, 0}, {100, 0}, {200, 0}}) map()->addCurrentMove(p.x, p.y);
  startMove();
  until(1005);
  EXPECT_EQ(taken(), Lines{"m finished"});
}

TEST_F(MapTest, InterruptingSendsNothingAndShowsTheRouteAtOnce) {
  scene();
  startMove();
  until(300);
  map()->callMethod("interruptMove");
  passes(2, 10);
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(at(50, 0), kRight);
  EXPECT_EQ(at(150, 0), kWrong);
  advance(2000);
  EXPECT_EQ(taken(), Lines{});
  map()->interruptMove();  // not moving: nothing
  EXPECT_EQ(map()->drawnPath().size(), 3u);
}

TEST_F(MapTest, ClearingTheMovesDuringAMoveEndsItSilently) {
  scene();
  startMove();
  until(300);
  map()->callMethod("clearMoves");
  advance(2000);
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(taken(), Lines{});
  EXPECT_EQ(at(20, 0), kMapColour);
  EXPECT_TRUE(map()->drawnPath().empty());
}

// Fewer than 2 points in either route: "finished" at once, the current
// route (whatever it held) becomes the drawn path, the continuation runs.
TEST_F(MapTest, AMoveThatCannotStartFinishesAtOnce) {
  struct Case {
    const char* name;
    std::vector<VXPoint> correct, current;
  };
  const Case cases[] = {
      {"one correct point", {{0, 0}}, {{0, 0}, {9, 9}}},
      {"one current point", {{0, 0}, {9, 9}}, {{0, 0}}},
      {"no points", {}, {}},
  };
  scene();
  Counter count;
  for (const Case& c : cases) {
    map()->clearMoves();
    for (VXPoint p : c.correct) map()->addCorrectMove(p.x, p.y);
    for (VXPoint p : c.current) map()->addCurrentMove(p.x, p.y);
    const size_t current = map()->currentPath().size();
    map()->setContinuation(&count.functor);
    count.calls = 0;
    startMove();
    EXPECT_EQ(taken(), Lines{"m finished"}) << c.name;
    EXPECT_EQ(count.calls, 1) << c.name;
    EXPECT_FALSE(map()->isMoving()) << c.name;
    EXPECT_EQ(map()->drawnPath().size(), current) << c.name;
  }
  // Nothing is drawn without two correct points.
  passes(2, 10);
  EXPECT_EQ(at(5, 5), kMapColour);
}

TEST_F(MapTest, WithoutSpeedTheLineDoesNotGrowAndAFastOneFinishesInTime) {
  scene("set m lineSpeed 0\n");
  startMove();
  advance(10000);
  EXPECT_TRUE(map()->isMoving());
  EXPECT_EQ(map()->drawnLength(), 0);
  EXPECT_EQ(at(0, 0), kMapColour);
  // 10 s at 300000 pixels a second is past 32 bits of pixel-milliseconds.
  map()->setProperty("lineSpeed", "300000");
  passes(1, 10);
  EXPECT_FALSE(map()->isMoving());
  EXPECT_EQ(taken(), Lines{"m finished"});
}

TEST_F(MapTest, ColoursAndWidthShowAtTheNextRedraw) {
  scene("set m lineRightColorIndex 60\nset m lineWrongColorIndex 61\nset m lineWidth 0\n");
  startMove();
  map()->interruptMove();
  passes(2, 10);
  EXPECT_EQ(at(50, 0), 60);
  EXPECT_EQ(at(50, 1), kMapColour);  // 0 draws 1 pixel wide
  EXPECT_EQ(at(150, 0), 61);
  map()->setProperty("lineWidth", "5");
  map()->setProperty("lineWrongColorIndex", "62");
  passes(2, 10);
  EXPECT_EQ(at(150, 2), 62);
  EXPECT_EQ(at(150, 3), kMapColour);
  EXPECT_EQ(at(50, 2), 60);
}

TEST_F(MapTest, TheMapGraphicAndOverlays) {
  scene(
      "set m mapGraphicID 300\nplay m addGraphicOverlay 301 150 160\nplay m addGraphicOverlay 301\n"
      "play m addGraphicOverlay 999 10 10\n");
  passes(2, 10);
  RIWS2Map* m = map();
  EXPECT_EQ(m->childCount(), 3);  // the same id again did nothing; 999 does not load
  EXPECT_EQ(pixel(155, 165), kOverlayColour);
  EXPECT_EQ(pixel(5, 5), kOverlayColour);  // at its registration point
  m->callMethod("clearGraphicOverlays");
  passes(2, 10);
  EXPECT_EQ(m->childCount(), 1);
  EXPECT_EQ(pixel(155, 165), kMapColour);
  // Ids are 16 bits: 65836 is 300 again.
  m->setProperty("mapGraphicID", "65836");
  EXPECT_EQ(m->getProperty("mapGraphicID"), "300");
  EXPECT_EQ(m->childCount(), 1);
  m->setProperty("mapGraphicID", "0");
  EXPECT_EQ(m->getProperty("mapGraphicID"), "0");
  EXPECT_EQ(m->childCount(), 0);
  m->setProperty("mapGraphicID", "40000");
  EXPECT_EQ(m->getProperty("mapGraphicID"), "-25536");
}

TEST_F(MapTest, AHandlerThatDeletesTheMapStopsTheContinuation) {
  run(reporter("m") + "procedure gone\n[\nsay \"gone\"\ndrop m\n]\n" + "m=RIWS2Map 5\nset m finished gone\n");
  Counter count;
  map()->setContinuation(&count.functor);
  lines.clear();
  map()->move();
  EXPECT_EQ(taken(), Lines{"gone"});
  EXPECT_EQ(object("m"), nullptr);
  EXPECT_EQ(count.calls, 0);
}

using namespace membertable;

TEST_F(MapTest, EveryMemberIsDeclaredWithItsKind) {
  const std::vector<Row> rows = joined(
      compositeRows("300", "200"),
      {
          {"lineDrawColorIndex", kMemberProperty, kReadWrite,
           "get $ lineDrawColorIndex v\nsay v\nset $ lineDrawColorIndex 12\nget $ lineDrawColorIndex v\nsay v", "5|12"},
          {"lineRightColorIndex", kMemberProperty, kReadWrite,
           "get $ lineRightColorIndex v\nsay v\nset $ lineRightColorIndex 13\nget $ lineRightColorIndex v\nsay v",
           "7|13"},
          {"lineWrongColorIndex", kMemberProperty, kReadWrite,
           "get $ lineWrongColorIndex v\nsay v\nset $ lineWrongColorIndex 14\nget $ lineWrongColorIndex v\nsay v",
           "9|14"},
          {"lineSpeed", kMemberProperty, kReadWrite,
           "get $ lineSpeed v\nsay v\nset $ lineSpeed 50\nget $ lineSpeed v\nsay v", "200|50"},
          {"lineWidth", kMemberProperty, kReadWrite,
           "get $ lineWidth v\nsay v\nset $ lineWidth 2\nget $ lineWidth v\nsay v", "5|2"},
          {"mapGraphicID", kMemberProperty, kReadWrite,
           "get $ mapGraphicID v\nsay v\nset $ mapGraphicID 300\nget $ mapGraphicID v\nsay v", "0|300"},
          {"addCorrectMove", kMemberMethod, kNone, "play $ addCorrectMove 1 2", ""},
          {"addCurrentMove", kMemberMethod, kNone, "play $ addCurrentMove 3 4", ""},
          {"addGraphicOverlay", kMemberMethod, kNone, "", ""},
          {"clearGraphicOverlays", kMemberMethod, kNone, "", ""},
          {"clearMoves", kMemberMethod, kNone, "", ""},
          {"move", kMemberMethod, kNone, "", ""},
          {"interruptMove", kMemberMethod, kNone, "", ""},
          {"pause", kMemberMethod, kNone, "", ""},
          {"resume", kMemberMethod, kNone, "", ""},
          {"finished", kMemberEvent, kNone, "set $ finished onfinished", ""},
      });
  run("mp=RIWS2Map\n" + scriptOf("mp", rows), 300);
  auto* m = dynamic_cast<RIWS2Map*>(object("mp"));
  ASSERT_NE(m, nullptr);
  expectRecords(m, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_EQ(m->correctPath(), std::vector<VXPoint>{VXPoint(1, 2)});
  EXPECT_EQ(m->currentPath(), std::vector<VXPoint>{VXPoint(3, 4)});
  EXPECT_EQ(m->z(), 0);
  EXPECT_FALSE(m->isMovable());
  fireEvents(
      m, rows, [&] { passes(2); }, lines);
}

}  // namespace
}  // namespace map_test
