// DemoFont: the demo's bitmap font, read from a small text description,
// enlarged with the Scale2x rule (diagonals stay smooth), written as an
// "NFNT" resource, and drawn into pictures (button labels, the title).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/fixtures/NfntWriter.h"

namespace qvtools::demo {

struct Glyph {
  std::vector<std::string> rows;  // '#' ink, '.' paper; ascent + descent rows
  int width = 0;
};

struct BitmapFont {
  int ascent = 0, descent = 0, leading = 0;
  int spacing = 1;  // paper columns after every glyph
  std::map<unsigned char, Glyph> glyphs;
  int height() const { return ascent + descent; }
};

// Description: "ascent N", "descent N", "leading N", then blocks of a
// "chars" line (the characters separated by spaces, SP for the space
// itself) followed by ascent + descent rows, each holding one token of '#'
// and '.' per character, separated by spaces. Lines starting with "//" are
// comments.
// False with a message naming the line on any fault.
bool parseFont(const std::string& text, BitmapFont& out, std::string& error);

// Every glyph twice as wide and high, spacing and metrics doubled.
BitmapFont scale2x(const BitmapFont& font);

qvtools::NfntFont toNfnt(const BitmapFont& font);

// Width of a line of text; characters without a glyph are skipped.
int textWidth(const BitmapFont& font, const std::string& text);
// The ink of a line of text, height() rows of textWidth() characters.
std::vector<std::string> renderText(const BitmapFont& font, const std::string& text);

}  // namespace qvtools::demo
