// Text service over FreeType: a registry of font files by family, faces at a
// pixel size with synthesised bold and oblique where the family lacks them,
// and a per-font cache of one-bit glyphs expanded to byte masks.
#include "host/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "host/detail/cp1252.h"

namespace host::text {
namespace {

// Finds a face by family and style among loaded font files, opens it at a pixel size and turns its
// glyphs into byte masks on first use. The file registry, the FreeType library and the counters
// sit in one Service; the system face's files join the registry at the first family lookup.
// openFont picks a face through chooseFace and returns a Font that glyph() then fills slot by slot
// through renderGlyph and storeGlyph. A Font shares ownership of its file's bytes, so it outlives
// the removal of that file from the registry, and it must be ended with closeFont.
constexpr const char* kDefaultSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemFamily = "DejaVu Sans";
constexpr int32_t kSystemPixelSize = 13;
constexpr size_t kMaxFontFileBytes = 64u << 20;
constexpr int32_t kMaxPixelSize = 512;  // larger than the stage; keeps the glyph cache bounded
// A glyph more than this many times the pixel size on either side, or an
// advance beyond it, comes from a damaged font: it is kept without ink (and
// its advance capped) rather than rendered into a bitmap of gigabytes.
constexpr int32_t kGlyphExtentPerPixel = 4;

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

struct FaceInfo {
  std::string family;
  long index = 0;
  bool bold = false, italic = false;
};

struct FileEntry {
  Bytes data;
  std::vector<FaceInfo> faces;
  // An entry stays while refs is above zero or system is set; whichever of the two ends last
  // erases it.
  int refs = 0;         // counted adds
  bool system = false;  // one of the system face's files; never counted
};

struct Service {
  FT_Library lib = nullptr;
  bool libFailed = false;
  std::map<std::string, FileEntry> files;
  std::string systemPath = kDefaultSystemPath;
  bool systemLoaded = false;
  int openFonts = 0;
  uint64_t rendered = 0;
  ~Service() {
    // FT_Done_FreeType also destroys the faces made from the library, so it is skipped while a
    // Font still holds one.
    if (lib && openFonts == 0) FT_Done_FreeType(lib);
  }
};

Service& svc() {
  static Service s;
  return s;
}

FT_Library library() {
  Service& s = svc();
  // A failed start is remembered, so later calls return null at once instead of trying again.
  if (!s.lib && !s.libFailed && FT_Init_FreeType(&s.lib) != 0) {
    s.lib = nullptr;
    s.libFailed = true;
  }
  return s.lib;
}

// Registry keys are paths in this form, so "a\b.ttf" and "a/b.ttf" meet in one entry. Any lookup
// by a caller's path has to pass through here first.
std::string hostPath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

Bytes readFile(const std::string& path) {
  // Opening at the end makes tellg the file size, so empty and oversized files are refused before
  // any memory is taken.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  std::streamoff n = in.tellg();
  if (n <= 0 || static_cast<uint64_t>(n) > kMaxFontFileBytes) return nullptr;
  auto v = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(n));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(v->data()), n)) return nullptr;
  return v;
}

