// The grid container: the starting cells, pieces read from attributes (good
// and damaged), the fit test and the nine candidate cells, the stamps and
// what taking a piece out frees, the patterns, permanent pieces, grids
// without cells, and the drawn cells.
#include <gtest/gtest.h>

#include "activities/puzzle/RGridContainer.h"
#include "engine/object/RArgList.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// g: 5 columns by 2 rows of 20 x 20 cells at (100, 100), z 5, all free.
// Answers are 40 x 20 cards whose hot point is 10, 10 in: at (x, y) it lies
// in the cell ((x - 90) / 20, (y - 90) / 20).
class GridTest : public KitTest {
 protected:
  void make(const std::string& more, const char* grid = "100 100 5 5 2 20 20 0") {
    run(std::string("g=RGridContainer ") + grid + "\n" + more, 60);
  }
  static std::string answer(const char* var, int32_t x, int32_t y, const std::string& piece) {
    return std::string(var) + "=RGraphicAnswer " + std::to_string(x) + " " + std::to_string(y) + " 20 100 \"" +
           piece + "\"\nset " + var + " hotPointX 10\nset " + var + " hotPointY 10\n";
  }
  RGridContainer* g() { return get<RGridContainer>("g"); }
  bool accepts(const char* var) {
    int32_t score = -1;
    return g()->hitTest(get<RAnswer>(var), &score);
  }
  void add(const char* var) { g()->addAnswer(get<RAnswer>(var)); }
  std::string cells() { return prop("g", "answerMatchString"); }
  // A script call of one of the grid's methods.
  template <class... A>
  void call(const char* method, const A&... texts) {
    g()->callMethod(method, texts..., kArgEnd);
  }
  // A grid property read with an operand, as "get g NAME OPERAND v" does.
  std::string read(const char* name, const char* operand) {
    RArgList::clear();
    RArgList::push(operand);
    return g()->getProperty(name).value_or("(none)");
  }
};

TEST_F(GridTest, StartingCellsByPattern) {
  struct Case {
    const char* grid;
    const char* cells;
  };
  for (const Case& c : {Case{"0 0 5 3 2 10 10 1", " * * *"}, Case{"0 0 5 3 2 10 10 2", "* * * "},
                        Case{"0 0 5 5 1 10 10 2", "* * *"}, Case{"0 0 5 2 2 10 10 7", "    "},
                        Case{"0 0 5 2 2 10 10 0", "    "}}) {
    make("", c.grid);
    EXPECT_EQ(cells(), c.cells) << c.grid;
    EXPECT_EQ(prop("g", "isFull"), "0");
  }
}

TEST_F(GridTest, APieceStampsItsLettersAndItsBoxMustStayInside) {
  make(answer("a", 160, 100, "2;2;1;1;AB*C") + answer("b", 180, 100, "2;2;1;1;AB*C"));
  EXPECT_TRUE(g()->canPlace(get<RAnswer>("a"), 3, 0));
  EXPECT_FALSE(g()->canPlace(get<RAnswer>("a"), 4, 0));  // its box would reach column 5
  ASSERT_TRUE(accepts("a"));
  add("a");
  EXPECT_EQ(cells(), "   AB    C");
  expectAt("a", 160, 100, 6);  // the hot point on the cell's centre, over the grid
  EXPECT_FALSE(g()->canPlace(get<RAnswer>("b"), 3, 0));  // over A and B
  EXPECT_EQ(prop("g", "isFull"), "0");
}

TEST_F(GridTest, AOneCellPieceOverABlockedCellGoesToItsFreeUpperLeftNeighbour) {
  // Pattern 1 on 4 columns blocks the odd columns: the cell (1, 1) is
  // blocked, its upper left neighbour (0, 0) free (so is (1, 0)'s left,
  // but the upper left comes second, right after the cell itself).
  make(answer("a", 110, 110, "1;1;1;1;A"), "100 100 5 4 2 20 20 1");
  ASSERT_EQ(cells(), " * * * *");
  ASSERT_TRUE(accepts("a"));
  add("a");
  EXPECT_EQ(cells(), "A* * * *");
  expectAt("a", 100, 100, 6);
}

