// VXPaletteCache: shared 256-colour palettes for drawing cels on displays
// deeper than 8 bits, kept most recently used last; and the decoding of
// "RRGB" palette data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw/VXColor.h"

// "RRGB" data: 256 records of three big-endian 16-bit components; the high
// byte of each is kept. False (out untouched) when fewer than 1536 bytes.
constexpr size_t kPaletteDataSize = 1536;
bool vxDecodePalette(const uint8_t* data, size_t size, VXColor out[256]);

class VXPaletteCache {
 public:
  // Both take the maker's reference and make the entry the current one.
  VXPaletteCache(uint16_t id, const uint8_t* paletteData);  // kPaletteDataSize bytes
  explicit VXPaletteCache(const VXColor colours[256]);
  VXPaletteCache(const VXPaletteCache&) = delete;
  VXPaletteCache& operator=(const VXPaletteCache&) = delete;

  // A new entry from data, or null when the data are too short.
  static VXPaletteCache* fromData(uint16_t id, const uint8_t* data, size_t size);
  // The first entry with that id, made the most recent (no reference taken).
  static VXPaletteCache* find(uint16_t id);
  static VXPaletteCache* current();
  static int32_t entryCount();

  void acquire();  // most recent, one more reference
  void release();  // one fewer; the last frees the entry

  // The one entry the stage keeps for the palette it loaded last: holding a
  // new one releases the previous one, so scene changes do not pile entries up.
  static void holdForStage(VXPaletteCache* entry);
  static VXPaletteCache* stageEntry();
  // Frees every entry (program exit; also for tests).
  static void freeAll();

  const VXColor* colours() const { return colours_; }
  uint32_t references() const { return references_; }
  uint16_t id() const { return id_; }

 private:
  ~VXPaletteCache() = default;
  VXColor colours_[256];
  uint32_t references_ = 0;
  uint16_t id_ = 0;
};
