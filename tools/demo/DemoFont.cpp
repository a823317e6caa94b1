// Reading, enlarging, writing and drawing the demo's bitmap font.
#include "tools/demo/DemoFont.h"

#include <cstdlib>
#include <sstream>

namespace qvtools::demo {
namespace {

// Turns a text description of glyphs into a BitmapFont, and derives from it an enlarged copy, an
// NfntFont record and rows of ink for a line of text. parseFont walks the lines and hands each
// "chars" block to readBlock, which moves the shared line index past the rows it reads. The
// metrics must come before the first block, since height() decides how many rows a block takes.
// Glyph rows stay strings of '#' and '.' throughout, so scaling, export and drawing read the same
// form. textWidth and renderText skip the same characters, which keeps the measured width equal to
// the ink drawn.
std::vector<std::string> splitSpaces(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

bool fail(std::string& error, int line, const std::string& what) {
  error = "line " + std::to_string(line) + ": " + what;
  return false;
}

bool isInk(char c) { return c == '#'; }

// Metric lines: true when the line was one (value stored).
bool metricLine(const std::vector<std::string>& words, BitmapFont& out) {
  // A "chars" line naming one character also has two words; it matches no field below, so it still
  // reaches the block reader.
  if (words.size() != 2) return false;
  int* field = words[0] == "ascent" ? &out.ascent : words[0] == "descent" ? &out.descent
             : words[0] == "leading" ? &out.leading : nullptr;
  if (!field) return false;
  *field = std::atoi(words[1].c_str());
  return true;
}

// One block's rows: each token must have the same width on every row.
bool readBlock(const std::vector<std::string>& chars, const std::vector<std::string>& lines, size_t& at, int& number,
               BitmapFont& out, std::string& error) {
  // Glyphs gather here and enter the font only after every row has passed its checks.
  std::vector<Glyph> glyphs(chars.size());
  for (int row = 0; row < out.height(); ++row, ++at, ++number) {
    if (at >= lines.size()) return fail(error, number, "the block ends early");
    const std::vector<std::string> tokens = splitSpaces(lines[at]);
    if (tokens.size() != chars.size()) return fail(error, number, "expected one token per character");
    for (size_t k = 0; k < tokens.size(); ++k) {
      if (tokens[k].find_first_not_of("#.") != std::string::npos) return fail(error, number, "only # and . please");
      // Row 0 sets the width and later rows must match it, because scaleGlyph and renderText index
      // each row up to that width.
      if (row > 0 && static_cast<int>(tokens[k].size()) != glyphs[k].width)
        return fail(error, number, "glyph " + chars[k] + " changes its width");
      glyphs[k].width = static_cast<int>(tokens[k].size());
      glyphs[k].rows.push_back(tokens[k]);
    }
  }
  for (size_t k = 0; k < chars.size(); ++k) {
    // A space cannot be a token of its own after splitSpaces, hence "SP". A character described
    // twice keeps its last glyph.
    const unsigned char c = chars[k] == "SP" ? ' ' : static_cast<unsigned char>(chars[k][0]);
    if (chars[k] != "SP" && chars[k].size() != 1) return fail(error, number, "bad character " + chars[k]);
    out.glyphs[c] = glyphs[k];
  }
  return true;
}

// Scale2x of one glyph: each pixel becomes four, corners taking a
// neighbour's value where two neighbours agree across the corner.
Glyph scaleGlyph(const Glyph& g) {
  const int h = static_cast<int>(g.rows.size()), w = g.width;
  // Pixels outside the glyph read as paper, so the border needs no special case.
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && isInk(g.rows[y][x]); };
  Glyph out;
  out.width = 2 * w;
  out.rows.assign(static_cast<size_t>(2 * h), std::string(static_cast<size_t>(2 * w), '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      // Order: top left, top right, bottom left, bottom right. With ink above and to the left,
      // paper to the right and below, and p paper, only the top left becomes ink, which fills the
      // step of a diagonal.
      const bool e[4] = {(c == a && c != d && a != b) ? a : p, (a == b && a != c && b != d) ? b : p,
                         (d == c && d != b && c != a) ? c : p, (b == d && b != a && d != c) ? d : p};
      for (int k = 0; k < 4; ++k) out.rows[2 * y + k / 2][2 * x + k % 2] = e[k] ? '#' : '.';
    }
  return out;
}

}  // namespace

bool parseFont(const std::string& text, BitmapFont& out, std::string& error) {
  out = BitmapFont{};
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // Comment lines are blanked, not dropped, so that index + 1 remains the line number in
    // messages. Within a block a blanked line still counts as a row and fails the token count.
    lines.push_back(first != std::string::npos && line.compare(first, 2, "//") == 0 ? std::string() : line);
  }
  for (size_t at = 0; at < lines.size();) {
    int number = static_cast<int>(at) + 1;
    const std::vector<std::string> words = splitSpaces(lines[at]);
    ++at;
    if (words.empty() || metricLine(words, out)) continue;
    if (words[0] != "chars") return fail(error, number, "expected ascent, descent, leading or chars");
    if (out.height() <= 0 || out.height() > 64) return fail(error, number, "ascent and descent must come first");
    ++number;
    if (!readBlock(std::vector<std::string>(words.begin() + 1, words.end()), lines, at, number, out, error))
      return false;
  }
  if (out.glyphs.empty()) return fail(error, static_cast<int>(lines.size()), "no glyphs");
  return true;
}

BitmapFont scale2x(const BitmapFont& font) {
  BitmapFont out;
  out.ascent = 2 * font.ascent;
  out.descent = 2 * font.descent;
  out.leading = 2 * font.leading;
  // With the spacing doubled too, a scaled line of text is exactly twice as wide as before.
  out.spacing = 2 * font.spacing;
  for (const auto& [c, g] : font.glyphs) out.glyphs[c] = scaleGlyph(g);
  return out;
}

qvtools::NfntFont toNfnt(const BitmapFont& font) {
  qvtools::NfntFont f;
  f.firstChar = 0;
  f.lastChar = 127;
  f.ascent = static_cast<int16_t>(font.ascent);
  f.descent = static_cast<int16_t>(font.descent);
  f.leading = static_cast<int16_t>(font.leading);
  for (const auto& [c, g] : font.glyphs) {
    // Codes above 126 are left out. The map is ordered, so glyphs are added in ascending code
    // order.
    if (c > 126) continue;
    qvtools::NfntGlyph ng;
    ng.code = c;
    ng.rows = g.rows;
    ng.advance = g.width + font.spacing;
    f.glyphs.push_back(ng);
  }
  return f;
}

int textWidth(const BitmapFont& font, const std::string& text) {
  int w = 0;
  for (unsigned char c : text) {
    auto it = font.glyphs.find(c);
    if (it != font.glyphs.end()) w += it->second.width + font.spacing;
  }
  // The gap after the last glyph is not counted: two glyphs 5 wide with spacing 1 give 12 - 1 =
  // 11.
  return w > 0 ? w - font.spacing : 0;
}

std::vector<std::string> renderText(const BitmapFont& font, const std::string& text) {
  const int w = textWidth(font, text);
  std::vector<std::string> out(static_cast<size_t>(font.height()), std::string(static_cast<size_t>(w), '.'));
  int x = 0;
  for (unsigned char c : text) {
    auto it = font.glyphs.find(c);
    if (it == font.glyphs.end()) continue;
    // The row count is checked as well, since a glyph may hold fewer rows than the font's height.
    for (int y = 0; y < font.height() && y < static_cast<int>(it->second.rows.size()); ++y)
      for (int k = 0; k < it->second.width && x + k < w; ++k)
        if (isInk(it->second.rows[y][k])) out[y][x + k] = '#';
    x += it->second.width + font.spacing;
  }
  return out;
}

}  // namespace qvtools::demo
