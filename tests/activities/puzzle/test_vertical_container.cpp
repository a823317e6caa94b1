// The vertical container: solved by the attributes from the top down, a
// drop between answers pushing the neighbours away, the column kept inside,
// z by deltaZ, and the slide sound.
#include <gtest/gtest.h>

#include "activities/puzzle/RVerticalContainer.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// v: the rectangle (100, 100) to (160, 200), z 10; cards 40 x 20 made at
// x 110 and the given y.
class VerticalTest : public KitTest {
 protected:
  // One card per attribute, at the given tops.
  void make(const std::vector<std::pair<std::string, int32_t>>& cards, const std::string& more = "") {
    std::string text = "v=RVerticalContainer 100 100 60 100 10\n" + more;
    for (const auto& [attribute, top] : cards)
      text += attribute + "=RGraphicAnswer 110 " + std::to_string(top) + " 20 100 " + attribute + "\n";
    run(text, 30);
  }
  RVerticalContainer* v() { return get<RVerticalContainer>("v"); }
  void add(const char* var) { v()->addAnswer(get<RAnswer>(var)); }
  int32_t top(const char* var) { return get<RAnswer>(var)->innerRect().top; }
};

TEST_F(VerticalTest, SolvedByTheAttributesFromTheTopExactly) {
  for (const char* names : {"XZY", "xzy"}) {
    SCOPED_TRACE(names);
    const std::string n(names);
    make({{n.substr(0, 1), 100}, {n.substr(2, 1), 160}, {n.substr(1, 1), 130}},
         "play v addAnswerMatch XYZ\nplay v addAnswerMatch XZY\n");
    for (const char c : n) add(std::string(1, c).c_str());
    EXPECT_EQ(prop("v", "answerMatchString"), n);
    EXPECT_EQ(prop("v", "isSolved"), n == "XZY" ? "1" : "0");
    drop("v");
  }
}

TEST_F(VerticalTest, ADropBetweenTwoLeavesTheNeighboursEdgeToEdge) {
  make({{"a", 110}, {"b", 140}, {"c", 125}});
  add("a");
  add("b");
  add("c");
  EXPECT_EQ(top("a"), 105);
  EXPECT_EQ(top("c"), 125);
  EXPECT_EQ(top("b"), 145);
  EXPECT_EQ(prop("v", "answerMatchString"), "acb");
}

TEST_F(VerticalTest, TheColumnIsKeptInsideFromTheTopThenFromTheBottom) {
  const struct {
    int32_t held, dropped, heldTop, droppedTop;
  } cases[] = {
      {100, 112, 100, 120},  // a pushed up past the top edge: both come down
      {180, 170, 180, 160},  // a pushed down past the bottom edge: both go up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropped);
    make({{"a", c.held}, {"c", c.dropped}});
    add("a");
    add("c");
    EXPECT_EQ(top("a"), c.heldTop);
    EXPECT_EQ(top("c"), c.droppedTop);
    drop("v");
  }
}

TEST_F(VerticalTest, DeltaZStepsTheColumnFromTheTop) {
  make({{"a", 100}, {"b", 130}, {"c", 160}});
  for (const char* n : {"a", "b", "c"}) add(n);
  const struct {
    const char* delta;
    int32_t za, zb, zc;
  } cases[] = {{"2", 11, 13, 15}, {"-2", 17, 15, 13}, {"0", 11, 11, 11}};
  for (const auto& c : cases) {
    v()->setProperty("deltaZ", c.delta);
    EXPECT_EQ(get<RAnswer>("a")->z(), c.za) << c.delta;
    EXPECT_EQ(get<RAnswer>("b")->z(), c.zb) << c.delta;
    EXPECT_EQ(get<RAnswer>("c")->z(), c.zc) << c.delta;
  }
}

TEST_F(VerticalTest, ANeighbourTouchingCountsAsMovedAndASlideSoundOfZeroIsSilent) {
  for (const int32_t sound : {6, 0}) {
    SCOPED_TRACE(sound);
    sounds.clear();
    make({{"a", 100}, {"c", 120}}, "set v slideSound " + std::to_string(sound) + "\n");
    add("a");
    add("c");
    EXPECT_EQ(top("a"), 100);
    EXPECT_EQ(sounds, sound ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    drop("v");
  }
}

}  // namespace
}  // namespace kit_test
