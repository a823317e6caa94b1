// VXTextLayout: where a text object puts its lines: the wrap rule of box
// texts (only spaces separate words), the baselines about the middle of the
// box, each line's x, and the placement of a point text on its anchor. Pure
// functions over a font's measurements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/VXGeometry.h"

class VXFont;

struct VXTextLine {
  size_t start = 0, length = 0;
  std::string_view of(std::string_view text) const { return text.substr(start, length); }
};

// Breaks a text into lines no wider than boxWidth where words allow: a line
// always takes its first word; a later line starts at a word; a line that
// ends before a word loses its trailing spaces; the last line keeps the text
// to its end. Always at least one line.
std::vector<VXTextLine> vxWrapText(std::string_view text, int32_t boxWidth, const VXFont& font);

// Baseline of the first of `lines` lines of height lineHeight, spread evenly
// about the middle of the box (top + height / 2).
int32_t vxFirstBaseline(int32_t top, int32_t height, int32_t lineHeight, int32_t lines);
// Baseline of an unwrapped box text.
int32_t vxOneLineBaseline(int32_t top, int32_t height, int32_t ascent, int32_t descent);
// x of a line lineWidth wide in a box (left, width); leftOffset is the left
// of the font's bounding rectangle of the whole text.
int32_t vxLineX(int32_t left, int32_t width, int32_t lineWidth, int32_t leftOffset, bool centre);
// A point text's bounds: the text's bounding rectangle moved so that its
// centre (centre set) or its top-left corner lies on the anchor. The empty
// rectangle stays where it is.
VXRect vxPlaceOnAnchor(const VXRect& textBounds, const VXPoint& anchor, bool centre);

// One line ready to draw, and the rectangle that all lines cover.
struct VXPlacedLine {
  VXTextLine line;
  int32_t x = 0, baseline = 0, width = 0;
};
struct VXTextPlacement {
  std::vector<VXPlacedLine> lines;
  VXRect extent;  // empty when there is nothing
};
// Every line of a text object with these bounds: a point text (anchored)
// draws one line at its bounds; a box text one line or wrapped lines.
VXTextPlacement vxPlaceText(std::string_view text, const VXFont& font, const VXRect& bounds, int32_t leftOffset,
                            bool anchored, bool centre, bool wrap);
