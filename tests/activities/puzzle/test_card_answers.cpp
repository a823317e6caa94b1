// The card answers: the graphic child made at home, its frame, solid flag
// and removal; the text card's box, margins, offset, fonts, and a hit only
// on its graphic.
#include <gtest/gtest.h>

#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Checks the answer cards through scripts and simulated mouse input: events append to a list of
// lines, which a test compares with what it expects. Positions in scripts and boxes are stage
// points, while mouse calls take window points, 16 less in x and y. The card's graphic decides
// what can be clicked, and the text child has a box of its own that margins and offsets change.
class CardAnswerTest : public KitTest {
 protected:
  RGraphicTextAnswer* card(const char* var = "t") { return get<RGraphicTextAnswer>(var); }
  VXRect textBox(const char* var = "t") { return card(var)->textChild()->bounds(); }
};

// The frame number reads 0 without a graphic, and setting it to 2 is ignored, so the second read
// gives 0 as well.
TEST_F(CardAnswerTest, GraphicZeroRemovesTheGraphicAndEveryMemberThenDoesNothing) {
  run("a=RGraphicAnswer 50 300 20 200 x\nset a graphicID 0\nget a graphicFrameNumber v\nsay v\n"
      "play a playAnimation\nplay a replacePaletteEntry 1 2\nset a graphicFrameNumber 2\nget a graphicFrameNumber v\n"
      "say v",
      30);
  EXPECT_EQ(lines, (Lines{"0", "0"}));
  EXPECT_EQ(get<RGraphicAnswer>("a")->graphic(), nullptr);
}

// The card has moved to (200, 100), yet the new child starts at the home point (50, 300). Graphic
// 102 is 45 x 23, hence the corner (95, 323).
TEST_F(CardAnswerTest, ANewGraphicIsMadeAtHomeNotWhereTheAnswerIs) {
  run("a=RGraphicAnswer 50 300 20 100 x\nset a x 200\nset a y 100\nset a graphicID 102", 30);
  VXAnimation* g = get<RGraphicAnswer>("a")->graphic();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->bounds(), VXRect(50, 300, 95, 323));
}

TEST_F(CardAnswerTest, SolidCountsTheTransparentHalfOfTheGraphic) {
  // 200 is 100 x 50 with a transparent left half; (60, 310) lies in that half.
  for (const char* solid : {"0", "1"}) {
    SCOPED_TRACE(solid);
    lines.clear();
    run("a=RGraphicAnswer 50 300 20 200 x\nset a isSolid " + std::string(solid) + "\n" + sayEvents("a", {"pickedUp"}),
        30);
    forgetClicks();
    click({60 - 16, 310 - 16});
    EXPECT_EQ(lines, solid[0] == '1' ? Lines{"a.pickedUp"} : Lines{});
    // Removes the card so that the next round's click can meet just the new one.
    drop("a");
  }
}

TEST_F(CardAnswerTest, ANewGraphicDuringADragStillEndsInDropped) {
  run("a=RGraphicAnswer 50 300 20 100 x\n" + sayEvents("a", {"pickedUp", "dropped"}), 30);
  press({54, 294});
  // The button is still down here. The release must reach the answer although the child that took
  // the press no longer exists.
  get<RGraphicAnswer>("a")->setProperty("graphicID", "101");  // frees the pressed child
  moveTo({100, 200});
  release({100, 200});
  EXPECT_EQ(lines, (Lines{"a.pickedUp", "a.dropped"}));
}

TEST_F(CardAnswerTest, TheTextCardIsHitOnlyOnItsGraphic) {
  // The text moved 100 to the right of its card: a click there misses.
  run("t=RGraphicTextAnswer 50 300 20 100 owl bird\nset t textOffsetX 100\n" + sayEvents("t", {"pickedUp"}), 30);
  EXPECT_EQ(textBox(), VXRect(150, 300, 190, 320));
  click({160 - 16, 310 - 16});
  EXPECT_TRUE(lines.empty());
  forgetClicks();
  click({60 - 16, 310 - 16});
  EXPECT_EQ(lines, (Lines{"t.pickedUp"}));
}

