// The predator and prey simulator: the grid's rules on small grids with a
// random source that always gives 0, the worked run of four generations in
// the stage's pixels and its graph, the timing of generations with pauses,
// the degenerate arguments, and every member declared.
#include <gtest/gtest.h>

#include "activities/data/PredatorPreyGrid.h"
#include "activities/data/RGraph.h"
#include "activities/data/RVMASimulator.h"
#include "engine/script/member_table.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/stock_stage_fixture.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

constexpr uint8_t kBackground = 7, kFirstCel = 40;  // cels 1, 2, 3 are 40, 41, 42 inside a clear border
constexpr int32_t kSpriteId = 5;

int32_t alwaysZero() { return 0; }

VXIStream* loadSprite(int32_t id) {
  if (id != kSpriteId) return nullptr;
  return new MemoryStream(qvtools::buildAseq(qvtools::simpleAnimation(3, 8, 8, kFirstCel)));
}

// Cells as text: '*' predator, '.' prey, '_' empty.
std::string cellText(const PredatorPreyGrid& g) {
  std::string s;
  for (char c : g.cells()) s += c == PredatorPreyGrid::kEmpty ? '_' : c;
  return s;
}

template <class T>
std::string listed(const std::vector<T>& v) {
  std::string s;
  for (const T& x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
  return s;
}

TEST(PredatorPreyGrid, APreyAloneOnOneCellOnlyAges) {
  PredatorPreyGrid::setRandomSource(alwaysZero);
  PredatorPreyGrid g(1, 1);
  g.populate(0, 1, {5, 2, 3});
  std::string ages;
  for (int i = 0; i < 5; ++i) {
    g.step();
    ages += std::to_string(g.ages()[0]);
    EXPECT_EQ(cellText(g), ".");
    EXPECT_EQ(g.preyCount, 1);
  }
  EXPECT_EQ(ages, "12012");  // back to 0 after the breeding age
  PredatorPreyGrid::setRandomSource(nullptr);
}

// Predators with only predators around stay and lose energy; with none
// left they starve.
TEST(PredatorPreyGrid, APredatorWithoutRoomStarvesWhenItsEnergyIsGone) {
  PredatorPreyGrid::setRandomSource(alwaysZero);
  PredatorPreyGrid g(3, 1);
  g.populate(3, 0, {9, 2, 1});
  EXPECT_EQ(cellText(g), "***");
  g.step();
  EXPECT_EQ(cellText(g), "***");
  EXPECT_EQ(listed(g.energies()), "0,0,0");
  EXPECT_EQ(listed(g.ages()), "1,1,1");
  g.step();
  EXPECT_EQ(cellText(g), "___");
  EXPECT_EQ(g.predatorCount, 0);
  PredatorPreyGrid::setRandomSource(nullptr);
}

// More animals than cells: placing stops when the grid is full, prey first.
TEST(PredatorPreyGrid, PlacingStopsWhenTheGridIsFull) {
  PredatorPreyGrid::setRandomSource(alwaysZero);
  PredatorPreyGrid g(2, 2);
  g.populate(3, 5, {1, 1, 1});
  EXPECT_EQ(cellText(g), "....");
  EXPECT_EQ(g.preyCount, 4);
  EXPECT_EQ(g.predatorCount, 0);
  g.populate(3, 2, {1, 1, 1});
  EXPECT_EQ(cellText(g), "..**");
  EXPECT_EQ(g.predatorCount, 2);
  g.populate(-4, -1, {1, 1, 1});
  EXPECT_EQ(cellText(g), "____");
  EXPECT_EQ(g.predatorCount + g.preyCount, 0);
  PredatorPreyGrid::setRandomSource(nullptr);
}

TEST(PredatorPreyGrid, SidesAreKeptWithinLimits) {
  EXPECT_EQ(PredatorPreyGrid(-3, 0).cellCount(), 1);
  PredatorPreyGrid big(100000, 2);
  EXPECT_EQ(big.cols(), PredatorPreyGrid::kMaxSide);
  EXPECT_EQ(big.rows(), 2);
}

class SimulatorTest : public StockStageTest {
 protected:
  void SetUp() override {
    StockStageTest::SetUp();
    PredatorPreyGrid::setRandomSource(alwaysZero);
    VXAnimation::loaderHook = loadSprite;
  }
  void TearDown() override {
    StockStageTest::TearDown();
    PredatorPreyGrid::setRandomSource(nullptr);
    VXAnimation::loaderHook = nullptr;
  }
  RVMASimulator* sim(const char* var = "sim") { return static_cast<RVMASimulator*>(object(var)); }
  // The cells of a one-row simulator at (100, 100) with 10 x 10 cells, from
  // the stage's pixels: the middle of each cell's cel.
  std::string pixelCells(int32_t cols) {
    std::string s;
    for (int32_t k = 0; k < cols; ++k) {
      const uint8_t p = pixel(101 + 10 * k + 4, 105);
      s += p == kFirstCel ? '*' : p == kFirstCel + 1 ? '.' : p == kBackground ? '_' : '?';
    }
    return s;
  }
  // Sets the clock and runs one loop pass.
  void passAt(uint64_t ms) {
    host::headless::setNowMs(ms);
    app->runPass();
  }
  int32_t finishedCount() { return static_cast<int32_t>(std::count(lines.begin(), lines.end(), "finished")); }
};

const char* kWorkedRun =
    "sim=RVMASimulator 100 100 1 4 1 10 10 4 5\nset sim predatorFrameNumber 1\nset sim preyFrameNumber 2\n"
    "g=RGraph 300 100 1 40 40 4 10 2\nset sim graphTrinket \"g\"\nset sim finished onDone\n"
    "play sim start 1 2 9 2 3\n"
    "procedure onDone\n[\nsay finished\n]\n";

TEST_F(SimulatorTest, TheWorkedRunOfFourGenerations) {
  host::headless::setNowMs(10000);
  run(kWorkedRun, 100);
  RVMASimulator* s = sim();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->sprite(), nullptr);
  struct Row {
    const char* cells;
    const char* ages;
    const char* energies;
    int32_t predators, prey;
  } rows[] = {
      {"..*_", "0,0,0,0", "0,0,3,0", 1, 2},
      {"_*_.", "0,1,0,1", "0,3,0,0", 1, 1},
      {"*_._", "2,0,2,0", "2,0,0,0", 1, 1},
      {"_..*", "0,0,0,3", "0,0,0,1", 1, 2},
      {"._*_", "1,0,4,0", "0,0,3,0", 1, 1},
  };
  // A generation every 5 s (20 s over four generations).
  for (int32_t gen = 0; gen <= 4; ++gen) {
    if (gen > 0) {
      passAt(10000 + 5000 * gen - 1);
      EXPECT_EQ(s->generation(), gen - 1) << "just before generation " << gen;
      passAt(10000 + 5000 * gen);
    }
    const Row& r = rows[gen];
    EXPECT_EQ(pixelCells(4), r.cells) << "generation " << gen;
    EXPECT_EQ(cellText(s->grid()), std::string(r.cells)) << "generation " << gen;
    EXPECT_EQ(listed(s->grid().ages()), r.ages) << "generation " << gen;
    EXPECT_EQ(listed(s->grid().energies()), r.energies) << "generation " << gen;
    EXPECT_EQ(s->grid().predatorCount, r.predators) << "generation " << gen;
    EXPECT_EQ(s->grid().preyCount, r.prey) << "generation " << gen;
    EXPECT_EQ(finishedCount(), gen == 4 ? 1 : 0) << "generation " << gen;
  }
  EXPECT_FALSE(s->isRunning());
  passAt(40000);
  EXPECT_EQ(finishedCount(), 1);
  auto* g = static_cast<RGraph*>(object("g"));
  EXPECT_EQ(listed(g->series(1)->values), "1,1,1,1");
  EXPECT_EQ(listed(g->series(2)->values), "1,1,2,1");
  EXPECT_EQ(g->noDisplayedPoints(), 4);
}

