// The attribute container: its three hit tests, where it puts an answer, the
// graphic's frames and colours, the held answer's properties and the forms
// its creation arguments give.
#include <gtest/gtest.h>

#include "engine/stage/VXAnimation.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Builds containers and answer cards from short scripts, then checks the C++ objects, the script
// properties and the drawn pixels against worked values. The fixture's accessors fetch what the
// variables k and a hold, so a test calls run first and uses them afterwards. The hit and
// placement tests walk tables of cases and reset the symbol table after a case. Several other
// tests take one container through a sequence of steps, where a later expectation depends on the
// state the earlier steps left.
class AttributeContainerTest : public KitTest {
 protected:
  // Looks the variable up at the call. The table-driven tests make k anew for a case, so a pointer
  // kept from the case before would refer to the old object.
  RAttributeContainer* k() { return get<RAttributeContainer>("k"); }
  RAnswer* a() { return get<RAnswer>("a"); }
};

// A refused case can still carry a score: the disabled container expects 800, the whole 40 x 20
// card lying inside it. A hot point scores 1 instead of an area, and the right edge is outside:
// 200 misses a container that spans 100 to 200.
struct HitCase {
  const char* what;
  const char* script;  // makes k and a (and anything else)
  bool accepted;
  int32_t score;
};

// k is (100, 100, 200, 150) "cat" unless the case says otherwise; the cards are 40 x 20.
const HitCase kHitCases[] = {
    {"the inner rectangle overlaps 10 by 10", "a=RGraphicAnswer 190 140 20 100 cat", true, 100},
    {"the card touches, its inner rectangle does not",
     "a=RGraphicAnswer 195 145 20 100 cat\nset a extraLeft 10\nset a extraTop 10", true, 0},
    {"nowhere near", "a=RGraphicAnswer 300 300 20 100 cat", false, 0},
    {"a disabled container", "a=RGraphicAnswer 120 110 20 100 cat\nset k enabled 0", false, 800},
    {"a container that holds an answer",
     "b=RGraphicAnswer 0 0 20 100 cat\na=RGraphicAnswer 120 110 20 100 cat\nplay p addContainer \"k\"\n"
     "play p addAnswer \"b\"\nplay p addAnswerToContainer \"b\" \"k\"",
     false, 0},
    {"wrong attribute under rejectIncorrectAnswers (letter case counts)",
     "a=RGraphicAnswer 120 110 20 100 Cat\nset k rejectIncorrectAnswers 1", false, 800},
    {"right attribute under rejectIncorrectAnswers", "a=RGraphicAnswer 120 110 20 100 cat\nset k rejectIncorrectAnswers 1",
     true, 800},
    {"the hot point inside",
     "a=RGraphicAnswer 0 0 20 100 cat\nset a isUsingHotPoint 1\nset a hotPointX 150\nset a hotPointY 100", true, 1},
    {"the hot point on the right edge",
     "a=RGraphicAnswer 0 0 20 100 cat\nset a isUsingHotPoint 1\nset a hotPointX 200\nset a hotPointY 120", false, 0},
    {"pixel mode, the hot point on an opaque pixel",
     "k=RAttributeContainer 200 100 100 5 cat\nset k doPixelCompare 1\n"
     "a=RGraphicAnswer 0 0 20 100 cat\nset a hotPointX 170\nset a hotPointY 120",
     true, 1},
    {"pixel mode, the hot point on a transparent pixel",
     "k=RAttributeContainer 200 100 100 5 cat\nset k doPixelCompare 1\n"
     "a=RGraphicAnswer 0 0 20 100 cat\nset a hotPointX 120\nset a hotPointY 120",
     false, 0},
    {"pixel mode without a graphic falls back to the rectangle",
     "set k doPixelCompare 1\na=RGraphicAnswer 190 140 20 100 cat", true, 100},
};

