// Answers dragged onto the containers of a puzzle with the mouse: what each
// release scores, where the answer ends, the events in their order and the
// sounds. Points are window points; the stage shows itself from (16, 16).
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace kit_test {
namespace {

// Drags answers over a scripted puzzle and compares the events, sounds, resting places and
// properties that follow. The first argument of `scene` is script that takes effect before the
// containers are added, the second comes after them. `lines` and `sounds` pile up over a test, so
// one that looks at its last drag alone clears them or starts from `afterA1InC1`, which leaves a1
// in c1 and both logs empty. The right places are a1 in c1 and a2 in c2.
class PuzzleDrag : public KitTest {};

TEST_F(PuzzleDrag, TheReleaseGoesToTheContainerThatScoresBest) {
  run(scene(), 60);
  // Window (54, 294) is stage (70, 310), so a1 at (50, 300) is held 20 right of and 10 below its
  // corner. The last move, to stage (160, 130), therefore puts that corner at (140, 120).
  press({54, 294});
  moveTo({100, 200});
  moveTo({144, 114});
  // The card's inner rectangle (140, 120, 180, 140) lies wholly in c1.
  auto* a1 = get<RAnswer>("a1");
  int32_t score = -1;
  EXPECT_TRUE(get<RContainer>("c1")->hitTest(a1, &score));
  // 800 is the area of the whole 40 x 20 card.
  EXPECT_EQ(score, 800);
  EXPECT_FALSE(get<RContainer>("c2")->hitTest(a1, &score));
  release({144, 114});

  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped", "c1.answerFlyOn", "a1.addedToContainer", "c1.answerPlaced"}));
  EXPECT_EQ(sounds, (std::vector<int32_t>{1, 2}));
  expectAt("a1", 130, 115, 6);
  EXPECT_EQ(prop("c1", "answerCount"), "1");
  EXPECT_EQ(prop("a1", "isUsed"), "1");
  EXPECT_EQ(prop("c1", "isSolved"), "1");
  EXPECT_EQ(prop("p", "isSolved"), "0");
  EXPECT_EQ(shown({115, 100}), kCard);
  // Stage (175, 137) was under the card at the release but is outside it once it settles at (130,
  // 115), so its old place must have been redrawn.
  EXPECT_EQ(shown({159, 121}), kBackground);
}

TEST_F(PuzzleDrag, WithFlyoversTheContainerHearsOfTheAnswerAtTheMoveThatBringsItOver) {
  run(scene("set p processFlyovers 1\n"), 60);
  press({54, 294});
  moveTo({100, 200});
  moveTo({144, 114});
  // Each move's hook runs before the stage moves the answer.
  EXPECT_EQ(lines, (Lines{"a1.pickedUp"}));
  // One pixel is enough: this move's hook finds the answer at (140, 120), where the move before
  // left it.
  moveTo({145, 114});
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerFlyOn"}));
  release({145, 114});
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerFlyOn", "a1.dropped", "a1.addedToContainer", "c1.answerPlaced"}));
}

TEST_F(PuzzleDrag, AWrongAnswerIsRejectedOnlyByContainersAddedAfterTheFlagWasSet) {
  run(scene("set p rejectIncorrectAnswers 1\n"), 60);
  drag(kA2ToC1);
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped"}));
  // 1 comes with the pick-up and 3 with the return home; a placed answer gives 2 instead.
  EXPECT_EQ(sounds, (std::vector<int32_t>{1, 3}));
  expectAt("a2", 150, 300, 20);
  EXPECT_EQ(prop("a2", "isUsed"), "0");
}

TEST_F(PuzzleDrag, TheRejectFlagSetAfterTheContainersWereAddedDoesNotReachThem) {
  run(scene("", "set p rejectIncorrectAnswers 1\n"), 60);
  drag(kA2ToC1);
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped", "c1.answerFlyOn", "a2.addedToContainer", "c1.answerPlaced"}));
  EXPECT_EQ(prop("a2", "isUsed"), "1");
}

TEST_F(PuzzleDrag, AnAnswerTakenOutAndDroppedNowhereGoesHome) {
  afterA1InC1();
  drag({{134, 109}, {300, 250}, {484, 384}});
  // Leaving c1 is told in two steps: answerRemoved at the pick-up, answerFlyOff only after the
  // release.
  EXPECT_EQ(lines,
            (Lines{"a1.pickedUp", "c1.answerRemoved", "a1.removedFromContainer", "a1.dropped", "c1.answerFlyOff"}));
  EXPECT_EQ(sounds, (std::vector<int32_t>{1, 3}));
  expectAt("a1", 50, 300, 20);
  EXPECT_EQ(prop("c1", "answerCount"), "0");
}

TEST_F(PuzzleDrag, MovedFromOneContainerToAnotherTheFirstHearsItFlyOffAtTheRelease) {
  afterA1InC1();
  drag({{134, 109}, {250, 120}, {344, 119}});
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerRemoved", "a1.removedFromContainer", "a1.dropped", "c1.answerFlyOff",
                          "c2.answerFlyOn", "a1.addedToContainer", "c2.answerPlaced"}));
  expectAt("a1", 330, 115, 6);
}