// Opens every face of a file just long enough to learn its family and style.
bool describeFaces(const Bytes& data, std::vector<FaceInfo>& out) {
  FT_Library lib = library();
  if (!lib) return false;
  // The real count is known only once face 0 is open. A face that fails to open ends the loop but
  // keeps those already found, and 64 bounds what a file can claim.
  long count = 1;
  for (long i = 0; i < count && i < 64; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, data->data(), static_cast<FT_Long>(data->size()), i, &face) != 0) break;
    if (i == 0) count = face->num_faces;
    // Nameless and bitmap-only faces are left out; the others keep their index i, which openFont
    // needs to open the same face again.
    if (face->family_name && FT_IS_SCALABLE(face)) {
      out.push_back({face->family_name, i, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                     (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
    }
    FT_Done_Face(face);
  }
  return !out.empty();
}

bool loadEntry(const std::string& path, FileEntry& e) {
  e.data = readFile(path);
  return e.data && describeFaces(e.data, e.faces);
}

// "DejaVuSans.ttf" with "-Bold" gives "DejaVuSans-Bold.ttf". A path without ".ttf" gives an empty
// string, which the caller skips.
std::string siblingPath(const std::string& base, const char* suffix) {
  size_t dot = base.rfind(".ttf");
  if (dot == std::string::npos) return {};
  return base.substr(0, dot) + suffix + ".ttf";
}

// The system face and, when they lie beside it, its bold and oblique files.
void ensureSystemFaces() {
  Service& s = svc();
  if (s.systemLoaded) return;
  // Set before loading, so a missing file is not looked for at each lookup; only dropSystemFaces
  // clears it.
  s.systemLoaded = true;
  const std::string base = s.systemPath;
  for (const char* suffix : {"", "-Bold", "-Oblique", "-BoldOblique"}) {
    std::string p = *suffix ? siblingPath(base, suffix) : base;
    if (p.empty()) continue;
    auto it = s.files.find(p);
    if (it != s.files.end()) {
      // The file was already added by a caller: marking it keeps it registered after the last
      // counted remove.
      it->second.system = true;
      continue;
    }
    FileEntry e;
    if (!loadEntry(p, e)) {
      if (!*suffix) return;  // no base file: no system face at all
      continue;
    }
    e.system = true;
    s.files.emplace(p, std::move(e));
  }
}

void dropSystemFaces() {
  Service& s = svc();
  for (auto it = s.files.begin(); it != s.files.end();) {
    it->second.system = false;
    // Files that callers also added survive with their counts; erase returns the next entry, which
    // keeps the iteration valid.
    it = it->second.refs == 0 ? s.files.erase(it) : std::next(it);
  }
  s.systemLoaded = false;
}

struct Choice {
  Bytes data;
  FaceInfo face;
};

// Best face of a family for a style: an exact match, else the closest one
// (missing bold or italic is synthesised later).
bool chooseFace(std::string_view family, uint32_t style, Choice& out) {
  ensureSystemFaces();
  const bool wantBold = style & kBold, wantItalic = style & kItalic;
  // Above the worst real score, 4 + 1 = 5, so it still stands at the end only when no face has the
  // family name.
  int best = 99;
  for (const auto& [path, e] : svc().files) {
    for (const FaceInfo& f : e.faces) {
      if (f.family != family) continue;
      // Lower is better. Missing bold costs 2 because it can be synthesised, unwanted bold 4
      // because it cannot be taken away, and an italic mismatch 1. For bold italic, a regular face
      // scores 3 and a bold one 1, so the bold face wins and is slanted. Equal scores keep the
      // first in path order.
      int score = (f.bold != wantBold ? (f.bold ? 4 : 2) : 0) + (f.italic != wantItalic ? 1 : 0);
      if (score < best) {
        best = score;
        out = {e.data, f};
      }
    }
  }
  return best != 99;
}

}  // namespace

struct GlyphSlot {
  bool ready = false;
  Glyph g;
  std::vector<uint8_t> bits;
};

struct Font {
  // FreeType reads a memory face from the caller's buffer without copying it, so the bytes must
  // live as long as face.
  Bytes data;
  FT_Face face = nullptr;
  int32_t maxExtent = 0;  // the largest glyph side or advance kept, in pixels
  uint32_t style = 0;
  bool synthBold = false, synthItalic = false;
  Metrics m;
  int32_t underlineTop = 0, underlineRows = 0;  // rows below the baseline
  // One slot for each byte value. The array never moves while the Font lives, which keeps
  // references from glyph() and the mask pointers into bits valid.
  std::array<GlyphSlot, 256> glyphs;
};

