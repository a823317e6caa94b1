// The resource index "resource.map": a count line, then per resource file a
// name line, entry lines (a 4-character type, blanks, a decimal id) and an
// end line containing "ENDFILE". The reader takes whole lines of any length,
// drops one trailing CR, skips blank names and short entries, grows past the
// count on the first line, and keeps a last block that the file ends inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ResourceMapEntry {
  std::string type;   // exactly 4 characters, blanks included
  int16_t id = 0;
};

struct ResourceMapBlock {
  std::string name;   // lower case
  std::vector<ResourceMapEntry> entries;
};

std::vector<ResourceMapBlock> parseResourceMap(const uint8_t* data, size_t size);