// generationCount 20 over 10 s: one generation each 500 ms of running time.
TEST_F(SimulatorTest, GenerationsFollowTheRunningTime) {
  host::headless::setNowMs(1000);
  run("sim=RVMASimulator 100 100 1 10 10 5 5 20 0\nset sim simLength 10\nplay sim start 5 40 50 50 100\n", 100);
  RVMASimulator* s = sim();
  ASSERT_NE(s, nullptr);
  const uint64_t t = 1000;
  struct Step {
    uint64_t at;
    const char* action;
    int32_t generation;
  } steps[] = {
      {499, "", 0}, {500, "", 1}, {999, "", 1}, {1000, "", 2}, {1200, "pause", 2}, {3000, "pause", 2},
      {4000, "", 2}, {4200, "resume", 2}, {4499, "", 2}, {4500, "", 3}, {4600, "resume", 3}, {4999, "", 3},
      {5000, "", 4},
  };
  for (const Step& st : steps) {
    host::headless::setNowMs(t + st.at);
    if (std::string(st.action) == "pause") s->pause();
    if (std::string(st.action) == "resume") s->resume();
    app->runPass();
    EXPECT_EQ(s->generation(), st.generation) << "at " << st.at << " " << st.action;
  }
}

// A pass computes one generation at most: a late pass catches up one at a time.
TEST_F(SimulatorTest, ALatePassComputesOneGenerationAtATime) {
  host::headless::setNowMs(1000);
  run("sim=RVMASimulator 100 100 1 10 10 5 5 20 0\nset sim simLength 10\nplay sim start 5 40 50 50 100\n", 100);
  RVMASimulator* s = sim();
  passAt(1500);
  EXPECT_EQ(s->generation(), 1);
  passAt(2600);
  EXPECT_EQ(s->generation(), 2);
  passAt(2600);
  EXPECT_EQ(s->generation(), 3);
  passAt(2600);
  passAt(2600);
  EXPECT_EQ(s->generation(), 3);
}

