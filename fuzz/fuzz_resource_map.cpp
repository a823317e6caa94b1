// Reads any bytes as "resource.map": every block and entry must be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/ResourceMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const ResourceMapBlock& block : parseResourceMap(data, size)) {
    if (block.name.empty()) std::abort();
    for (const ResourceMapEntry& e : block.entries)
      if (e.type.size() != 4) std::abort();
  }
  return 0;
}
