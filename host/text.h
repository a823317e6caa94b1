// Text service: TrueType faces through FreeType, rendered one bit per pixel
// (8-bit canvases hold palette indices, so glyphs carry no grey levels).
// Families live in a process-local registry keyed by family name; the
// system face is a bundled sans-serif. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

struct Font;  // one face at one pixel size and style, with its glyph cache

enum StyleBits : uint32_t { kBold = 1, kItalic = 2, kUnderline = 4 };

struct Metrics {
  int32_t ascent = 0;    // pixels above the baseline
  int32_t descent = 0;   // pixels below the baseline
  int32_t leading = 0;   // extra spacing between lines
};

// A rendered glyph. The mask holds one byte per pixel (0 or 255), rows top
// down; left and top place its first pixel relative to the pen on the baseline.
struct Glyph {
  int32_t advance = 0;
  int32_t left = 0, top = 0;
  int32_t width = 0, height = 0, pitch = 0;  // width 0: no ink
  const uint8_t* mask = nullptr;
};

// The bundled system face; overridable so tests can see the face missing.
const char* systemFamily();                   // "DejaVu Sans"
std::string systemFontPath();
void setSystemFontPath(const std::string& path);  // empty: back to the default
std::string systemFontDirectory();            // where plain font stems are looked for

// Registers the faces of a ".ttf" file under their family names. Counted: each
// successful add needs one remove. False when the file is missing or no font.
bool addFontFile(const std::string& path);
void removeFontFile(const std::string& path);
// The family names of the faces of a registered file, in face order (empty
// when the file is not registered).
std::vector<std::string> fileFamilies(const std::string& path);
// Exact, case-sensitive match against registered families and the system face.
bool familyExists(std::string_view family);

// Opens a face at a character height of pixelSize (em square, at least 1).
// An unknown family gives null; the caller decides on a fallback.
Font* openFont(std::string_view family, int32_t pixelSize, uint32_t style);
Font* openSystemFont();   // the system face at its fixed size; null when missing
void closeFont(Font* font);  // null is fine

Metrics metrics(const Font* font);
// Cached after the first request; the reference stays valid while the font lives.
// Codes are single-byte text (Windows-1252).
const Glyph& glyph(Font* font, uint8_t code);
int32_t textWidth(Font* font, std::string_view text);  // sum of advances

// Number of glyphs rendered (cache misses) since start, for tests.
uint64_t renderedGlyphCount();

}  // namespace host::text
