// Text placement: the wrap rule, baselines about the middle of the box, line
// x with and without centring, and point texts on their anchor.
#include <gtest/gtest.h>

#include "engine/stock/VXTextLayout.h"
#include "fixed_font.h"

namespace {

using Lines = std::vector<std::string>;

Lines wrapped(std::string_view text, int32_t width) {
  FixedFont font;
  Lines out;
  for (const VXTextLine& l : vxWrapText(text, width, font)) out.emplace_back(l.of(text));
  return out;
}

TEST(TextWrap, LinesFollowTheWrapRule) {
  struct Row {
    const char* what;
    const char* text;
    int32_t width;
    Lines lines;
  };
  const Row rows[] = {
      {"everything fits", "ab cd", 50, {"ab cd"}},
      {"two lines", "ab cd", 40, {"ab", "cd"}},
      {"a word wider than the box is alone", "abcdefgh ij", 40, {"abcdefgh", "ij"}},
      {"double spaces dropped at a break", "ab  cd", 40, {"ab", "cd"}},
      {"double spaces kept when it fits", "ab  cd", 60, {"ab  cd"}},
      {"leading spaces belong to the first line", "  ab cd", 40, {"  ab", "cd"}},
      {"trailing spaces count for the last word", "ab cd  ", 50, {"ab", "cd  "}},
      {"trailing spaces fit", "ab cd  ", 70, {"ab cd  "}},
      {"line breaks belong to words", "ab\ncd ef", 50, {"ab\ncd", "ef"}},
      {"empty text is one empty line", "", 40, {""}},
      {"spaces only", "   ", 10, {"   "}},
      {"three lines", "aa bb cc", 20, {"aa", "bb", "cc"}},
  };
  for (const Row& r : rows) EXPECT_EQ(wrapped(r.text, r.width), r.lines) << r.what;
}

TEST(TextWrap, BaselinesLieEvenlyAboutTheMiddle) {
  // Line height 11, box top 100 height 60: middle 130.
  EXPECT_EQ(vxFirstBaseline(100, 60, 11, 1), 130);
  EXPECT_EQ(vxFirstBaseline(100, 60, 11, 2), 125);  // middle - 11/2
  EXPECT_EQ(vxFirstBaseline(100, 60, 11, 3), 119);  // middle - 11
  EXPECT_EQ(vxFirstBaseline(100, 60, 11, 4), 114);  // middle - 11 - 11/2
  EXPECT_EQ(vxOneLineBaseline(100, 60, 8, 2), 133);
}

TEST(TextPlacement, BoxAndPointTexts) {
  FixedFont font;
  const VXRect box(100, 100, 200, 160);
  // Wrap on, one line: baseline at the middle; wrap off: (height + ascent - descent) / 2.
  VXTextPlacement wrapOn = vxPlaceText("ab cd", font, box, 0, false, true, true);
  ASSERT_EQ(wrapOn.lines.size(), 1u);
  EXPECT_EQ(wrapOn.lines[0].baseline, 130);
  EXPECT_EQ(wrapOn.lines[0].x, 125);  // centred: 100 + (100 - 50) / 2
  VXTextPlacement wrapOff = vxPlaceText("ab cd", font, box, 0, false, true, false);
  EXPECT_EQ(wrapOff.lines[0].baseline, 133);
  VXTextPlacement left = vxPlaceText("ab cd", font, box, 4, false, false, false);
  EXPECT_EQ(left.lines[0].x, 96);  // left - text left offset
  EXPECT_EQ(vxLineX(100, 100, 50, 4, true), 123);  // centred loses half the offset

  // Three lines of "aa": middle - LH, middle, middle + LH, each centred.
  VXTextPlacement three = vxPlaceText("aa bb cc", font, VXRect(100, 100, 120, 160), 0, false, true, true);
  ASSERT_EQ(three.lines.size(), 3u);
  EXPECT_EQ(three.lines[0].baseline, 119);
  EXPECT_EQ(three.lines[1].baseline, 130);
  EXPECT_EQ(three.lines[2].baseline, 141);
  EXPECT_EQ(three.extent, VXRect(100, 111, 120, 143));

  // Overflow: a word wider than the box reaches past it, and the extent says so.
  VXTextPlacement wide = vxPlaceText("abcdefghij", font, VXRect(100, 100, 140, 160), 0, false, false, true);
  EXPECT_EQ(wide.extent, VXRect(100, 122, 200, 132));

  // A point text draws at its bounds' left less the offset, baseline top + ascent.
  VXTextPlacement point = vxPlaceText("abc", font, VXRect(80, 90, 110, 100), 0, true, true, true);
  ASSERT_EQ(point.lines.size(), 1u);
  EXPECT_EQ(point.lines[0].x, 80);
  EXPECT_EQ(point.lines[0].baseline, 98);
}

TEST(TextPlacement, PointTextOnItsAnchor) {
  // Bounds 40 x 20 centred on (100, 100) give (80, 90, 120, 110).
  EXPECT_EQ(vxPlaceOnAnchor(VXRect(0, -15, 40, 5), VXPoint(100, 100), true), VXRect(80, 90, 120, 110));
  EXPECT_EQ(vxPlaceOnAnchor(VXRect(0, -15, 40, 5), VXPoint(100, 100), false), VXRect(100, 100, 140, 120));
  // Odd sizes halve toward zero.
  EXPECT_EQ(vxPlaceOnAnchor(VXRect(0, -8, 31, 3), VXPoint(50, 50), true), VXRect(35, 45, 66, 56));
  EXPECT_TRUE(vxPlaceOnAnchor(VXRect(), VXPoint(100, 100), true).isExactlyEmpty());
}

}  // namespace