TEST_F(AttributeContainerTest, HitTests) {
  for (const HitCase& c : kHitCases) {
    // The case's script runs after these two lines, so it can change k or, as two pixel cases do,
    // assign it a new container with graphic 200. That one also covers (100, 100, 200, 150) but is
    // opaque from x = 150 on, so a hot point at 170 hits and one at 120 misses.
    run(std::string("k=RAttributeContainer 100 100 100 50 5 cat\np=RPuzzle\n") + c.script, 40);
    // No case expects -7, so an accepted answer whose score was left unwritten fails; the card
    // that merely touches must write a real 0.
    int32_t score = -7;
    const bool accepted = k()->hitTest(a(), &score);
    EXPECT_EQ(accepted, c.accepted) << c.what;
    // A refused case with 0 in the table makes no demand on the score.
    if (c.score || accepted) {
      EXPECT_EQ(score, c.score) << c.what;
    }
    // Without the reset, variables and settings of one case, such as the extra answer b, would
    // still be there in the next.
    table().clear();
    table().init();
  }
}

// Expected positions are the card's top-left corner. Centring gives 100 + (100 - 40) / 2 = 130 and
// 100 + (50 - 20) / 2 = 115. Anchoring adds the anchor point to the container's corner and
// subtracts the hot point: 100 + 10 - 5 = 105 and 100 + 20 - 5 = 115. The insets then shift it by
// (0 - 4) / 2 = -2 and by 3 / 2 = 1 in whole numbers, hence 103 and 116.
struct PlaceCase {
  const char* what;
  const char* script;  // settings of k (100, 100, 200, 150) and a (a 40 x 20 card)
  int32_t x, y;
};

const PlaceCase kPlaceCases[] = {
    {"centred in the container", "", 130, 115},
    {"the hot point, not anchored: centred", "set a isUsingHotPoint 1\nset a hotPointX 5\nset a hotPointY 5", 130, 115},
    {"anchored: the hot point on the anchor point",
     "set k anchorAnswerAtPoint 1\nset k answerAnchorPointX 10\nset k answerAnchorPointY 20\n"
     "set a isUsingHotPoint 1\nset a hotPointX 5\nset a hotPointY 5",
     105, 115},
    {"anchored without a hot point: the top-left corner on the anchor point",
     "set k anchorAnswerAtPoint 1\nset k answerAnchorPointX 10\nset k answerAnchorPointY 20", 110, 120},
    {"anchored with insets: off by half their difference",
     "set k anchorAnswerAtPoint 1\nset k answerAnchorPointX 10\nset k answerAnchorPointY 20\n"
     "set a isUsingHotPoint 1\nset a hotPointX 5\nset a hotPointY 5\nset a extraLeft 4\nset a extraBottom 3",
     103, 116},
};

TEST_F(AttributeContainerTest, PlacingTheAnswer) {
  for (const PlaceCase& c : kPlaceCases) {
    // The card starts far from k and has another attribute, so its final place must come from
    // addAnswer, which is called here without a hit test before it.
    run(std::string("k=RAttributeContainer 100 100 100 50 5 cat\na=RGraphicAnswer 400 300 20 100 dog\n") + c.script, 40);
    k()->addAnswer(a());
    EXPECT_EQ(a()->x(), c.x) << c.what;
    EXPECT_EQ(a()->y(), c.y) << c.what;
    // One above the container's 5, although the card was made at 20.
    EXPECT_EQ(a()->z(), 6) << c.what;
    table().clear();
    table().init();
  }
}

// Both containers ask for cat and both have the lock on, so the answer's attribute is what
// decides: a matches and stops being touchy, b is held as well but stays touchy.
TEST_F(AttributeContainerTest, UnderTheLockOnlyTheCorrectAnswerIsDisabled) {
  run("k=RAttributeContainer 100 100 100 50 5 cat\nset k lockCorrectAnswers 1\n"
      "l=RAttributeContainer 300 100 100 50 5 cat\n"
      "set l lockCorrectAnswers 1\na=RGraphicAnswer 0 0 20 100 cat\nb=RGraphicAnswer 0 100 20 100 dog",
      40);
  k()->addAnswer(a());
  get<RContainer>("l")->addAnswer(get<RAnswer>("b"));
  EXPECT_EQ(prop("a", "touchy"), "0");
  EXPECT_EQ(prop("b", "touchy"), "1");
}

