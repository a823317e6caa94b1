// Settings text parsing.
#include "host/ini.h"

namespace host {

// Trims and compares settings text and fetches one value through scanIniSection, whose callback
// ends the scan at the first matching key.
bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view trimBlanks(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  // All blanks: substr would throw if given npos as its start.
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string iniSectionValue(std::string_view text, std::string_view section, bool inside, std::string_view key) {
  std::string out;
  scanIniSection(text, section, inside, [&](std::string_view k, std::string_view v) {
    if (!sameTextIgnoringCase(k, key)) return false;
    // The size check leaves a lone quote, which is both front and back, alone; "a" becomes a.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    out.assign(v.substr(0, 1023));
    return true;
  });
  return out;
}

}  // namespace host
