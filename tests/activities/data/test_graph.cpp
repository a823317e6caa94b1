// The graph on the headless stage: x positions and scaled values in the
// stage's pixels, the shown points, setting points in range only, colours
// and widths at the next redraw, the outline, degenerate sizes, and every
// member declared.
#include <gtest/gtest.h>

#include "activities/data/RGraph.h"
#include "engine/script/member_table.h"
#include "engine/stock/stock_stage_fixture.h"

namespace {

// Scripts create graphs on the headless stage, and the tests then read the results back as script
// output, as RGraph state or as stage pixels. Setting a point updates the stored value and its
// offset at once, but pixels follow only after stage passes, so passes() comes before pixel
// checks. In the RGraph arguments used here the first two numbers place the graph, the fourth and
// fifth give width and height, and the last three give points per series, the value limit and the
// number of series.
constexpr uint8_t kBackground = 7, kLine = 200;

class GraphTest : public StockStageTest {
 protected:
  // The cast is unchecked, so the variable must hold an RGraph.
  RGraph* graph(const char* var) { return static_cast<RGraph*>(object(var)); }
  // Clears earlier output first, so the result holds just what this script says, joined by "|". An
  // empty line still adds its separator, unless nothing but empty lines came before it.
  std::string say(const std::string& lines) {
    this->lines.clear();
    run(lines, 200);
    std::string out;
    for (const std::string& l : this->lines) out += (out.empty() ? "" : "|") + l;
    return out;
  }
};

TEST_F(GraphTest, ValuesAreScaledIntoTheHeight) {
  run("g=RGraph 10 20 1 100 100 4 50 1\nset g lineColorIndex 1 200\nplay g setPoints 1 0 25 0 49\n"
      "set g point 1 3 50\nset g noDisplayedPoints 3\n");
  RGraph* g = graph("g");
  ASSERT_NE(g, nullptr);
  // Points are spaced by width over point count, 100 / 4 = 25, so the last one stands at 75 and
  // not at the right edge.
  EXPECT_EQ(g->xOffsets(), (std::vector<int32_t>{0, 25, 50, 75}));
  // An offset counts down from the top: 100 - value * 100 / 50, so 25 gives 50 and 49 gives 2. The
  // limit itself is out of range, and the refused point keeps 0, at offset 100.
  EXPECT_EQ(g->series(1)->yOffsets, (std::vector<int32_t>{50, 100, 2, 100}));
  EXPECT_EQ(g->series(1)->values, (std::vector<int32_t>{25, 0, 49, 0}));  // 50 refused
  passes(2);
  // Each point stands one line width above its value.
  EXPECT_EQ(pixel(10, 69), kLine);
  EXPECT_EQ(pixel(35, 119), kLine);
  EXPECT_EQ(pixel(60, 21), kLine);
  EXPECT_EQ(pixel(85, 119), kBackground);  // the fourth point is not shown
  EXPECT_EQ(pixel(10, 119), kBackground);
  // Equal counts prove that no line pixel lies right of the third point, x = 60.
  EXPECT_EQ(countPixels(VXRect(10, 20, 110, 120), kLine), countPixels(VXRect(10, 20, 61, 120), kLine));
}

TEST_F(GraphTest, PointsAndTheirCountStayInRange) {
  // The count is clamped to 0..20, while bad points are dropped. setPoints starts at index 18, so
  // 5 and 6 land on 18 and 19 and the 7 falls off the end. Reading a point outside the graph gives
  // 0.
  EXPECT_EQ(say("g=RGraph 0 0 1 200 100 20 10 2\nset g noDisplayedPoints 500\nget g noDisplayedPoints a\n"
                "set g noDisplayedPoints -3\nget g noDisplayedPoints b\nsay a b\n"
                "play g setPoints 2 18 5 6 7\nget g point 2 17 c\nget g point 2 18 d\nget g point 2 19 e\n"
                "get g point 1 18 f\nsay c d e f\n"
                "set g point 2 0 -1\nset g point 2 -1 3\nset g point 3 0 3\nset g point 2 20 3\n"
                "get g point 2 0 h\nget g point 2 20 i\nget g point 3 0 j\nget g point 0 0 k\nsay h i j k\n"),
            "20 0|0 5 6 0|0 0 0 0");
}

TEST_F(GraphTest, ASeriesOutsideTheGraphReadsNothing) {
  // Unlike point, these properties read as empty text for a bad series, hence the two empty pieces
  // at the end. Series 1 shows the defaults: width 1, colour -1.
  EXPECT_EQ(say("g=RGraph 0 0 1 100 100 4 10 2\nset g lineWidth 2 3\nset g lineColorIndex 2 9\n"
                "set g lineWidth 3 4\nset g lineColorIndex 0 8\n"
                "get g lineWidth 2 a\nget g lineColorIndex 2 b\nget g lineWidth 1 c\nget g lineColorIndex 1 d\n"
                "say a b c d\n"
                "get g lineWidth 3 e\nget g lineColorIndex 0 f\nsay e\nsay f\n"),
            "3 9 1 -1||");
}

// Colours and widths show only at the next redraw of the graph's area.
TEST_F(GraphTest, ChangesOfLookShowAtTheNextRedraw) {
  run("g=RGraph 10 20 1 100 100 4 50 1\nset g lineColorIndex 1 200\nplay g setPoints 1 0 25 25 25 25\n"
      "set g noDisplayedPoints 4\n");
  passes(2);
  EXPECT_EQ(pixel(40, 69), kLine);
  RGraph* g = graph("g");
  // The series number travels in the shared argument list, which is therefore cleared and refilled
  // before each setProperty.
  RArgList::clear();
  RArgList::push("1");
  g->setProperty("lineColorIndex", "201");
  RArgList::clear();
  RArgList::push("1");
  g->setProperty("lineWidth", "3");
  passes(2);
  EXPECT_EQ(pixel(40, 69), kLine);
  // Without this the two passes above leave the old line standing.
  g->invalidate();
  passes(2);
  // Three pixels wide, centred on the point two pixels higher.
  for (int32_t y : {66, 67, 68}) EXPECT_EQ(pixel(40, y), 201) << y;
  // The old one-pixel line must be gone, not just painted over.
  EXPECT_EQ(pixel(40, 69), kBackground);
}

TEST_F(GraphTest, OneShownPointIsADotAndTheOutlineIsBlue) {
  run("g=RGraph 10 20 1 100 100 4 50 1\nset g lineColorIndex 1 200\nset g point 1 0 25\n"
      "set g noDisplayedPoints 1\nset g isOutlineVisible 1\n");
  passes(2);
  EXPECT_EQ(pixel(10, 69), kLine);
  // The area leaves out the outline's top, right and bottom edges but keeps column 10, where the
  // dot is drawn over the left edge.
  EXPECT_EQ(countPixels(VXRect(10, 21, 109, 119), kLine), 1);
  // The colour index is sampled from a corner, so the test depends on no palette position.
  const uint8_t blue = pixel(10, 20);
  EXPECT_NE(blue, kBackground);
  EXPECT_NE(blue, kLine);
  for (const VXPoint& p : {VXPoint(109, 20), VXPoint(10, 119), VXPoint(109, 119), VXPoint(60, 20)})
    EXPECT_EQ(pixel(p.x, p.y), blue) << p.x << "," << p.y;
  EXPECT_EQ(pixel(60, 21), kBackground);
}

// Sizes no graph can have are kept to what one can; values are refused
// without a maximum; nothing is drawn but the outline.
TEST_F(GraphTest, DegenerateSizes) {
  // Negative counts become 0 and huge ones stop at the class limits. In b the limit is 0, so even
  // the value 0 is out of range, yet points can still be shown. In e, 100000 * 99999 exceeds 32
  // bits, and the offset must still be 100000 - 99999 = 1.
  run("a=RGraph 0 0 1 100 100 -5 10 -2\nb=RGraph 0 0 1 100 100 4 0 1\nc=RGraph 0 0 1 -100 50 2000000000 10 100\n"
      "d=RGraph\nset a noDisplayedPoints 3\nset a point 1 0 1\nset b point 1 0 0\nset b noDisplayedPoints 2\n"
      "set c noDisplayedPoints 100000\nset c point 64 16383 9\nset c lineWidth 1 2000000000\n"
      "set a isOutlineVisible 1\ne=RGraph 0 0 1 10 100000 1 100000 1\nset e point 1 0 99999\n");
  passes(2);
  RGraph *a = graph("a"), *b = graph("b"), *c = graph("c"), *d = graph("d");
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(a->numPoints(), 0);
  EXPECT_EQ(a->seriesCount(), 0);
  EXPECT_EQ(a->noDisplayedPoints(), 0);
  EXPECT_EQ(b->series(1)->values[0], 0);
  EXPECT_EQ(b->noDisplayedPoints(), 2);
  EXPECT_EQ(c->numPoints(), RGraph::kMaxPoints);
  EXPECT_EQ(c->seriesCount(), RGraph::kMaxSeries);
  EXPECT_EQ(c->noDisplayedPoints(), RGraph::kMaxPoints);
  EXPECT_EQ(c->series(64)->values[16383], 9);
  EXPECT_EQ(d->numPoints(), 0);
  // Height times value is counted in 64 bits.
  EXPECT_EQ(graph("e")->series(1)->yOffsets[0], 1);
  // Clamping and refusing are silent: no alert reaches the script's user.
  EXPECT_TRUE(alerts.empty());
}

TEST_F(GraphTest, EveryMemberIsDeclared) {
  using namespace membertable;
  // Each row's script runs on the same graph, so its values must fit the five points and limit of
  // 10 created below, and the width and height given here must match too. setPoints 1 2 3 4 writes
  // 3 and 4 from index 2, which puts 4 at index 3.
  const std::vector<Row> rows = joined(
      trinketRows("100", "60"),
      {
          {"isOutlineVisible", kMemberProperty, kReadWrite, "set $ isOutlineVisible 1\nget $ isOutlineVisible v\nsay v",
           "1"},
          {"lineColorIndex", kMemberProperty, kReadWrite, "set $ lineColorIndex 1 12\nget $ lineColorIndex 1 v\nsay v",
           "12"},
          {"lineWidth", kMemberProperty, kReadWrite, "set $ lineWidth 1 2\nget $ lineWidth 1 v\nsay v", "2"},
          {"noDisplayedPoints", kMemberProperty, kReadWrite,
           "set $ noDisplayedPoints 2\nget $ noDisplayedPoints v\nsay v", "2"},
          {"point", kMemberProperty, kReadWrite, "set $ point 1 1 7\nget $ point 1 1 v\nsay v", "7"},
          {"setPoints", kMemberMethod, kNone, "play $ setPoints 1 2 3 4\nget $ point 1 3 v\nsay v", "4"},
      });
  run("gr=RGraph 10 20 1 100 60 5 10 1\n" + scriptOf("gr", rows), 200);
  RObject* g = object("gr");
  ASSERT_NE(g, nullptr);
  expectRecords(g, rows);
  // The whole output is compared in row order, so a row that prints too much or too little fails
  // as well.
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
