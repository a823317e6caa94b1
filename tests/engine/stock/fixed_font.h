// A font for layout and drawing tests: every character is 10 pixels wide
// and draws a solid 10 x 10 block from 8 above the baseline to 2 below it;
// ascent 8, descent 2, leading 1.
#pragma once

#include "platform/font/VXFont.h"

// Its metrics are constants, so a test can work out line positions and text widths by hand,
// without a real font.
class FixedFont : public VXFont {
 public:
  int32_t ascent() const override { return 8; }
  int32_t descent() const override { return 2; }
  int32_t leading() const override { return 1; }
  // Counts bytes, not characters: "abc" is 30 wide, and a character of two bytes would count as
  // 20.
  int32_t textWidth(std::string_view text) const override { return static_cast<int32_t>(text.size()) * 10; }
  const char* className() const override { return "FixedFont"; }
  bool glyph(uint32_t, VXGlyph& out) const override {
    // Static because the glyph only points at these pixels, which must outlive the call.
    static const uint8_t block[100] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    out = VXGlyph{};
    out.advance = 10;
    out.left = 0;
    // Ten rows starting at -8 cover 8 above the baseline and 2 below, matching the ascent and
    // descent. At one byte per pixel the pitch equals the width, so 10 rows use exactly the 100
    // bytes.
    out.top = -8;
    out.width = out.height = 10;
    out.bits = block;
    out.pitch = 10;
    out.bitsPerPixel = 8;
    return true;
  }
};
