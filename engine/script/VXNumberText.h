// VXNumberText: how script values read and print numbers, shared by the
// variable table's values and the expression evaluator. A text is a number
// when it begins with a digit, ".", "-" or "+"; it reads as "%lf" would read
// it; an integral number within +-2e9 is an integer. Integers print with
// "%ld", other numbers with "%.15g".
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/script/VXScriptValue.h"

inline constexpr size_t kNumberTextSize = 40;  // room for any printed number

inline bool vxStartsNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

// The text (not empty) read as "%lf" would read it; plain decimal integers take a short cut.
inline double vxReadNumber(const std::string& t) {
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (t.size() > i && t.size() - i <= 9) {
    int32_t v = 0;
    size_t k = i;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') v = v * 10 + (t[k++] - '0');
    if (k == t.size()) return t[0] == '-' ? -v : v;
  }
  return std::strtod(t.c_str(), nullptr);
}

// kTypeInteger (with *integer set) for an integral number within +-2e9, else kTypeNumber.
inline uint32_t vxNumberType(double v, int32_t* integer) {
  constexpr double kIntegerRange = 2e9;
  if (v == std::floor(v) && v >= -kIntegerRange && v <= kIntegerRange) {
    *integer = static_cast<int32_t>(v);
    return kTypeInteger;
  }
  return kTypeNumber;
}

// The printed form of an integer or a number into `buf`; its length.
// ("%ld" and "%.15g"; to_chars gives the same text, faster.)
inline size_t vxPrintNumber(uint32_t type, int32_t integer, double number, char (&buf)[kNumberTextSize]) {
  std::to_chars_result r = type == kTypeInteger
                               ? std::to_chars(buf, buf + sizeof buf, integer)
                               : std::to_chars(buf, buf + sizeof buf, number, std::chars_format::general, 15);
  size_t n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0;
  if (n == 0 && type != kTypeInteger) n = static_cast<size_t>(std::max(0, std::snprintf(buf, sizeof buf, "%.15g", number)));
  return n;
}
