// RArgList: the one global list of argument texts of the member call, object
// creation or command in progress, read one at a time.
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <string>

class RArgList {
 public:
  static void clear();                        // forget every text, cursor to the start
  static void push(const char* text);         // appends a copy (null pushes "")
  static void push(const std::string& text);
  static void rewind();                       // cursor on the first text
  // The text under the cursor, then advances; "" once the texts are exhausted
  // (on every further call). The result is an owned copy: it never goes stale.
  static std::string next();
  // next() read as a signed decimal integer (leading blanks skipped, 0 when
  // nothing reads, clamped to the 32-bit range).
  static int32_t nextInt();
  static int32_t count();                     // texts in the list
  static bool atEnd();                        // next() would give ""
};
