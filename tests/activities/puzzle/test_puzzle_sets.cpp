// Puzzle sets and `play`: which answer and container get which values, the
// graphics and texts a set puts on the stage, the forms of the set methods
// and the random choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kit_fixture.h"

namespace kit_test {
namespace {

// Fills puzzle sets by script or through `callMethod`, lets `play` apply one, and reads the result
// back from the properties, the set's own records and the stage. Answers take pairs of attribute
// and text, containers take attributes alone. Scrambling is on unless the script turns it off, so
// tests that expect a certain answer to get a certain pair set scrambleAnswers to 0 before `play`.
class PuzzleSets : public KitTest {
 protected:
  RPuzzle* p() { return get<RPuzzle>("p"); }
  RPuzzleSet* set1() { return p()->sets().at(0); }
};

TEST_F(PuzzleSets, WithoutScramblingAnswerIGetsAssignmentI) {
  run(scene("", "set p scrambleAnswers 0\nplay p setAnswer 1 x X y Y\nplay p setContainer 1 y x\nplay p play"), 80);
  EXPECT_EQ(prop("a1", "attribute"), "x");
  EXPECT_EQ(prop("a2", "attribute"), "y");
  EXPECT_EQ(prop("c1", "attribute"), "y");
  EXPECT_EQ(prop("c2", "attribute"), "x");
  // play moves nothing and empties nothing.
  expectAt("a1", 50, 300, 20);
}

TEST_F(PuzzleSets, AShortSetLeavesTheRestAsTheyWere) {
  run(scene("", "set p scrambleAnswers 0\nplay p setAnswer 1 x X\nplay p setContainer 1 y\nplay p play"), 80);
  EXPECT_EQ(prop("a1", "attribute"), "x");
  EXPECT_EQ(prop("a2", "attribute"), "dog");
  EXPECT_EQ(prop("c1", "attribute"), "y");
  EXPECT_EQ(prop("c2", "attribute"), "dog");
}

TEST_F(PuzzleSets, ScramblingGivesEachAnswerOneOfTheAssignments) {
  run(scene("", "play p setAnswer 1 x X y Y"), 80);
  std::multiset<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    p()->play();
    // A multiset, so that both answers getting x would fail: each assignment has to be dealt
    // exactly once per play.
    std::multiset<std::string> now{prop("a1", "attribute"), prop("a2", "attribute")};
    EXPECT_EQ(now, (std::multiset<std::string>{"x", "y"}));
    seen.insert(prop("a1", "attribute"));
  }
  // If both orders are equally likely, a1 gets the same attribute in all 20 plays about once in
  // 524,288 runs.
  EXPECT_GT(seen.count("x"), 0u);
  EXPECT_GT(seen.count("y"), 0u);
}

TEST_F(PuzzleSets, SetNumbersCountFromOne) {
  run(scene("", "play p setAnswer 0 z Z\nplay p setContainer -4 z\n"), 80);
  EXPECT_EQ(p()->sets().count(), 0);  // below 1 names the first set, and there is none
  p()->play();
  EXPECT_EQ(prop("a1", "attribute"), "cat");
  // Naming set 3 while there is none creates sets 1 and 2 as well. The last pair has only its
  // attribute, "r"; kArgEnd ends the argument list.
  p()->callMethod("setAnswer", "3", "q", "Q", "r", kArgEnd);
  EXPECT_EQ(p()->sets().count(), 3);
  ASSERT_EQ(p()->sets().at(2)->answers.size(), 2u);
  EXPECT_EQ(p()->sets().at(2)->answers[1].attribute, "r");
  EXPECT_EQ(p()->sets().at(2)->answers[1].text, "");  // a missing text
  // The same 0 that created nothing above now reaches set 1, because that set exists.
  p()->callMethod("setAnswer", "0", "first", "F", kArgEnd);
  ASSERT_EQ(set1()->answers.size(), 1u);
  EXPECT_EQ(set1()->answers[0].attribute, "first");
}

TEST_F(PuzzleSets, TheFormsOfTextsAndGraphics) {
  // After the set number come the spare value, x, y, z and the text, centred by default; a
  // trailing 0 turns centring off. The longer form puts width and height between y and z.
  run(scene("",
            "play p setPuzzleText 1 9 100 50 5 centred\nplay p setPuzzleText 1 0 100 80 5 left 0\n"
            "play p setPuzzleText 1 0 10 20 200 40 6 boxed\nplay p setPuzzleGraphic 1 10 2000\n"
            "play p setPuzzleGraphic 1 300 400 7 100\n"),
      80);
  const std::vector<PuzzleText>& texts = set1()->texts;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].spare, 9);
  EXPECT_EQ(texts[0].width, -1);
  EXPECT_EQ(texts[0].centre, 1);
  EXPECT_EQ(texts[0].text, "centred");
  EXPECT_EQ(texts[1].centre, 0);
  EXPECT_EQ(texts[1].y, 80);
  EXPECT_EQ(texts[2].width, 200);
  EXPECT_EQ(texts[2].height, 40);
  EXPECT_EQ(texts[2].z, 6);
  EXPECT_EQ(texts[2].text, "boxed");
  const std::vector<PuzzleGraphic>& graphics = set1()->graphics;
  ASSERT_EQ(graphics.size(), 2u);
  // The short form gives only z and the graphic, so x and y hold this value in place of a
  // position.
  EXPECT_EQ(graphics[0].x, 11111);
  EXPECT_EQ(graphics[0].y, 11111);
  EXPECT_EQ(graphics[0].z, 10);
  EXPECT_EQ(graphics[0].graphicId, 2000);
  EXPECT_EQ(graphics[1].x, 300);
  EXPECT_EQ(graphics[1].graphicId, 100);
}

