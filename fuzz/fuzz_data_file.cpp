// Reads any bytes as a player data file and rewrites it: the records after
// the globals must come through unchanged, and a file read as a whole must
// be rewritten as one.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/PlayerDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataFileGlobals g = readDataFileGlobals(data, size);
  if (g.playersStart > size) std::abort();
  std::vector<uint8_t> old(data, data + size);
  std::vector<uint8_t> out = composeDataFile(g.values, &old);
  size_t tail = g.recognised ? size - g.playersStart : 0;
  if (out.size() < tail || !std::equal(old.end() - static_cast<std::ptrdiff_t>(tail), old.end(),
                                       out.end() - static_cast<std::ptrdiff_t>(tail)))
    std::abort();
  if (g.damage.empty() && !readDataFileGlobals(out.data(), out.size()).damage.empty()) std::abort();
  return 0;
}
