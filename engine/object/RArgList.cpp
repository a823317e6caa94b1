// RArgList: the argument texts of the call in progress, with a read cursor.
#include "engine/object/RArgList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {
struct ArgState {
  std::vector<std::string> texts;
  size_t cursor = 0;
};
// The list is built on first use, so it is ready even for a call made during static
// initialisation.
ArgState& state() {
  static ArgState s;
  return s;
}
}  // namespace

void RArgList::clear() {
  state().texts.clear();
  state().cursor = 0;
}

void RArgList::push(const char* text) { state().texts.emplace_back(text ? text : ""); }
void RArgList::push(const std::string& text) { state().texts.push_back(text); }
void RArgList::rewind() { state().cursor = 0; }

std::string RArgList::next() {
  ArgState& s = state();
  // The cursor does not move past the end, so a text pushed later is still found by the next call.
  if (s.cursor >= s.texts.size()) return std::string();
  return s.texts[s.cursor++];
}

int32_t RArgList::nextInt() {
  std::string t = next();
  errno = 0;
  long v = std::strtol(t.c_str(), nullptr, 10);
  // long may be wider than 32 bits, so the range is checked before the cast. "12abc" gives 12 and
  // "3000000000" gives INT32_MAX.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t RArgList::count() { return static_cast<int32_t>(state().texts.size()); }
bool RArgList::atEnd() { return state().cursor >= state().texts.size(); }