namespace {

// FreeType sizes are in 1/64 pixel: 65 becomes 2 here, while round26 turns 65 into 1 and 96 into
// 2.
int32_t ceil26(FT_Pos v) { return static_cast<int32_t>((v + 63) >> 6); }
int32_t round26(FT_Pos v) { return static_cast<int32_t>((v + 32) >> 6); }

void computeMetrics(Font& f) {
  const FT_Size_Metrics& sm = f.face->size->metrics;
  f.m.ascent = std::max(0, ceil26(sm.ascender));
  // FreeType gives the descender as negative below the baseline, hence the sign change.
  f.m.descent = std::max(0, ceil26(-sm.descender));
  f.m.leading = std::max(0, round26(sm.height) - f.m.ascent - f.m.descent);
  FT_Pos pos = FT_MulFix(f.face->underline_position, sm.y_scale);
  FT_Pos thick = FT_MulFix(f.face->underline_thickness, sm.y_scale);
  f.underlineRows = std::max(1, round26(thick));
  // The font gives the centre of the underline, negative below the baseline; half the thickness is
  // taken off to reach its top row. The minimum of 1 keeps it clear of the baseline.
  f.underlineTop = std::max(1, round26(-pos) - f.underlineRows / 2);
}

bool monoBit(const FT_Bitmap& bm, int32_t x, int32_t y) {
  const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
  // Eight pixels to a byte, leftmost in the high bit: x = 10 reads byte 1 with mask 0x20.
  return row[x >> 3] & (0x80 >> (x & 7));
}

// Shrinks the glyph box to the pixels that carry ink (none: width 0).
void inkBox(const FT_Bitmap& bm, int32_t& left, int32_t& top, int32_t& w, int32_t& h) {
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  for (int32_t y = 0; y < static_cast<int32_t>(bm.rows); ++y)
    for (int32_t x = 0; x < static_cast<int32_t>(bm.width); ++x)
      if (monoBit(bm, x, y)) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
  if (x1 < 0) { w = h = 0; return; }
  // With left = 2 and ink in columns 1 to 5, left becomes 3 and w becomes 5.
  left += x0; top += y0; w = x1 - x0 + 1; h = y1 - y0 + 1;
}

// Copies the one-bit bitmap of the slot into byte masks, adding the
// underline rows across the advance when the style asks for them.
void storeGlyph(Font& f, GlyphSlot& s, FT_GlyphSlot slot) {
  const FT_Bitmap& bm = slot->bitmap;
  Glyph& g = s.g;
  g.advance = round26(slot->advance.x);
  // FreeType counts bitmap_top upwards from the baseline while Glyph rows grow downwards, so the
  // sign is turned.
  int32_t gl = slot->bitmap_left, gt = -slot->bitmap_top, gw = 0, gh = 0;
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) inkBox(bm, gl, gt, gw, gh);
  // The box l, t, r, b is relative to the pen, with r and b exclusive. It starts as the ink and
  // grows to take in the underline.
  int32_t l = gl, t = gt, r = gl + gw, b = gt + gh;
  const bool under = (f.style & kUnderline) && g.advance > 0;
  if (under) {
    // Without ink, as for a space, the box is the underline alone and not stretched to an empty
    // bitmap's position.
    if (gw == 0) { l = 0; r = g.advance; t = f.underlineTop; b = t + f.underlineRows; }
    l = std::min(l, 0); r = std::max(r, g.advance);
    t = std::min(t, f.underlineTop); b = std::max(b, f.underlineTop + f.underlineRows);
  }
  // Nothing to draw: the advance is already stored, width stays 0 and mask stays null.
  if (r <= l || b <= t) return;
  const int32_t ox = gl - slot->bitmap_left, oy = gt + slot->bitmap_top;  // ink box inside the bitmap
  g.left = l; g.top = t; g.width = r - l; g.height = b - t; g.pitch = g.width;
  s.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int32_t y = 0; y < gh; ++y) {
    uint8_t* dst = s.bits.data() + static_cast<size_t>(y + gt - t) * g.pitch + (gl - l);
    for (int32_t x = 0; x < gw; ++x) dst[x] = monoBit(bm, x + ox, y + oy) ? 255 : 0;
  }
  if (under) {
    // l is at most 0 here, so subtracting it moves right to the pen column: with l = -1 the line
    // starts in column 1 of the mask.
    for (int32_t y = 0; y < f.underlineRows; ++y)
      std::memset(s.bits.data() + static_cast<size_t>(f.underlineTop + y - t) * g.pitch - l, 255,
                  static_cast<size_t>(g.advance));
  }
  g.mask = s.bits.data();
}

void renderGlyph(Font& f, uint8_t code, GlyphSlot& s) {
  // Set before anything can fail, so a glyph that does not load is kept as empty with advance 0
  // and not tried again.
  s.ready = true;
  ++svc().rendered;
  FT_UInt index = FT_Get_Char_Index(f.face, cp1252ToUnicode(code));
  if (FT_Load_Glyph(f.face, index, FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot slot = f.face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Both synthetic styles change the outline, so they come before the size check below, which
    // must see the final shape.
    if (f.synthItalic) FT_GlyphSlot_Oblique(slot);
    if (f.synthBold) FT_GlyphSlot_Embolden(slot);
  }
  const int32_t limit = f.maxExtent;
  const int32_t advance = std::clamp(round26(slot->advance.x), -limit, limit);
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const int64_t w = (static_cast<int64_t>(box.xMax) - box.xMin) / 64;
    const int64_t h = (static_cast<int64_t>(box.yMax) - box.yMin) / 64;
    // Tested on the outline, before FreeType allocates a bitmap for it. At 100 pixels the limit is
    // 400; at 13 it is 64, the floor set in openFont.
    if (w > limit || h > limit) {
      s.g.advance = advance;
      return;
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0 || slot->bitmap.width > static_cast<unsigned>(limit) ||
      slot->bitmap.rows > static_cast<unsigned>(limit)) {
    s.g.advance = advance;
    return;
  }
  // storeGlyph reads the advance from the slot, so the capped value goes back in 1/64 pixel.
  slot->advance.x = static_cast<FT_Pos>(advance) * 64;
  storeGlyph(f, s, slot);
}

}  // namespace

