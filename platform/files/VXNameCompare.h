// File names compare without regard to ASCII letter case, as content expects.
#pragma once

#include <string>

inline bool vxSameName(const std::string& a, const char* b) {
  if (!b) return false;
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

inline bool vxSameName(const std::string& a, const std::string& b) { return vxSameName(a, b.c_str()); }

// The key under which vxSameName finds a name: ASCII letters in upper case,
// up to the first NUL.
inline std::string vxNameKey(const char* name) {
  std::string key = name ? name : "";
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}