// Resuming acts only on a paused run: not after no pause, a halt, the end of
// a run or a second pause.
TEST_F(SimulatorTest, ResumeActsOnlyOnAPausedRun) {
  host::headless::setNowMs(1000);
  run("sim=RVMASimulator 100 100 1 10 10 5 5 20 0\nset sim simLength 10\nset sim finished onDone\n"
      "play sim start 5 40 50 50 100\nprocedure onDone\n[\nsay finished\n]\n", 100);
  RVMASimulator* s = sim();
  passAt(1100);
  s->resume();  // not paused: no shift
  passAt(1500);
  EXPECT_EQ(s->generation(), 1);
  s->pause();
  passAt(1700);
  s->pause();   // a second pause keeps the first pause time
  passAt(2500);
  s->resume();  // 1000 ms paused
  passAt(2999);
  EXPECT_EQ(s->generation(), 1);
  passAt(3000);
  EXPECT_EQ(s->generation(), 2);
  s->halt();
  s->resume();  // a halted run stays halted
  passAt(9000);
  EXPECT_FALSE(s->isRunning());
  EXPECT_EQ(s->generation(), 0);
  s->pause();   // not running: nothing to pause
  s->resume();
  EXPECT_FALSE(s->isRunning());
  // A paused run that is halted does not come back either.
  s->start(5, 40, 50, 50, 100);
  s->pause();
  s->halt();
  s->resume();
  EXPECT_FALSE(s->isRunning());
  EXPECT_EQ(finishedCount(), 0);
}

