// Any bytes as "RRGB" palette data: decoded, then kept in the palette cache
// under ids taken from the input, looked up, shared and released in an order
// the input chooses; the cache must end empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/stage/VXPaletteCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VXColor colours[256];
  const bool decoded = vxDecodePalette(data, size, colours);
  if (decoded != (size >= kPaletteDataSize)) std::abort();
  std::vector<VXPaletteCache*> held;
  // After the palette data, each byte is one step on the cache.
  const size_t start = size >= kPaletteDataSize ? kPaletteDataSize : 0;
  for (size_t i = start; i < size && i < start + 256; ++i) {
    const uint8_t b = data[i];
    const auto id = static_cast<uint16_t>(b & 7);
    switch (b >> 5) {
      case 0:
      case 1:
        if (VXPaletteCache* e = VXPaletteCache::fromData(id, data, size)) held.push_back(e);
        break;
      case 2:
        if (VXPaletteCache* e = VXPaletteCache::find(id)) {
          if (e->id() != id) std::abort();
          e->acquire();
          held.push_back(e);
        }
        break;
      case 3:
        if (!held.empty()) {
          VXPaletteCache* e = held[b % held.size()];
          held.erase(held.begin() + static_cast<std::ptrdiff_t>(b % held.size()));
          e->release();
        }
        break;
      case 4:
        // The stage keeps a reference of its own.
        if (!held.empty() && held[b % held.size()] != VXPaletteCache::stageEntry()) {
          VXPaletteCache* e = held[b % held.size()];
          e->acquire();
          VXPaletteCache::holdForStage(e);
        }
        break;
      case 5:
        VXPaletteCache::holdForStage(nullptr);
        break;
      default:
        if (VXPaletteCache* c = VXPaletteCache::current()) { volatile uint8_t v = c->colours()[b].r8(); (void)v; }
        break;
    }
  }
  VXPaletteCache::holdForStage(nullptr);
  for (VXPaletteCache* e : held) e->release();
  if (VXPaletteCache::entryCount() != 0) std::abort();
  VXPaletteCache::freeAll();
  return 0;
}