TEST_F(PuzzleSets, PlayPutsTheSetsGraphicsAndTextsOnTheStageAndReplacesThem) {
  run(scene("",
            "play p setPuzzleGraphic 1 300 400 7 100\nplay p setPuzzleGraphic 1 10 2000\n"
            "play p setPuzzleText 1 0 10 20 200 40 6 boxed\nplay p setPuzzleTextFont 3 12\n"),
      80);
  const int32_t before = stage->displayList().count();
  p()->play();
  EXPECT_EQ(p()->createdCount(), 2);  // resource 2000 does not exist
  EXPECT_EQ(stage->displayList().count(), before + 2);
  EXPECT_EQ(p()->font(), nullptr);  // no font hook: the texts take the stage's font
  EXPECT_EQ(p()->puzzleTextColorIndex, 12);
  passes(2);
  EXPECT_EQ(shown({300, 400}), kCard);
  p()->play();
  // Still two more than before, not four: the second `play` removed what the first had created.
  // Dropping the puzzle removes the rest.
  EXPECT_EQ(stage->displayList().count(), before + 2);
  drop("p");
  EXPECT_EQ(stage->displayList().count(), before);
}

TEST_F(PuzzleSets, AnAnswerWithoutTextTakesTheSetsTextAsItsGraphic) {
  run(scene("", "set p scrambleAnswers 0\nplay p setAnswer 1 x 101 y 100\nplay p play"), 80);
  passes(2);
  // Stage (70, 310) is on a1, whose text in the set was 101; a2 got 100 and shows the other card.
  EXPECT_EQ(shown({54, 294}), kOtherCard);
  EXPECT_EQ(shown({154, 294}), kCard);
}

TEST_F(PuzzleSets, RandomIndexesAvoidTheExcludedOneAndShufflesReachEveryOrder) {
  run("x=0", 5);
  // With a single index there is nothing else to choose, so the excluded one comes back; a count
  // of 0 gives 0 too.
  EXPECT_EQ(RPuzzle::randomIndex(1, 0), 0);
  EXPECT_EQ(RPuzzle::randomIndex(0, -1), 0);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(RPuzzle::randomIndex(2, 0), 1);
    const int32_t r = RPuzzle::randomIndex(5, 3);
    EXPECT_TRUE(r >= 0 && r < 5 && r != 3) << r;
  }
  // Every order of three comes up, the odd ones too.
  std::set<std::vector<int32_t>> orders;
  for (int i = 0; i < 200; ++i) {
    std::vector<int32_t> items{0, 1, 2};
    RPuzzle::shuffle(items);
    orders.insert(items);
  }
  EXPECT_EQ(orders.size(), 6u);
  // One swap away from the start, an order that a shuffle built only from rotations of three would
  // never reach.
  EXPECT_EQ(orders.count({1, 0, 2}), 1u);
  std::vector<int32_t> one{7};
  RPuzzle::shuffle(one);
  EXPECT_EQ(one, (std::vector<int32_t>{7}));
}

TEST_F(PuzzleSets, SolvedListsAreAlternativesToEveryContainerBeingSolved) {
  afterA1InC1("", "play p addSolvedContainerList \"c2\"\n");
  EXPECT_EQ(prop("p", "isSolved"), "0");
  drag(kA2ToC2);
  EXPECT_EQ(prop("p", "isSolved"), "1");
  p()->callMethod("clearSolvedContainerList", kArgEnd);
  EXPECT_EQ(prop("p", "isSolved"), "1");  // both containers are solved anyway
  // Taking a1 out leaves c2 solved, which the list "c2" would still have accepted; the 0 below
  // shows that the list is gone.
  drag({{134, 109}, {484, 384}});
  EXPECT_EQ(prop("p", "isSolved"), "0");
}

}  // namespace
}  // namespace kit_test
