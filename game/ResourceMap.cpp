// Reading "resource.map".
#include "game/ResourceMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class LineCursor {
 public:
  LineCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The next whole line without its LF and one CR before it; false at the end.
  bool next(std::string& out) {
    if (pos_ >= size_) return false;
    const uint8_t* start = data_ + pos_;
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(start, '\n', size_ - pos_));
    size_t n = nl ? static_cast<size_t>(nl - start) : size_ - pos_;
    out.assign(reinterpret_cast<const char*>(start), n);
    pos_ += nl ? n + 1 : n;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool blank(char c) { return c == ' ' || c == '\t'; }

size_t skipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && blank(s[i])) ++i;
  return i;
}

// The first run of non-blank characters, lower-cased; empty for a blank line.
std::string nameOf(const std::string& line) {
  size_t a = skipBlanks(line, 0), b = a;
  while (b < line.size() && !blank(line[b])) ++b;
  std::string name = line.substr(a, b - a);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// A type of 4 characters, then an id with at least one digit.
bool entryOf(const std::string& line, ResourceMapEntry& out) {
  size_t i = skipBlanks(line, 0);
  if (line.size() - i < 4) return false;
  out.type = line.substr(i, 4);
  i = skipBlanks(line, i + 4);
  size_t digits = i + (i < line.size() && (line[i] == '-' || line[i] == '+'));
  if (digits >= line.size() || line[digits] < '0' || line[digits] > '9') return false;
  long long v = std::strtoll(line.c_str() + i, nullptr, 10);
  out.id = static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
  return true;
}

}  // namespace

std::vector<ResourceMapBlock> parseResourceMap(const uint8_t* data, size_t size) {
  std::vector<ResourceMapBlock> blocks;
  LineCursor in(data, size);
  std::string line;
  // The count on the first line is not trusted: blocks hold what they list.
  if (!in.next(line)) return blocks;
  while (in.next(line)) {
    ResourceMapBlock block;
    block.name = nameOf(line);
    if (block.name.empty()) continue;
    ResourceMapEntry e;
    while (in.next(line) && line.find("ENDFILE") == std::string::npos)
      if (entryOf(line, e)) block.entries.push_back(e);
    blocks.push_back(std::move(block));
  }
  return blocks;
}