TEST_F(GridTest, PatternsMatchCellByCellWithTildeForAny) {
  make(answer("a", 160, 100, "2;2;1;1;AB*C") + "play g addAnswerMatch \"~~~BA\"");
  add("a");
  EXPECT_EQ(prop("g", "isSolved"), "0");
  struct Case {
    const char* pattern;
    bool matches;
  };
  for (const Case& c : {Case{"~~~AB~~~~C", true}, Case{"   AB", true}, Case{"", true}, Case{"~~~AB~~~~D", false},
                        Case{"~~~AB~~~~C~~~~~~", true}, Case{"A", false}})
    EXPECT_EQ(RGridContainer::matches(c.pattern, g()->cells()), c.matches) << c.pattern;
  call("addAnswerMatch", "~~~AB~~~~C");
  EXPECT_EQ(prop("g", "isSolved"), "1");
  call("dumpAnswerMatches");
  EXPECT_EQ(prop("g", "isSolved"), "0");
}

// Good pieces fit somewhere on an empty 5 x 2 grid; damaged ones fit
// nowhere and a permanent one stamps a single "*".
TEST_F(GridTest, PieceTextsGoodAndDamaged) {
  const std::string shape200(200, 'Q');
  struct Case {
    std::string text;
    bool good;
    bool fits = true;  // somewhere on the grid
  };
  const std::vector<Case> cases = {
      {"2;2;1;1;AB*C", true},
      {" 2; 2; 2; 1; AB*C", true},  // blanks before the numbers and the shape
      {"1;1;1;1;A extra", true},    // the shape ends at the first blank
      {"2;1;1;1;" + shape200, true},
      {"5;2;5;2;ABCDEFGHIJ", true},
      {"+1;1;1;1;A", true},
      {"", false, false},
      {"2;2;1;1", false, false},
      {"2;2;1;1;", false, false},
      {"2;2;1", false, false},
      {"2;2;1;;AB*C", false, false},
      {"2 ;2;1;1;AB*C", false, false},
      {"x;2;1;1;AB*C", false, false},
      {"0;2;1;1;AB*C", false, false},
      {"2;0;1;1;AB*C", false, false},
      {"-2;2;1;1;AB*C", false, false},
      {"2;-2;1;1;AB*C", false, false},
      {"2;2;1;1;AB*", false, false},  // shorter than its box
      {"3;3;1;1;ABC DEFGHI", false, false},
      {"2;2;3;1;AB*C", false, false},  // anchors outside the box
      {"2;2;1;3;AB*C", false, false},
      {"2;2;0;1;AB*C", false, false},
      {"2;2;1;-1;AB*C", false, false},
      {"4294967296;4294967296;1;1;AB", false, false},  // a huge box
      {"99999999999999999999;2;1;1;AB", false, false},
      {"3037000500;3037000500;1;1;AB", false, false},
      {"6;1;1;1;ABCDEF", true, false},  // wider than the grid
      {"1;3;1;1;ABC", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GridPiece::parse(c.text).has_value(), c.good);
    table().clear();
    table().init();
    lines.clear();
    make(answer("a", 110, 100, "") + answer("b", 110, 100, ""));
    get<RAnswer>("a")->setAttributeText(c.text.c_str());
    get<RAnswer>("b")->setAttributeText(c.text.c_str());
    bool fits = false;
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t col = 0; col < 5; ++col) fits = fits || g()->canPlace(get<RAnswer>("a"), col, row);
    EXPECT_EQ(fits, c.good && c.fits);
    if (GridPiece::parse(c.text)) continue;
    EXPECT_FALSE(accepts("a"));
    call("addPermanentPiece", "b", "2", "1");
    EXPECT_EQ(cells(), " *        ");
    call("clearPermanentPieces");
    EXPECT_EQ(cells(), "          ");
  }
}

TEST_F(GridTest, APieceCrossingAnEdgeIsRefused) {
  // A 2 x 2 box anchored at its upper left goes off the right edge from
  // column 4 and off the bottom from row 1; anchored at its lower right, off
  // the left edge at column 0 and off the top at row 0.
  make(answer("a", 110, 100, "2;2;1;1;ABCD") + answer("b", 110, 100, "2;2;2;2;ABCD"));
  auto* a = get<RAnswer>("a");
  auto* b = get<RAnswer>("b");
  EXPECT_FALSE(g()->canPlace(a, 4, 0));
  EXPECT_FALSE(g()->canPlace(a, 0, 1));
  EXPECT_TRUE(g()->canPlace(a, 3, 0));
  EXPECT_FALSE(g()->canPlace(b, 0, 1));
  EXPECT_FALSE(g()->canPlace(b, 1, 0));
  EXPECT_TRUE(g()->canPlace(b, 1, 1));
  EXPECT_FALSE(g()->canPlace(a, -1, 0));
  EXPECT_FALSE(g()->canPlace(a, 0, 2));
}

