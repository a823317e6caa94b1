// The font base, glyph masks and the system font.
#include "platform/font/VXFont.h"

#include "host/text.h"
#include "platform/font/VXTextDraw.h"

namespace {

// The one platform font behind every system font.
struct SharedSystemFont {
  // Null while there are no users, and also when opening failed; it is not opened again until the
  // count has gone back to 0.
  host::text::Font* font = nullptr;
  int users = 0;
};
SharedSystemFont gSystem;

}  // namespace

bool VXGlyph::ink(int32_t x, int32_t y) const {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return false;
  const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch;
  // An 8-bit mask holds coverage, and half or more counts as ink.
  if (bitsPerPixel == 8) return row[x] >= 128;
  const int32_t bit = bitOffset + x;
  // The leftmost pixel is the high bit of its byte. With bitOffset 10 and x 3, bit is 13: byte 1,
  // shifted right by 2.
  return (row[bit >> 3] >> (7 - (bit & 7))) & 1;
}

VXFont::~VXFont() = default;

VXRect VXFont::textBounds(std::string_view text) const {
  return VXRect(0, -ascent(), textWidth(text), descent());
}

bool vxPlatformGlyph(host::text::Font* font, uint32_t ch, VXGlyph& out) {
  out = VXGlyph();
  // The host looks glyphs up by one byte, so without this test code 0x141 would draw as 0x41. A
  // refused code also has advance 0.
  if (!font || ch > 0xFF) return false;
  const host::text::Glyph& g = host::text::glyph(font, static_cast<uint8_t>(ch));
  // Set before the ink test, so that a blank such as a space still moves the pen.
  out.advance = g.advance;
  if (g.width <= 0 || g.height <= 0) return false;
  out.left = g.left;
  out.top = g.top;
  out.width = g.width;
  out.height = g.height;
  // The mask is borrowed from the host's glyph, not copied; the caller must not free it.
  out.bits = g.mask;
  out.pitch = g.pitch;
  out.bitsPerPixel = 8;
  return true;
}

VXSysFont::VXSysFont() {
  setName("System font");
  if (gSystem.users == 0) gSystem.font = host::text::openSystemFont();
  ++gSystem.users;
  handle_ = gSystem.font;
  // The metrics read handle_, so it has to be assigned first.
  size_ = ascent() + descent() + leading();
}

VXSysFont::~VXSysFont() {
  // Only the last system font to go closes the platform font that the others share.
  if (--gSystem.users == 0) {
    host::text::closeFont(gSystem.font);
    gSystem.font = nullptr;
  }
}

int32_t VXSysFont::ascent() const { return host::text::metrics(handle_).ascent; }
int32_t VXSysFont::descent() const { return host::text::metrics(handle_).descent; }
int32_t VXSysFont::leading() const { return host::text::metrics(handle_).leading; }
int32_t VXSysFont::textWidth(std::string_view text) const { return host::text::textWidth(handle_, text); }
bool VXSysFont::glyph(uint32_t ch, VXGlyph& out) const { return vxPlatformGlyph(handle_, ch, out); }
