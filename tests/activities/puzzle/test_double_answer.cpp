// The double answer: its home at the smaller corner, a hit only on its two
// pictures, the texts' margins, offsets, depth and fonts, the selection of
// playAnimations, and a picture removed.
#include <gtest/gtest.h>

#include "activities/puzzle/RDoubleGraphicTextAnswer.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Checks an answer made of two pictures, each with its own text, mostly on one object that make
// builds and then adjusts with extra script lines. Scripts number the halves 1 and 2, while the
// C++ accessors count from 0, so text1 is text(0) and graphic1 is graphic(0). Hits depend on the
// pictures, and the texts take their boxes from them.
class DoubleAnswerTest : public KitTest {
 protected:
  void make(const std::string& more = "") {
    run("d=RDoubleGraphicTextAnswer 100 50 100 owl 40 80 200 bird 20 cat 3\n" + more, 30);
  }
  RDoubleGraphicTextAnswer* d() { return get<RDoubleGraphicTextAnswer>("d"); }
  VXRect box(int k) { return d()->text(k)->bounds(); }
};

// Home takes the smaller x and the smaller y separately: 40 from the second picture and 50 from
// the first, a point where neither picture has its corner.
TEST_F(DoubleAnswerTest, HomeIsTheSmallerCornerAndEachTextLiesOnItsPicture) {
  make();
  EXPECT_EQ(d()->home(), VXPoint(40, 50));
  EXPECT_EQ(box(0), VXRect(100, 50, 140, 70));
  EXPECT_EQ(box(1), VXRect(40, 80, 140, 130));
  EXPECT_EQ(prop("d", "attribute"), "cat");
  EXPECT_EQ(prop("d", "value"), "3");
}

TEST_F(DoubleAnswerTest, OnlyThePicturesAreHit) {
  // Moves the first text's box to (300, 50, 340, 70), so the point (310, 60) lies on the text
  // alone.
  make("set d text1OffsetX 200");
  EXPECT_FALSE(d()->hitTest(VXPoint(310, 60)));   // text 1, away from both pictures
  EXPECT_TRUE(d()->hitTest(VXPoint(110, 60)));    // picture 1
  EXPECT_TRUE(d()->hitTest(VXPoint(120, 100)));   // picture 2's opaque half
  EXPECT_FALSE(d()->hitTest(VXPoint(50, 100)));   // its transparent half
  d()->setProperty("isSolid", "1");
  EXPECT_TRUE(d()->hitTest(VXPoint(50, 100)));
}

TEST_F(DoubleAnswerTest, MarginsOffsetsAndDepth) {
  make("set d text1MarginLeft 10");
  EXPECT_EQ(box(0).left, 110);
  // The margin counts from the original left edge: 100 + 4 = 104, not 114.
  d()->setProperty("text1MarginLeft", "4");
  EXPECT_EQ(box(0).left, 104);
  d()->setProperty("text2OffsetY", "7");
  d()->setProperty("text2OffsetX", "5");
  EXPECT_EQ(box(1), VXRect(45, 87, 145, 137));
  // The picture's depth is the answer's 20 plus 3, and its text follows one above it.
  d()->setProperty("graphic1OffsetZ", "3");
  EXPECT_EQ(d()->graphic(0)->z(), 23);
  EXPECT_EQ(d()->text(0)->z(), 24);
  EXPECT_EQ(prop("d", "graphic1OffsetZ"), "3");
}

// A missing second operand differs from a 0: two zeros start both pictures, a single 0 starts
// neither. The test takes a repeat count of -1 as the sign that a picture was started.
TEST_F(DoubleAnswerTest, PlayAnimationsSelectsByItsOperands) {
  const struct {
    const char* operands;
    bool first, second;
  } cases[] = {{"0 0", true, true}, {"0", false, false}, {"1", true, false}, {"\"\" 1", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operands);
    make(std::string("play d playAnimations ") + c.operands);
    EXPECT_EQ(d()->graphic(0)->repeatCount == -1, c.first);
    EXPECT_EQ(d()->graphic(1)->repeatCount == -1, c.second);
    drop("d");
  }
}

// Two operands are a name and a size here, with 0 filled in between them, unlike the single text
// card, where they are an id and a colour. Every font call is recorded twice, once for each text,
// and the colour reaches the second text too.
TEST_F(DoubleAnswerTest, TheFontFormsGoByTheNumberOfOperands) {
  make("set d textColorIndex 9\nset d font 12\nget d textColorIndex v\nsay v\n"
       "set d font Sans 14\nget d textColorIndex v\nsay v\n"
       "set d font Serif 2 18\nset d font Serif 1 10 5\nget d textColorIndex v\nsay v");
  EXPECT_EQ(lines, (Lines{"9", "9", "5"}));
  EXPECT_EQ(fontCalls, (Lines{"id 12", "id 12", "Sans 0 14", "Sans 0 14", "Serif 2 18", "Serif 2 18",
                               "Serif 1 10", "Serif 1 10"}));
  EXPECT_EQ(d()->text(1)->colorIndex(), 5);
}

TEST_F(DoubleAnswerTest, APictureRemovedLeavesItsTextAndReadsFrameZero) {
  make("set d graphic1ID 0\nget d graphic1FrameNumber v\nsay v");
  EXPECT_EQ(lines, (Lines{"0"}));
  EXPECT_EQ(d()->graphic(0), nullptr);
  // The text keeps the box it had from the picture. Had there been no picture from the start, it
  // would be an empty box at home.
  EXPECT_EQ(box(0), VXRect(100, 50, 140, 70));
}

// Home still comes from the two creation points, (40, 50), and both texts share it although their
// own points differ.
TEST_F(DoubleAnswerTest, WithoutPicturesTheTextsWaitAtHomeAndNothingHits) {
  run("d=RDoubleGraphicTextAnswer 100 50 0 owl 40 80 0 bird 20 cat 3", 30);
  EXPECT_EQ(box(0), VXRect(40, 50, 40, 50));
  EXPECT_EQ(box(1), VXRect(40, 50, 40, 50));
  EXPECT_FALSE(d()->hitTest(VXPoint(40, 50)));
}

}  // namespace
}  // namespace kit_test