TEST_F(GridTest, PickingAPieceUpFreesItsCellsAndDroppingItBackFits) {
  // The card's top left at window (44, 284); the grid's cell (3, 0) at window (144, 84).
  make(answer("a", 60, 300, "2;2;1;1;AB*C") + "p=RPuzzle\nplay p addContainer \"g\"\nplay p addAnswer \"a\"\n" +
       sayEvents("g", {"answerPlaced", "answerRemoved"}));
  drag({{50, 290}, {100, 200}, {150, 90}});
  EXPECT_EQ(cells(), "   AB    C");
  EXPECT_EQ(lines, (Lines{"g.answerPlaced"}));
  forgetClicks();
  press({150, 90});
  moveTo({120, 60});
  EXPECT_EQ(cells(), "          ");
  moveTo({150, 90});
  release({150, 90});
  EXPECT_EQ(cells(), "   AB    C");
  EXPECT_EQ(prop("g", "answerCount"), "1");
}

TEST_F(GridTest, APieceMovedBeforeItIsTakenOutFreesOnlyItsOwnCells) {
  // e's left inset is its whole width: centring its (empty) inner
  // rectangle on the cell (1, 1) leaves its hot point over (0, 1), F.
  make(answer("a", 100, 100, "2;1;1;1;AB") + answer("b", 140, 100, "2;1;1;1;CD") + answer("d", 100, 120, "1;1;1;1;F") +
       answer("e", 120, 120, "1;1;1;1;E") + "set e extraLeft 40");
  for (const char* v : {"a", "b", "d", "e"}) add(v);
  ASSERT_EQ(cells(), "ABCD FE   ");
  expectAt("e", 100, 120, 6);
  get<RAnswer>("a")->setProperty("homeX", "140");  // its hot point now over C
  g()->removeAnswer(get<RAnswer>("a"));
  EXPECT_EQ(cells(), "  CD FE   ");
  g()->removeAnswer(get<RAnswer>("e"));
  EXPECT_EQ(cells(), "  CD F    ");
}

TEST_F(GridTest, ADeletedPiecesCellsAreFreedBeforeTheNextReadOrTest) {
  make(answer("a", 100, 100, "2;1;1;1;AB") + answer("b", 100, 100, "2;1;1;1;CD"));
  add("a");
  ASSERT_EQ(cells(), "AB        ");
  drop("a");
  EXPECT_TRUE(g()->canPlace(get<RAnswer>("b"), 0, 0));
  EXPECT_EQ(cells(), "          ");
  EXPECT_EQ(prop("g", "answerCount"), "1");  // the entry stays, resolving to nothing
}

TEST_F(GridTest, ADirectPlacementWhereNothingFitsCentresOnTheClampedCellAndStampsNothing) {
  make(answer("a", 100, 100, "5;2;1;1;ABCDEFGHIJ") + answer("b", 400, 300, "2;1;1;1;XY"));
  add("a");
  add("b");  // nowhere to go: onto the last cell, (4, 1)
  EXPECT_EQ(cells(), "ABCDEFGHIJ");
  expectAt("b", 180, 120, 6);
  g()->removeAnswer(get<RAnswer>("b"));
  EXPECT_EQ(cells(), "ABCDEFGHIJ");
  g()->removeAnswer(get<RAnswer>("a"));
  EXPECT_EQ(cells(), "          ");
}

TEST_F(GridTest, ADisabledGridStillAcceptsAndCellNumbersOnlyForHeldAnswers) {
  make(answer("a", 100, 120, "1;1;1;1;A") + answer("b", 100, 100, "1;1;1;1;B") + "set g enabled 0");
  EXPECT_TRUE(accepts("a"));
  add("a");
  EXPECT_EQ(read("answerGridCellH", "a"), "1");
  EXPECT_EQ(read("answerGridCellV", "a"), "2");
  EXPECT_EQ(read("answerGridCellH", "b"), "");
  EXPECT_EQ(read("answerGridCellV", "nobody"), "");
}