TEST_F(AttributeContainerTest, TheHeldAnswersProperties) {
  run("k=RAttributeContainer 100 100 100 50 5 cat\na=RGraphicAnswer 0 0 20 100 cat 7", 40);
  EXPECT_EQ(k()->answerPropertyText("value"), "");
  k()->addAnswer(a());
  EXPECT_EQ(k()->answerPropertyText("value"), "7");
  EXPECT_EQ(k()->answerPropertyText("attribute"), "cat");
  EXPECT_EQ(k()->answerPropertyText("noSuchProperty"), "");
  EXPECT_EQ(k()->answerPropertyText(""), "");
}

TEST_F(AttributeContainerTest, HighlightingShowsTheSecondFrame) {
  run("k=RAttributeContainer 200 100 100 5 cat", 40);
  VXAnimation* g = k()->graphic();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(k()->highlighted(), 0);
  EXPECT_EQ(g->frameNumber(), 1);
  // A highlight value other than 0 selects frame 2, and the value itself is kept: 5 reads back as
  // 5. The frame changes at once, while the pixels are read after further passes.
  k()->setProperty("highlighted", "5");
  EXPECT_EQ(g->frameNumber(), 2);
  EXPECT_EQ(k()->getProperty("highlighted"), "5");
  passes(2);
  EXPECT_EQ(pixel(170, 120), kShapeLit);
  k()->setProperty("highlighted", "0");
  EXPECT_EQ(g->frameNumber(), 1);
  passes(2);
  EXPECT_EQ(pixel(170, 120), kShape);
  EXPECT_EQ(pixel(120, 120), kBackground);  // the transparent half
}

TEST_F(AttributeContainerTest, PaletteEntriesAreReplacedInEveryCel) {
  run("k=RAttributeContainer 201 100 100 5 cat\nplay k replacePaletteEntry 300 7", 40);
  passes(2);
  EXPECT_EQ(pixel(170, 120), 7);  // 300 is index 44 in 8 bits
  // The highlighted frame has 45 at the same point. That is not entry 44, so it does not turn into
  // 7.
  k()->setHighlighted(1);
  passes(2);
  EXPECT_EQ(pixel(170, 120), 45);
}

TEST_F(AttributeContainerTest, PlayAndStopTheGraphic) {
  run("k=RAttributeContainer 200 100 100 5 cat\nplay k playAnimation", 40);
  EXPECT_EQ(k()->graphic()->repeatCount, -1);
  EXPECT_EQ(k()->graphic()->state(), kAnimPlaying);
  // The argument list ends with kArgEnd even when the method gets no arguments.
  k()->callMethod("stopAnimation", kArgEnd);
  EXPECT_EQ(k()->graphic()->state(), kAnimPaused);
}

// The number of arguments picks the form: three are graphic, z and attribute; five put x and y
// after the graphic; six give x, y, width, height, z and attribute without a graphic. For r that
// makes (10, 20, 10 + 30, 20 + 40). A graphic that is 0 or not found still gives a usable object
// with its z and attribute, but with empty bounds.
TEST_F(AttributeContainerTest, TheFormsOfTheCreationArguments) {
  run("g=RAttributeContainer 200 5 A\nh=RAttributeContainer 200 30 40 6 B\nr=RAttributeContainer 10 20 30 40 7 C\n"
      "n=RAttributeContainer 0 8 D\nm=RAttributeContainer 999 9 E",
      40);
  struct Want {
    const char* var;
    bool graphic;
    VXRect bounds;
    int32_t z;
    const char* attribute;
  };
  const Want wants[] = {
      {"g", true, VXRect(0, 0, 100, 50), 5, "A"},  // at the resource's registration point
      {"h", true, VXRect(30, 40, 130, 90), 6, "B"},
      {"r", false, VXRect(10, 20, 40, 60), 7, "C"},
      {"n", false, VXRect(), 8, "D"},  // graphic 0
      {"m", false, VXRect(), 9, "E"},  // no such resource
  };
  for (const Want& w : wants) {
    auto* c = get<RAttributeContainer>(w.var);
    ASSERT_NE(c, nullptr) << w.var;
    EXPECT_EQ(c->graphic() != nullptr, w.graphic) << w.var;
    EXPECT_EQ(c->bounds(), w.bounds) << w.var;
    EXPECT_EQ(c->z(), w.z) << w.var;
    EXPECT_EQ(c->attribute(), w.attribute) << w.var;
    EXPECT_EQ(c->isTouchy(), 0) << w.var;
  }
}

