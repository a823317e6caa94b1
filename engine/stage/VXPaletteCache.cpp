// The palette cache: one list, least recently used first.
#include "engine/stage/VXPaletteCache.h"

#include "platform/core/VXList.h"

namespace {

// Keeps reference-counted palettes in one list ordered by use, so the last item is the current
// entry. A new entry takes its first reference and joins the list through acquire, and release
// unlinks and deletes it when the count reaches zero. Acquiring an entry or finding it by id moves
// it to the end. The stage's own entry is one pointer beside the list, which release and freeAll
// reset so that it does not outlive its entry.
VXList<VXPaletteCache>& entries() {
  static VXList<VXPaletteCache> list;
  return list;
}
VXPaletteCache* g_stageEntry = nullptr;

// Entries still alive when the program ends are freed with it.
struct ExitFree {
  ExitFree() { entries(); }  // the list is made first, so it outlives this
  ~ExitFree() { VXPaletteCache::freeAll(); }
} g_exitFree;

}  // namespace

bool vxDecodePalette(const uint8_t* data, size_t size, VXColor out[256]) {
  if (!data || size < kPaletteDataSize) return false;
  for (int k = 0; k < 256; ++k) {
    // Each record is six bytes, so record 3 starts at byte 18. Bytes 0, 2 and 4 are the high
    // bytes, and 0x12 becomes 0x1200.
    const uint8_t* r = data + 6 * k;
    out[k] = VXColor{static_cast<uint16_t>(r[0] << 8), static_cast<uint16_t>(r[2] << 8),
                     static_cast<uint16_t>(r[4] << 8), -1};
  }
  return true;
}

VXPaletteCache::VXPaletteCache(uint16_t id, const uint8_t* paletteData) : id_(id) {
  // Black is filled in first because null data make the decoding fail and leave the colours as
  // they are.
  for (VXColor& c : colours_) c = VXColor{0, 0, 0, -1};
  vxDecodePalette(paletteData, paletteData ? kPaletteDataSize : 0, colours_);
  acquire();
}

VXPaletteCache::VXPaletteCache(const VXColor colours[256]) {
  for (int k = 0; k < 256; ++k) colours_[k] = colours[k];
  acquire();
}

VXPaletteCache* VXPaletteCache::fromData(uint16_t id, const uint8_t* data, size_t size) {
  if (!data || size < kPaletteDataSize) return nullptr;
  return new VXPaletteCache(id, data);
}

VXPaletteCache* VXPaletteCache::find(uint16_t id) {
  for (auto* n = entries().firstNode(); n; n = n->next) {
    VXPaletteCache* e = n->item;
    if (e->id_ != id) continue;
    // The node is unlinked while the list is being walked, which works because the function
    // returns without following it.
    entries().remove(e);
    entries().append(e);
    return e;
  }
  return nullptr;
}

VXPaletteCache* VXPaletteCache::current() { return entries().lastItem(); }
int32_t VXPaletteCache::entryCount() { return entries().count(); }

void VXPaletteCache::acquire() {
  entries().remove(this);
  entries().append(this);
  ++references_;
}

void VXPaletteCache::release() {
  if (references_ == 0) return;
  if (--references_ > 0) return;
  entries().remove(this);
  if (g_stageEntry == this) g_stageEntry = nullptr;
  delete this;
}

// Takes over the caller's reference instead of adding one, so the caller must not release it as
// well. Null just lets the old entry go.
void VXPaletteCache::holdForStage(VXPaletteCache* entry) {
  if (entry == g_stageEntry) return;
  VXPaletteCache* old = g_stageEntry;
  // Set before the old entry is released, so that release does not find itself here and clear the
  // pointer.
  g_stageEntry = entry;
  if (old) old->release();
}

VXPaletteCache* VXPaletteCache::stageEntry() { return g_stageEntry; }

// Reference counts are ignored, so pointers to entries held elsewhere must not be used afterwards.
void VXPaletteCache::freeAll() {
  g_stageEntry = nullptr;
  while (VXPaletteCache* e = entries().firstItem()) {
    entries().remove(e);
    delete e;
  }
}