TEST_F(GridTest, GridsWithoutCellsAcceptNothing) {
  for (const char* grid : {"100 100 5 0 2 20 20 0", "100 100 5 5 0 20 20 0", "100 100 5 5 2 0 20 0",
                           "100 100 5 5 2 20 0 1", "100 100 5 -5 -2 20 20 0", "100 100 5 5 2 -20 -20 0",
                           "100 100 5 1000 1000 1 1 0", "100 100 5"}) {
    SCOPED_TRACE(grid);
    table().clear();
    table().init();
    lines.clear();
    make(answer("a", 100, 100, "1;1;1;1;A") + answer("b", 100, 100, "1;1;1;1;B"), grid);
    EXPECT_FALSE(accepts("a"));
    EXPECT_FALSE(g()->canPlace(get<RAnswer>("a"), 0, 0));
    add("a");
    expectAt("a", 100, 100, 20);  // left where it was
    call("addPermanentPiece", "b", "1", "1");
    EXPECT_EQ(cells(), "");
    EXPECT_EQ(read("answerGridCellH", "a"), "");
    EXPECT_EQ(read("answerGridCellV", "a"), "");
    EXPECT_EQ(prop("b", "touchy"), "1");
    g()->removeAnswer(get<RAnswer>("a"));
    EXPECT_TRUE(g()->bounds().isEmpty());
  }
}

TEST_F(GridTest, PermanentPiecesOverwriteStayInsideAndClearFreesWhatTheyCovered) {
  make(answer("a", 0, 0, "3;1;1;1;XYZ") + answer("b", 0, 0, "2;2;2;2;PQRS") + answer("c", 0, 0, "1;1;1;1;C") +
           "play g addPermanentPiece \"a\" 4 2\nplay g addPermanentPiece \"b\" 1 1\n"
           "play g addPermanentPiece \"c\" 0 1\nplay g addPermanentPiece \"c\" 6 1\nget a touchy t\n"
           "get g answerCount n\nsay t n",
       "100 100 5 5 2 20 20 1");
  EXPECT_EQ(lines, (Lines{"0 0"}));
  // a over (3, 1): X at index 8 and Y at 9 over a blocked cell, Z off the
  // right edge; b's lower right cell on (0, 0): only S inside.
  EXPECT_EQ(cells(), "S* * * *XY");
  expectAt("a", 160, 120, 6);
  EXPECT_EQ(prop("g", "answerGridCellH"), "");
  drop("b");  // the deleted piece's S goes at the next read
  EXPECT_EQ(cells(), " * * * *XY");
  call("clearPermanentPieces");
  EXPECT_EQ(prop("a", "touchy"), "1");
  EXPECT_EQ(cells(), " * * * *  ");  // the blocked cell under Y freed too
  call("clearPermanentPieces");
  EXPECT_EQ(cells(), " * * * *  ");
}

TEST_F(GridTest, ShownCellsFollowTheCheckerboardAndPatternZeroDrawsOutlines) {
  // Grid colour 3, fill colour 9; 3 x 2 cells of 20 at (100, 100).
  for (const char* grid : {"100 100 5 3 2 20 20 1", "100 100 5 3 2 20 20 2", "100 100 5 3 2 20 20 0"}) {
    SCOPED_TRACE(grid);
    table().clear();
    table().init();
    make("set g gridColorIndex 3\nset g fillColorIndex 9\nset g isGridVisible 1\nget g fillColorIndex f\n"
         "get g gridColorIndex c\nget g isGridVisible v\nsay f c v",
         grid);
    passes(3);
    EXPECT_EQ(lines.back(), "9 3 1");
    const char pattern = grid[std::string(grid).size() - 1];
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t j = 0; j < 2; ++j) {
        const bool odd = (i + j) % 2 == 1;
        const uint8_t inside = pattern == '1' ? (odd ? 9 : kBackground) : pattern == '2' ? (odd ? kBackground : 9)
                                                                                         : kBackground;
        EXPECT_EQ(pixel(110 + 20 * i, 110 + 20 * j), inside) << i << " " << j;
        EXPECT_EQ(pixel(100 + 20 * i, 110 + 20 * j), 3) << i << " " << j;  // the outline
      }
    EXPECT_EQ(pixel(99, 110), kBackground);
    g()->setProperty("isGridVisible", "0");
    passes(3);
    EXPECT_EQ(pixel(100, 110), kBackground);
  }
}

TEST_F(GridTest, ACopyKeepsTheCellsAndMatchesButNoPieces) {
  make(answer("a", 100, 100, "1;1;1;1;A") + answer("b", 0, 0, "1;1;1;1;B") +
       "play g addAnswerMatch \"A\"\nplay g addPermanentPiece \"b\" 2 1");
  add("a");
  std::unique_ptr<RGridContainer> copy(static_cast<RGridContainer*>(g()->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->cells(), "AB        ");
  EXPECT_TRUE(copy->isSolved());
  copy->clearPermanentPieces();
  EXPECT_EQ(copy->cells(), "AB        ");
  EXPECT_EQ(prop("b", "touchy"), "0");
}

}  // namespace
}  // namespace kit_test