TEST_F(SimulatorTest, RunsThatCannotGoOn) {
  host::headless::setNowMs(1000);
  run("none=RVMASimulator 100 100 1 4 1 10 10 4 0\nset none finished onDone\nplay none start 0 2 9 2 3\n"
      "zero=RVMASimulator 100 200 1 4 1 10 10 0 0\nset zero finished onDone\nplay zero start 1 2 9 2 3\n"
      "still=RVMASimulator 100 300 1 4 1 10 10 4 0\nset still simLength 0\nset still finished onDone\n"
      "play still start 1 2 9 2 3\n"
      "procedure onDone\n[\nsay finished\n]\n", 100);
  // generationCount 0 ends at the first tick, with "finished".
  EXPECT_FALSE(sim("zero")->isRunning());
  EXPECT_EQ(finishedCount(), 1);
  // No predators: the run ends at its first generation.
  passAt(5999);
  EXPECT_TRUE(sim("none")->isRunning());
  passAt(6000);
  EXPECT_FALSE(sim("none")->isRunning());
  EXPECT_EQ(finishedCount(), 2);
  // simLength 0: no generation is ever due.
  passAt(1000000);
  EXPECT_TRUE(sim("still")->isRunning());
  EXPECT_EQ(sim("still")->generation(), 0);
  EXPECT_EQ(finishedCount(), 2);
}

// Running time times generationCount is counted in 64 bits.
TEST_F(SimulatorTest, ALongRunKeepsItsTiming) {
  host::headless::setNowMs(1000);
  run("sim=RVMASimulator 100 100 1 10 10 5 5 2000000000 0\nset sim simLength 2000000\n"
      "play sim start 5 40 50 50 100\n", 100);
  RVMASimulator* s = sim();
  passAt(1000 + 3000000);  // well past 32 bits of ms x generations
  EXPECT_EQ(s->generation(), 1);
  passAt(1000 + 3000000);
  EXPECT_EQ(s->generation(), 2);
}