// Accepts every answer with a fixed score.
class ScoredContainer : public RAttributeContainer {
 public:
  ScoredContainer(int32_t left, int32_t score) : RAttributeContainer(left, 400, left + 50, 450, 5, "x"), score(score) {}
  // Accepts even with a score of 0 or less and wherever the answer is, so the outcome rests on how
  // the puzzle compares scores.
  bool hitTest(RAnswer*, int32_t* s) override { return *s = score, true; }
  int32_t score;
};

TEST_F(PuzzleDrag, TheFirstOfEqualScoresWinsAndNoScoreAbove0LosesEverything) {
  struct Case {
    int32_t first, second;
    int winner;  // 0 none, 1 the first added, 2 the second
  };
  // A later container must score strictly more: a second 5 changes nothing, a 6 takes over.
  // Neither 0 nor -3 beats 0, so that answer ends in no container.
  for (const Case& c : {Case{5, 5, 1}, Case{5, 6, 2}, Case{0, -3, 0}}) {
    run(scene(), 60);
    auto* first = new ScoredContainer(0, c.first);
    auto* second = new ScoredContainer(100, c.second);
    ASSERT_GE(table().setObjectNamed("s1", first), 0);
    ASSERT_GE(table().setObjectNamed("s2", second), 0);
    get<RPuzzle>("p")->addContainer(first);
    get<RPuzzle>("p")->addContainer(second);
    drag({{54, 294}, {484, 384}});  // far from c1 and c2
    RContainer* in = get<RAnswer>("a1")->container();
    EXPECT_EQ(in, c.winner == 1 ? first : c.winner == 2 ? second : nullptr) << c.first << " " << c.second;
    table().clear();
    table().init();
    lines.clear();
    forgetClicks();
  }
}

TEST_F(PuzzleDrag, WithHomeType1ItGoesBackIntoTheContainerItCameFrom) {
  afterA1InC1("set p answerHomeType 1\n");
  drag({{134, 109}, {300, 250}, {484, 384}});
  // Going back home to c1 sends neither answerFlyOff nor answerFlyOn, though c1 still hears
  // answerPlaced.
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerRemoved", "a1.removedFromContainer", "a1.dropped",
                          "a1.addedToContainer", "c1.answerPlaced"}));
  expectAt("a1", 130, 115, 6);
  EXPECT_EQ(prop("c1", "answerCount"), "1");
}

TEST_F(PuzzleDrag, FillingTheLastContainerTellsFullUsedAndSolved) {
  afterA1InC1();
  drag(kA2ToC2);
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped", "c2.answerFlyOn", "a2.addedToContainer", "c2.answerPlaced",
                          "p.containersFull", "p.answersUsed", "p.puzzleSolved"}));
  expectAt("a2", 330, 115, 6);
  EXPECT_EQ(prop("p", "isSolved"), "1");
}

TEST_F(PuzzleDrag, FillingThemTheWrongWayEndsWithWrong) {
  run(scene(), 60);
  drag(kA1ToC2);
  lines.clear();
  drag(kA2ToC1);
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped", "c1.answerFlyOn", "a2.addedToContainer", "c1.answerPlaced",
                          "p.containersFull", "p.answersUsed", "p.puzzleWrong"}));
}

TEST_F(PuzzleDrag, LockedCorrectAnswersCanNoLongerBePickedUp) {
  afterA1InC1("set p lockCorrectAnswers 1\n");
  drag(kA2ToC2);
  lines.clear();
  click({334, 109});
  click({134, 109});
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(prop("a2", "touchy"), "0");
  expectAt("a2", 330, 115, 6);
}

TEST_F(PuzzleDrag, AWrongAnswerStaysPickableUnderTheLock) {
  run(scene("set p lockCorrectAnswers 1\n"), 60);
  drag(kA2ToC1);
  EXPECT_EQ(prop("a2", "touchy"), "1");
  lines.clear();
  drag({{134, 109}, {484, 384}});
  EXPECT_EQ(lines.front(), "a2.pickedUp");
  expectAt("a2", 150, 300, 20);
}

TEST_F(PuzzleDrag, AFullHandlerThatDeletesThePuzzleEndsTheRelease) {
  // The procedure says the event's name itself and then deletes p in the middle of the release.
  // Nothing may be sent for p after that, so answersUsed and puzzleSolved are absent below.
  afterA1InC1("", "procedure dropPuzzle\n[\nsay \"p.containersFull\"\ndrop p\n]\nset p containersFull dropPuzzle\n");
  drag(kA2ToC2);
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped", "c2.answerFlyOn", "a2.addedToContainer", "c2.answerPlaced",
                          "p.containersFull"}));
  EXPECT_EQ(object("p"), nullptr);
  // The answer outlives the puzzle, so it must not keep a drop handler that points to it; the drag
  // below would call it.
  EXPECT_EQ(get<RAnswer>("a2")->dropHandler(), nullptr);
  // The answers still move, now without a puzzle.
  lines.clear();
  drag({{334, 109}, {484, 384}});
  EXPECT_EQ(lines, (Lines{"a2.pickedUp", "a2.dropped"}));
}

}  // namespace
}  // namespace kit_test
