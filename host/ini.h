// Settings text: "[section]" headers and "key=value" lines, as in KESTRL.INI
// and registry.ini. Pure parsing; reading the file is the caller's business.
#pragma once

#include <string>
#include <string_view>

namespace host {

bool sameTextIgnoringCase(std::string_view a, std::string_view b);  // ASCII letters only
std::string_view trimBlanks(std::string_view s);                     // blanks, tabs and CRs at both ends

// One pass over the lines of text: fn(key, value), both trimmed, for each
// "key=value" line inside the section (matched without regard to case),
// until fn returns true. Lines before any section header are inside when
// `inside` is set; ";" starts a comment line. Nothing is copied.
template <class Fn>
void scanIniSection(std::string_view text, std::string_view section, bool inside, Fn&& fn) {
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        trimBlanks(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      inside = close != std::string_view::npos && sameTextIgnoringCase(trimBlanks(line.substr(1, close - 1)), section);
      continue;
    }
    size_t eq = line.find('=');
    if (!inside || eq == std::string_view::npos) continue;
    if (fn(trimBlanks(line.substr(0, eq)), trimBlanks(line.substr(eq + 1)))) return;
  }
}

// The first value of key (matched without regard to case) in the section,
// without one pair of enclosing double quotes, at most 1023 bytes; "" when
// there is none.
std::string iniSectionValue(std::string_view text, std::string_view section, bool inside, std::string_view key);

// The same for a section that has a header.
inline std::string iniValue(std::string_view text, std::string_view section, std::string_view key) {
  return iniSectionValue(text, section, false, key);
}

}  // namespace host