// Cols and rows below 1 count as 1; the bounds take in the one-pixel margin
// on both sides, so the last grid line is drawn.
TEST_F(SimulatorTest, BoundsHoldTheWholeGrid) {
  run("a=RVMASimulator 100 100 1 4 1 10 10 4 5\nset a isGridVisible 1\nb=RVMASimulator 300 300 1 -2 0 8 8 5 5\n"
      "c=RVMASimulator 0 0 0 0 0 0 0 0 0\nd=RVMASimulator\n", 100);
  RVMASimulator* a = sim("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->bounds(), VXRect(100, 100, 142, 112));
  EXPECT_EQ(sim("b")->bounds(), VXRect(300, 300, 310, 310));
  EXPECT_EQ(sim("b")->grid().cellCount(), 1);
  EXPECT_EQ(sim("c")->bounds(), VXRect(0, 0, 2, 2));
  ASSERT_NE(sim("d"), nullptr);
  EXPECT_EQ(sim("d")->sprite(), nullptr);
  const uint8_t green = pixel(101, 101);
  EXPECT_NE(green, kBackground);
  for (const VXPoint& p : {VXPoint(141, 101), VXPoint(141, 111), VXPoint(101, 111), VXPoint(111, 105)})
    EXPECT_EQ(pixel(p.x, p.y), green) << p.x << "," << p.y;
  EXPECT_EQ(pixel(142, 105), kBackground);
  EXPECT_EQ(pixel(100, 105), kBackground);
}

// Cels wider than a cell stay inside the bounds.
TEST_F(SimulatorTest, AnimalsAreDrawnWithTheChosenCels) {
  run("sim=RVMASimulator 100 100 1 4 1 10 10 4 5\nset sim predatorFrameNumber 3\nset sim preyFrameNumber 2\n"
      "play sim start 1 2 9 2 3\n"
      "narrow=RVMASimulator 100 200 1 2 1 4 4 4 5\nplay narrow start 1 1 9 2 3\n", 100);
  EXPECT_EQ(sim()->predatorFrame(), 2);
  EXPECT_EQ(pixelCells(4), "..?_");
  EXPECT_EQ(pixel(101 + 20 + 4, 105), kFirstCel + 2);
  // Cels of 8 x 8 in cells of 4 x 4: clipped at the bounds (100, 200, 110, 206).
  EXPECT_EQ(pixel(105, 204), kFirstCel);
  EXPECT_EQ(pixel(109, 205), kFirstCel);
  EXPECT_EQ(pixel(110, 205), kBackground);
  EXPECT_EQ(pixel(105, 206), kBackground);
}

// The graph is fed only while its variable holds a graph.
TEST_F(SimulatorTest, TheGraphIsFedOnlyWhenItIsAGraph) {
  host::headless::setNowMs(1000);
  run("sim=RVMASimulator 100 100 1 4 1 10 10 4 0\nt=RText \"hi\" 0 10 10 0\nset sim graphTrinket \"t\"\n"
      "play sim start 1 2 9 2 3\n"
      "other=RVMASimulator 100 200 1 4 1 10 10 4 0\nset other graphTrinket nothing\nset other graphTrinket \"\"\n"
      "play other start 1 2 9 2 3\n"
      "holder=5\nthird=RVMASimulator 100 300 1 4 1 10 10 4 0\nset third graphTrinket \"holder\"\nplay third start 1 2 9 2 3\n", 100);
  for (uint64_t at = 6000; at <= 21000; at += 5000) passAt(at);
  for (const char* v : {"sim", "other", "third"}) {
    EXPECT_FALSE(sim(v)->isRunning()) << v;  // each run ended after its four generations
    EXPECT_EQ(sim(v)->grid().predatorCount, 1) << v;
  }
  EXPECT_TRUE(alerts.empty());
}

TEST_F(SimulatorTest, ClearEmptiesTheGridAndTheGraph) {
  host::headless::setNowMs(1000);
  run(kWorkedRun, 100);
  passAt(6000);
  RVMASimulator* s = sim();
  auto* g = static_cast<RGraph*>(object("g"));
  EXPECT_EQ(g->noDisplayedPoints(), 1);
  RArgList::clear();
  s->callMethod("clear", kArgEnd);
  app->runPass();
  EXPECT_FALSE(s->isRunning());
  EXPECT_EQ(cellText(s->grid()), "____");
  EXPECT_EQ(s->grid().predatorCount + s->grid().preyCount, 0);
  EXPECT_EQ(g->noDisplayedPoints(), 0);
  EXPECT_EQ(pixelCells(4), "____");
}

TEST_F(SimulatorTest, EveryMemberIsDeclared) {
  using namespace membertable;
  const std::vector<Row> rows = joined(
      trinketRows("42", "12"),
      {
          {"graphTrinket", kMemberProperty, kWriteOnly, "set $ graphTrinket \"gr\"", ""},
          {"isGridVisible", kMemberProperty, kReadWrite, "set $ isGridVisible 1\nget $ isGridVisible v\nsay v", "1"},
          {"predatorCount", kMemberProperty, kReadWrite, "set $ predatorCount 4\nget $ predatorCount v\nsay v", "4"},
          {"predatorFrameNumber", kMemberProperty, kReadWrite,
           "set $ predatorFrameNumber 3\nget $ predatorFrameNumber v\nsay v", "3"},
          {"preyCount", kMemberProperty, kReadWrite, "set $ preyCount 6\nget $ preyCount v\nsay v", "6"},
          {"preyFrameNumber", kMemberProperty, kReadWrite, "set $ preyFrameNumber 2\nget $ preyFrameNumber v\nsay v",
           "2"},
          {"simLength", kMemberProperty, kReadWrite, "set $ simLength 7\nget $ simLength v\nsay v", "7"},
          {"start", kMemberMethod, kNone, "play $ start 1 2 9 2 3\nget $ preyCount v\nsay v", "2"},
          {"pause", kMemberMethod, kNone, "play $ pause", ""},
          {"resume", kMemberMethod, kNone, "play $ resume", ""},
          {"halt", kMemberMethod, kNone, "play $ halt", ""},
          {"clear", kMemberMethod, kNone, "play $ clear\nget $ preyCount v\nsay v", "0"},
          {"finished", kMemberEvent, kNone, "set $ finished onfinished", ""},
      });
  run("gr=RGraph 300 100 1 40 40 4 10 2\nsm=RVMASimulator 100 100 1 4 1 10 10 4 5\n" + scriptOf("sm", rows), 200);
  RVMASimulator* s = sim("sm");
  ASSERT_NE(s, nullptr);
  expectRecords(s, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(s->simLength(), 7000);
  EXPECT_EQ(s->predatorFrame(), 2);
  fireEvents(s, rows, [this] { passes(2); }, lines);
}

}  // namespace
