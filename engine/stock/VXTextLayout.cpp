// VXTextLayout: the wrap rule, baselines and line positions of text objects.
#include "engine/stock/VXTextLayout.h"

#include "platform/font/VXFont.h"

namespace {

size_t skipSpaces(std::string_view s, size_t p) {
  while (p < s.size() && s[p] == ' ') ++p;
  return p;
}

size_t skipWord(std::string_view s, size_t p) {
  while (p < s.size() && s[p] != ' ') ++p;
  return p;
}

}  // namespace

std::vector<VXTextLine> vxWrapText(std::string_view text, int32_t boxWidth, const VXFont& font) {
  std::vector<VXTextLine> lines;
  const size_t n = text.size();
  size_t start = 0;
  for (;;) {
    // The first word is taken without measuring, so a word wider than the box still gets a line
    // and every pass makes progress. Spaces at the start of the text stay in the first line.
    size_t end = skipWord(text, skipSpaces(text, start));  // the line's first word
    for (;;) {
      const size_t word = skipSpaces(text, end);
      // An empty text ends here at once and yields one line of length 0.
      if (word >= n) {  // nothing but spaces follows: the line runs to the end
        lines.push_back({start, n - start});
        return lines;
      }
      const size_t wordEnd = skipWord(text, word);
      const bool last = skipSpaces(text, wordEnd) >= n;
      // The last word is measured together with the spaces after it, so trailing spaces alone can
      // push it onto a new line. With one unit per character and a width of 5, "ab cd ef" gives
      // "ab cd" and "ef".
      const size_t measured = last ? n : wordEnd;
      if (font.textWidth(text.substr(start, measured - start)) <= boxWidth) {
        if (last) {
          lines.push_back({start, n - start});
          return lines;
        }
        end = wordEnd;
        continue;
      }
      lines.push_back({start, end - start});
      start = word;
      break;
    }
  }
}

int32_t vxFirstBaseline(int32_t top, int32_t height, int32_t lineHeight, int32_t lines) {
  // For box height 60 at top 0 and line height 12, three lines start at 30 - 12 = 18, which puts
  // the middle one on 30. Four lines also reach 18 here, then lose half a line: 12, 24, 36, 48.
  int32_t y = top + height / 2 - lineHeight * ((lines - 1) / 2);
  if (lines % 2 == 0) y -= lineHeight / 2;
  return y;
}

int32_t vxOneLineBaseline(int32_t top, int32_t height, int32_t ascent, int32_t descent) {
  // Ascent and descent are balanced about the middle: height 20, ascent 12 and descent 4 give 14,
  // so the line covers 2 to 18.
  return top + (height + ascent - descent) / 2;
}

int32_t vxLineX(int32_t left, int32_t width, int32_t lineWidth, int32_t leftOffset, bool centre) {
  return centre ? left + (width - lineWidth) / 2 - leftOffset / 2 : left - leftOffset;
}

VXRect vxPlaceOnAnchor(const VXRect& r, const VXPoint& anchor, bool centre) {
  if (r.isExactlyEmpty()) return r;
  int32_t dx, dy;
  if (centre) {
    // Subtracting the rectangle's own left and top matters because text bounds need not start at
    // 0: (2, -10, 22, 4) centred on (100, 50) moves by 88 and 53 to (90, 43, 110, 57).
    dx = anchor.x - (r.right - r.left) / 2 - r.left;
    dy = anchor.y - (r.bottom - r.top) / 2 - r.top;
  } else {
    dx = anchor.x - r.left;
    dy = anchor.y - r.top;
  }
  return VXRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

VXTextPlacement vxPlaceText(std::string_view text, const VXFont& font, const VXRect& b, int32_t leftOffset,
                            bool anchored, bool centre, bool wrap) {
  VXTextPlacement out;
  const int32_t ascent = font.ascent(), descent = font.descent();
  const int32_t width = b.right - b.left, height = b.bottom - b.top;
  auto add = [&](VXTextLine line, int32_t x, int32_t baseline) {
    const int32_t w = font.textWidth(line.of(text));
    out.lines.push_back({line, x, baseline, w});
    const VXRect r(x, baseline - ascent, x + w, baseline + descent);
    // A line without area is still listed above, but it does not widen the extent.
    if (r.isEmpty()) return;
    // The first real rectangle replaces the empty extent, so the empty one's coordinates never
    // enter the union.
    if (out.extent.isEmpty()) out.extent = r;
    else out.extent.unionWith(out.extent, r);
  };
  if (anchored) {
    add({0, text.size()}, b.left - leftOffset, b.top + ascent);
  } else if (!wrap) {
    const int32_t w = font.textWidth(text);
    add({0, text.size()}, vxLineX(b.left, width, w, leftOffset, centre), vxOneLineBaseline(b.top, height, ascent, descent));
  } else {
    const std::vector<VXTextLine> lines = vxWrapText(text, width, font);
    // Leading spaces the baselines apart but is not part of the rectangles that make up the
    // extent.
    const int32_t lh = ascent + descent + font.leading();
    int32_t baseline = vxFirstBaseline(b.top, height, lh, static_cast<int32_t>(lines.size()));
    for (const VXTextLine& l : lines) {
      add(l, vxLineX(b.left, width, font.textWidth(l.of(text)), leftOffset, centre), baseline);
      baseline += lh;
    }
  }
  return out;
}
