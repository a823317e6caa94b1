// TrueType fonts through the host text service.
#include "platform/font/VXTTFont.h"

#include "host/text.h"

namespace {

constexpr int32_t kDefaultSize = 16;

std::string fontPath(const char* directory, const char* stem) {
  std::string dir = (directory && *directory) ? directory : host::text::systemFontDirectory();
  // Either kind of separator is accepted at the end, so "fonts" and "fonts/" with the stem "abc"
  // both give "fonts/abc.ttf".
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + stem + ".ttf";
}

}  // namespace

VXTTFont::VXTTFont(const char* faceName, const char* fileStem, const char* ttfDirectory, const char* /*fot*/) {
  if (fileStem && *fileStem) {
    std::string path = fontPath(ttfDirectory, fileStem);
    // The path is kept only when registration succeeded, so the destructor removes just what this
    // object added.
    if (host::text::addFontFile(path)) installedPath_ = std::move(path);
  }
  // The file has to be registered first, or a family that it brings would not be found here. An
  // unknown face leaves the name null, which sends remake to the system face.
  if (faceName && *faceName && familyExists(faceName)) setName(faceName);
  size_ = kDefaultSize;
  style_ = 0;
  remake();  // one platform font for the default size and style
}

VXTTFont::~VXTTFont() {
  if (isInstalled()) host::text::removeFontFile(installedPath_);
  host::text::closeFont(handle_);
}

bool VXTTFont::familyExists(const char* faceName) {
  return faceName && host::text::familyExists(faceName);
}

void VXTTFont::setSize(int32_t size) {
  size_ = size;
  remake();
}

void VXTTFont::setStyle(int32_t style) {
  style_ = style;
  remake();
}

// A new platform font for the stored name, size and style; the system face
// stands in for a family that has gone.
void VXTTFont::remake() {
  const int32_t px = size_ > 0 ? size_ : kDefaultSize;
  // Only the bold, italic and underline bits reach the host; a style of 9 is opened as 1.
  const uint32_t bits = static_cast<uint32_t>(style_) & 7u;
  host::text::Font* f = name() ? host::text::openFont(name(), px, bits) : nullptr;
  if (!f) f = host::text::openFont(host::text::systemFamily(), px, bits);
  // The old font is closed only after its replacement has been sought, and handle_ is overwritten
  // at once, so it never keeps a closed font. If both attempts fail it becomes null.
  host::text::closeFont(handle_);
  handle_ = f;
}

int32_t VXTTFont::ascent() const { return host::text::metrics(handle_).ascent; }
int32_t VXTTFont::descent() const { return host::text::metrics(handle_).descent; }
int32_t VXTTFont::leading() const { return host::text::metrics(handle_).leading; }
int32_t VXTTFont::textWidth(std::string_view text) const { return host::text::textWidth(handle_, text); }

VXRect VXTTFont::textBounds(std::string_view text) const {
  if (text.empty()) return VXRect(0, -ascent(), 0, descent());
  VXGlyph first, last;
  const int32_t a = glyph(static_cast<uint8_t>(text.front()), first) ? first.left : 0;
  const int32_t c = glyph(static_cast<uint8_t>(text.back()), last) ? last.advance - last.left - last.width : 0;
  // The box starts at the first glyph's ink, and c is the blank space after the last glyph's ink.
  // With a text width of 30 and a last glyph of advance 10, left 1 and width 7, c is 2 and the
  // right edge 28. A glyph without ink trims nothing.
  return VXRect(a, -ascent(), textWidth(text) - c, descent());
}

bool VXTTFont::glyph(uint32_t ch, VXGlyph& out) const { return vxPlatformGlyph(handle_, ch, out); }
