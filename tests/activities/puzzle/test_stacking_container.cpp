// The stacking container: what it accepts by height, the pile from its
// bottom edge, answers dropping after a removal, the pile after the
// container moved or an answer was deleted, and the solved test by values.
#include <gtest/gtest.h>

#include "activities/puzzle/RStackingContainer.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// s: the rectangle (100, 100) to (160, 200), 100 high, z 5, value 10, any count.
class StackingTest : public KitTest {
 protected:
  void make(const std::string& answers) { run("s=RStackingContainer 100 100 60 100 5 10 -1\n" + answers, 30); }
  RStackingContainer* s() { return get<RStackingContainer>("s"); }
  void add(const char* var) { s()->addAnswer(get<RAnswer>(var)); }
  int32_t innerTop(const char* var) { return get<RAnswer>(var)->innerRect().top; }
  bool accepts(const char* var) {
    int32_t score = 0;
    return s()->hitTest(get<RAnswer>(var), &score);
  }
};

TEST_F(StackingTest, AcceptsWhatFitsInItsHeightAndIsFullAtTheTop) {
  // a 50 high (graphic 200), b 40 (a card with its top inset -20), c 10, d 11.
  make("a=RGraphicAnswer 0 0 20 200 x\nb=RGraphicAnswer 300 0 20 100 x\nset b extraTop -20\n"
       "c=RGraphicAnswer 110 120 20 100 x\nset c extraBottom 10\nd=RGraphicAnswer 110 120 20 100 x\n"
       "set d extraBottom 9");
  add("a");
  add("b");
  EXPECT_EQ(innerTop("a"), 150);  // wherever it was, on the bottom edge
  EXPECT_EQ(innerTop("b"), 110);  // and the next on it
  EXPECT_EQ(prop("s", "isFull"), "0");
  EXPECT_TRUE(accepts("c"));
  EXPECT_FALSE(accepts("d"));
  add("c");
  EXPECT_EQ(prop("s", "isFull"), "1");
  EXPECT_EQ(innerTop("c"), 100);
}

TEST_F(StackingTest, RemovingTheLowestDropsTheOthersWithOneSound) {
  make("a=RGraphicAnswer 0 0 20 100 x\nb=RGraphicAnswer 0 0 20 100 x\nc=RGraphicAnswer 0 0 20 100 x\n"
       "set s droppedSound 8");
  for (const char* v : {"a", "b", "c"}) add(v);
  EXPECT_EQ(innerTop("c"), 140);
  s()->removeAnswer(get<RAnswer>("c"));  // the top one: nothing moves
  EXPECT_TRUE(sounds.empty());
  add("c");
  s()->removeAnswer(get<RAnswer>("a"));
  EXPECT_EQ(innerTop("b"), 180);
  EXPECT_EQ(innerTop("c"), 160);
  EXPECT_EQ(sounds, (std::vector<int32_t>{8}));
}

TEST_F(StackingTest, AnAnswerItDoesNotHoldMovesNothingAndIsSilent) {
  make("a=RGraphicAnswer 0 0 20 100 x\nb=RGraphicAnswer 0 0 20 100 x\nx=RGraphicAnswer 110 190 20 100 x\n"
       "set s droppedSound 8");
  add("a");
  add("b");
  s()->removeAnswer(get<RAnswer>("x"));
  EXPECT_EQ(innerTop("b"), 160);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(StackingTest, TheNextAnswerLandsOnThePileAsItIsNow) {
  make("a=RGraphicAnswer 0 0 20 100 x\nb=RGraphicAnswer 0 0 20 100 x\nc=RGraphicAnswer 0 0 20 100 x");
  add("a");
  int32_t dx = 0, dy = -40;
  s()->offset(dx, dy);  // the container and its answers, as shiftContainers does
  EXPECT_EQ(innerTop("a"), 140);
  add("b");
  EXPECT_EQ(innerTop("b"), 120);  // on a, inside the container (60 to 160)
  drop("a");
  add("c");
  // The pile is b alone now: c's inner bottom goes one card above the
  // bottom edge (160 - 20), not above where a was.
  EXPECT_EQ(innerTop("c"), 120);
}

TEST_F(StackingTest, SolvedByTheSumOfValuesAndTheCount) {
  make("a=RGraphicAnswer 0 0 20 100 x 3\nb=RGraphicAnswer 0 0 20 100 x 7\n"
       "t=RStackingContainer 5 0 10 20 0");  // graphic, z, value: no count
  add("a");
  add("b");
  EXPECT_EQ(prop("s", "answerValue"), "10");
  EXPECT_EQ(prop("s", "isSolved"), "1");
  s()->solvedAnswerCount = 3;
  EXPECT_EQ(prop("s", "isSolved"), "0");
  auto* t = get<RStackingContainer>("t");
  EXPECT_EQ(t->solvedAnswerCount, 0);
  EXPECT_EQ(prop("t", "isSolved"), "1");  // holding nothing
  t->addAnswer(get<RAnswer>("a"));
  EXPECT_EQ(prop("t", "isSolved"), "0");
}

TEST_F(StackingTest, ADroppedSoundOfMinusOneIsSilent) {
  make("a=RGraphicAnswer 0 0 20 100 x\nb=RGraphicAnswer 0 0 20 100 x\nset s droppedSound 65535\n"
       "get s droppedSound v\nsay v");
  EXPECT_EQ(lines, (Lines{"-1"}));
  add("a");
  add("b");
  s()->removeAnswer(get<RAnswer>("a"));
  EXPECT_EQ(innerTop("b"), 180);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace kit_test