TEST_F(CardAnswerTest, WithoutAGraphicTheTextWaitsInAnEmptyBoxAtHomeAndNothingHits) {
  run("t=RGraphicTextAnswer 50 300 20 0 owl bird\n" + sayEvents("t", {"pickedUp"}), 30);
  EXPECT_EQ(textBox(), VXRect(50, 300, 50, 300));
  EXPECT_FALSE(card()->hitTest(VXPoint(50, 300)));
  click({50 - 16, 300 - 16});
  EXPECT_TRUE(lines.empty());
}

// The first check shows that a margin replaces the one before: 5 and then 8 give 50 + 8 = 58, not
// 63. The right edge stays at 90.
TEST_F(CardAnswerTest, MarginsAndOffsetMeasureFromTheFirstBox) {
  run("t=RGraphicTextAnswer 50 300 20 100 owl bird\nset t textMarginLeft 5\nset t textMarginLeft 8", 30);
  EXPECT_EQ(textBox(), VXRect(58, 300, 90, 320));
  const struct {
    const char* property;
    const char* value;
    VXRect box;
  } cases[] = {
      {"textMarginLeft", "0", VXRect(50, 300, 90, 320)},  {"textMarginTop", "3", VXRect(50, 303, 90, 320)},
      {"textMarginRight", "4", VXRect(50, 303, 86, 320)}, {"textMarginBottom", "2", VXRect(50, 303, 86, 318)},
      {"textOffsetX", "10", VXRect(60, 303, 96, 318)},    {"textOffsetX", "10", VXRect(60, 303, 96, 318)},
      {"textOffsetY", "-3", VXRect(60, 300, 96, 315)},
  };
  // The cases build on each other, so their order matters. After the four margins the box is (50,
  // 303, 86, 318); an x offset of 10 moves it to 60 and 96, and setting 10 again leaves it there.
  // A y offset of -3 then gives 300 and 315.
  for (const auto& c : cases) {
    card()->setProperty(c.property, c.value);
    EXPECT_EQ(textBox(), c.box) << c.property << " " << c.value;
  }
}

// One operand is a font id, two are an id and a colour, three are a name and two numbers, and a
// fourth adds a colour. A colour of -1 keeps the current one, so 12 remains until the last line
// sets 5. The colour does not appear in the recorded font calls.
TEST_F(CardAnswerTest, TheFontFormsGoByTheNumberOfOperands) {
  run("t=RGraphicTextAnswer 50 300 20 100 owl bird\nset t textColorIndex 9\n"
      "set t font 3\nget t textColorIndex v\nsay v\n"
      "set t font 3 12\nget t textColorIndex v\nsay v\n"
      "set t font Sans 1 14\nget t textColorIndex v\nsay v\n"
      "set t font Serif 0 10 -1\nget t textColorIndex v\nsay v\n"
      "set t font Serif 2 18 5\nget t textColorIndex v\nsay v",
      30);
  EXPECT_EQ(lines, (Lines{"9", "12", "12", "12", "5"}));
  EXPECT_EQ(fontCalls, (Lines{"id 3", "id 3", "Sans 1 14", "Serif 0 10", "Serif 2 18"}));
}

// The assignment u=t makes the copy, and the values are read from u. The 4 is the optional last
// creation argument, the card's value.
TEST_F(CardAnswerTest, CopiesKeepTheirFaceAndText) {
  run("t=RGraphicTextAnswer 50 300 20 100 owl bird 4\nset t textMarginLeft 6\nset t isSolid 1\nu=t\n"
      "get u text v\nget u textMarginLeft m\nget u isSolid s\nget u value n\nsay v m s n",
      30);
  EXPECT_EQ(lines, (Lines{"owl 6 1 4"}));
}

}  // namespace
}  // namespace kit_test