const char* systemFamily() { return kSystemFamily; }
std::string systemFontPath() { return svc().systemPath; }

void setSystemFontPath(const std::string& path) {
  std::string p = path.empty() ? std::string(kDefaultSystemPath) : hostPath(path);
  // The same path keeps the loaded faces, and also a remembered failure to find them.
  if (p == svc().systemPath) return;
  dropSystemFaces();
  svc().systemPath = p;
}

std::string systemFontDirectory() {
  std::string p = svc().systemPath;
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

bool addFontFile(const std::string& path) {
  Service& s = svc();
  const std::string p = hostPath(path);
  auto it = s.files.find(p);
  if (it != s.files.end()) {
    // This also counts a file present only as a system face, so the matching remove leaves it in
    // place.
    ++it->second.refs;
    return true;
  }
  FileEntry e;
  if (!loadEntry(p, e)) return false;
  e.refs = 1;
  s.files.emplace(p, std::move(e));
  return true;
}

void removeFontFile(const std::string& path) {
  Service& s = svc();
  auto it = s.files.find(hostPath(path));
  // A system file without counted adds is left alone, so a surplus remove cannot take the system
  // face away.
  if (it == s.files.end() || it->second.refs == 0) return;
  if (--it->second.refs == 0 && !it->second.system) s.files.erase(it);
}

std::vector<std::string> fileFamilies(const std::string& path) {
  std::vector<std::string> out;
  auto it = svc().files.find(hostPath(path));
  if (it != svc().files.end())
    for (const FaceInfo& f : it->second.faces) out.push_back(f.family);
  return out;
}

bool familyExists(std::string_view family) {
  Choice c;
  return !family.empty() && chooseFace(family, 0, c);
}

Font* openFont(std::string_view family, int32_t pixelSize, uint32_t style) {
  Choice c;
  if (!chooseFace(family, style, c) || !library()) return nullptr;
  auto f = std::make_unique<Font>();
  f->data = c.data;
  if (FT_New_Memory_Face(library(), c.data->data(), static_cast<FT_Long>(c.data->size()), c.face.index,
                         &f->face) != 0)
    return nullptr;
  const FT_UInt px = static_cast<FT_UInt>(std::clamp(pixelSize, 1, kMaxPixelSize));
  f->maxExtent = std::max<int32_t>(64, kGlyphExtentPerPixel * static_cast<int32_t>(px));
  if (FT_Set_Pixel_Sizes(f->face, 0, px) != 0) {
    // The unique_ptr frees only the Font, so the face has to be released by hand on this path.
    FT_Done_Face(f->face);
    return nullptr;
  }
  f->style = style;
  f->synthBold = (style & kBold) && !c.face.bold;
  f->synthItalic = (style & kItalic) && !c.face.italic;
  computeMetrics(*f);
  ++svc().openFonts;
  return f.release();
}

Font* openSystemFont() { return openFont(kSystemFamily, kSystemPixelSize, 0); }

void closeFont(Font* font) {
  if (!font) return;
  // The face goes first, because deleting the Font may free the bytes it reads.
  FT_Done_Face(font->face);
  --svc().openFonts;
  delete font;
}

Metrics metrics(const Font* font) { return font ? font->m : Metrics{}; }

const Glyph& glyph(Font* font, uint8_t code) {
  static const Glyph kNone;
  if (!font) return kNone;
  GlyphSlot& s = font->glyphs[code];
  if (!s.ready) renderGlyph(*font, code, s);
  return s.g;
}

int32_t textWidth(Font* font, std::string_view text) {
  int32_t w = 0;
  // Measuring renders glyphs not yet cached. The cast maps bytes above 127 to slots 128 to 255; a
  // null font gives 0.
  for (char c : text) w += glyph(font, static_cast<uint8_t>(c)).advance;
  return w;
}

uint64_t renderedGlyphCount() { return svc().rendered; }

}  // namespace host::text
