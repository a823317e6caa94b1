// The program's icon: the text picture in the program's own resources.
#include "platform/files/VXAppIcon.h"

#include <cstring>
#include <map>
#include <sstream>

#include "platform/core/VXApp.h"
#include "platform/files/VXEmbeddedResources.h"

namespace {

// Reads the program's icon from text into ARGB pixels and offers it to the application through a
// hook. vxInstallAppIcon sets the hook; when it is called, vxAppIcon finds the embedded resource
// and vxReadIconPicture parses it. The parser takes the size, then the colours, then the rows, and
// stops at the first fault. The picture is filled in only after the whole text has passed, so a
// failed read leaves it empty.
constexpr int32_t kMaxSide = 256;

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool hexColour(const std::string& s, uint32_t& out) {
  if (s.size() != 6) return false;
  uint32_t v = 0;
  for (char c : s) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    // Each digit shifts the value by four bits: "FF8000" gives 0xFF8000, and the opaque alpha
    // below makes it 0xFFFF8000.
    v = v << 4 | static_cast<uint32_t>(d);
  }
  out = 0xFF000000u | v;
  return true;
}

bool frameIcon(std::vector<uint32_t>& argb, int32_t& w, int32_t& h) {
  VXIconPicture p;
  if (!vxAppIcon(p)) return false;
  argb = std::move(p.argb);
  w = p.width;
  h = p.height;
  return true;
}

}  // namespace

bool vxReadIconPicture(std::string_view text, VXIconPicture& out, std::string* error) {
  out = VXIconPicture{};
  std::istringstream in{std::string(text)};
  std::string line;
  int32_t w = 0, h = 0;
  std::map<char, uint32_t> colours;
  std::vector<uint32_t> pixels;
  int32_t rows = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines are allowed between rows too, so no row can begin with "//".
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    // Zero width means the size line is still to come; the range check keeps w at 1 or more
    // afterwards.
    if (w == 0) {
      std::istringstream ls(line);
      std::string word, rest;
      if (!(ls >> word >> w >> h) || word != "icon" || (ls >> rest)) return fail(error, "the picture does not begin with \"icon WIDTH HEIGHT\"");
      if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return fail(error, "the picture's size is outside 1 to 256");
      continue;
    }
    // Once a row has been read, a line beginning with "colour " is taken as a row.
    if (line.rfind("colour ", 0) == 0 && rows == 0) {
      std::istringstream ls(line.substr(7));
      std::string key, hex, rest;
      uint32_t c = 0;
      // The '.' is refused as a key because rows use it for clear.
      if (!(ls >> key >> hex) || (ls >> rest) || key.size() != 1 || key[0] == '.' || !hexColour(hex, c))
        return fail(error, "a colour line is not \"colour CHARACTER RRGGBB\"");
      // A repeated character replaces its earlier colour.
      colours[key[0]] = c;
      continue;
    }
    if (rows == h) return fail(error, "the picture has more rows than its height");
    if (static_cast<int32_t>(line.size()) != w) return fail(error, "row " + std::to_string(rows + 1) + " is not as wide as the picture");
    for (char c : line) {
      if (c == '.') {
        pixels.push_back(0);
        continue;
      }
      auto it = colours.find(c);
      if (it == colours.end()) return fail(error, std::string("row ") + std::to_string(rows + 1) + " uses a character with no colour");
      pixels.push_back(it->second);
    }
    ++rows;
  }
  if (w == 0) return fail(error, "the picture does not begin with \"icon WIDTH HEIGHT\"");
  if (rows != h) return fail(error, "the picture has fewer rows than its height");
  out.width = w;
  out.height = h;
  out.argb = std::move(pixels);
  return true;
}

bool vxAppIcon(VXIconPicture& out) {
  for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const VXEmbeddedResource& r = kEmbeddedResources[i];
    // The first match decides: if it does not parse, no other resource is tried.
    if (r.id != 1 || std::strcmp(r.type, "ICON") != 0) continue;
    return vxReadIconPicture(std::string_view(reinterpret_cast<const char*>(r.data), r.size), out);
  }
  return false;
}

void vxInstallAppIcon() { gAppHooks.frameIcon = frameIcon; }