// The copy must own a second graphic, not share the pointer, since both containers exist at once
// and the copy is deleted on its own at the end. The anchor's y was not set, so the point reads
// (4, 0).
TEST_F(AttributeContainerTest, ACopyKeepsItsSettingsAndGraphicButNoAnswers) {
  run("k=RAttributeContainer 200 100 100 5 cat\nset k anchorAnswerAtPoint 1\nset k answerAnchorPointX 4\n"
      "set k highlighted 1\nset k lockCorrectAnswers 1\na=RGraphicAnswer 0 0 20 100 cat",
      40);
  k()->addAnswer(a());
  std::unique_ptr<RAttributeContainer> copy(dynamic_cast<RAttributeContainer*>(k()->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->anchorAnswerAtPoint, 1);
  EXPECT_EQ(copy->answerAnchorPoint(), VXPoint(4, 0));
  EXPECT_EQ(copy->highlighted(), 1);
  EXPECT_EQ(copy->lockCorrectAnswers(), 1);
  EXPECT_EQ(copy->attribute(), "cat");
  EXPECT_EQ(copy->answerCount(), 0);
  ASSERT_NE(copy->graphic(), nullptr);
  EXPECT_NE(copy->graphic(), k()->graphic());
  EXPECT_EQ(copy->getProperty("highlighted"), "1");
}

// Covers a plain number, an object of the wrong class and an index that names no variable. The
// answerPlaced procedure would say a line, so an empty list shows that the event did not run
// either.
TEST_F(AttributeContainerTest, AddingByAVariableThatHoldsNoAnswerAddsNothing) {
  run("k=RAttributeContainer 100 100 100 50 5 cat\nn=5\nprocedure placed\n[\nsay placed\n]\nset k answerPlaced placed",
      40);
  k()->addAnswerById(table().indexOf("n"));
  k()->addAnswerById(table().indexOf("k"));  // a container, not an answer
  k()->addAnswerById(-1);
  EXPECT_EQ(k()->answerCount(), 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(AttributeContainerTest, AContainerMovesItsAnswerAndDisablesItWithItself) {
  run("k=RAttributeContainer 100 100 100 50 5 cat\na=RGraphicAnswer 0 0 20 100 cat\nb=RGraphicAnswer 0 100 20 100 dog", 40);
  k()->addAnswer(a());
  expectAt("a", 130, 115, 6);
  // The container goes from 100 to 150 and the card follows by the same 50, from 130 to 180.
  k()->setProperty("x", "150");
  EXPECT_EQ(a()->x(), 180);
  k()->callMethod("place", "100", "200", kArgEnd);
  expectAt("a", 130, 215, 6);
  k()->setProperty("enabled", "0");
  EXPECT_EQ(prop("a", "touchy"), "0");
  k()->addAnswer(get<RAnswer>("b"));  // added after: not disabled by it
  EXPECT_EQ(prop("b", "touchy"), "1");
  // Unlike highlighted, enabled is reduced to 0 or 1, so 5 reads back as 1. Enabling the container
  // makes its held answer touchy again.
  k()->setProperty("enabled", "5");
  EXPECT_EQ(prop("k", "enabled"), "1");
  EXPECT_EQ(prop("a", "touchy"), "1");
}

}  // namespace
}  // namespace kit_test
