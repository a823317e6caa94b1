// Reader of "ASEQ" animation-sequence resources: checks every table, sequence
// and cel against the bytes it is given, converts a byte-swapped resource in
// place once it is known to be sound, and describes the result by pointers
// into those bytes (the resource is used in place, never copied).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One 8-byte frame record. cel >= 0 shows that cel; negative cels are control
// codes (see VXAseqCode).
struct VXFrameRecord {
  int16_t x = 0, y = 0, cel = 0, param = 0;
};
static_assert(sizeof(VXFrameRecord) == 8);

namespace VXAseqCode {
constexpr int16_t kEnd = -1;
constexpr int16_t kLoop = -2;
constexpr int16_t kHold = -4;
constexpr int16_t kSound = -101;
constexpr int16_t kSpecial = -500;  // this and every lower code
}  // namespace VXAseqCode

// The fixed layout.
namespace VXAseqLayout {
constexpr size_t kHeader = 10;         // S, K, fps, byte-order flag, 4 reserved
constexpr size_t kOrderFlag = 5;
constexpr size_t kCelHeader = 6;       // reserved, width, height
constexpr int32_t kMaxCelSide = 4096;  // larger cels are refused (no stage is that big)
}  // namespace VXAseqLayout

class VXCelSpans;

// A cel: its header values and its run bytes, bounded by the resource end;
// optionally its opaque spans, decoded once, which the blitters then use.
struct VXCelRef {
  const uint8_t* runs = nullptr;  // first run byte (after the 6-byte header)
  size_t bytes = 0;               // run bytes available up to the resource end
  int32_t width = 0, height = 0;
  const VXCelSpans* spans = nullptr;
  explicit operator bool() const { return runs != nullptr; }
};

struct VXAseqInfo {
  int32_t sequenceCount = 0, celCount = 0, framesPerSecond = 0;
  int32_t regX = 0, regY = 0, regZ = 0;
  std::vector<VXFrameRecord*> sequences;  // first record of each sequence
  std::vector<int32_t> recordCounts;      // records before each sequence's end record
  uint8_t* celData = nullptr;             // start of the cel data
  uint8_t* end = nullptr;                 // one past the resource's last byte
  const uint8_t* celOffsets = nullptr;    // K u32 in native order

  uint32_t celOffset(int32_t n) const;
  // The cel's header and runs, or an empty reference when n is out of range.
  VXCelRef cel(int32_t n) const;
  uint8_t* celAddress(int32_t n) const;
};

// Result of a read: ok, or the first fault found, named.
struct VXAseqStatus {
  const char* error = nullptr;
  bool ok() const { return error == nullptr; }
  explicit operator bool() const { return ok(); }
};

// Reads and checks a resource over [data, data + size). On success a flagged
// resource has been converted to native order and its flag cleared; on failure
// nothing was changed and info is left empty.
VXAseqStatus vxReadAseq(uint8_t* data, size_t size, VXAseqInfo& info);

// Checks the runs of one cel: every row covers exactly its width and no run
// leaves the bytes. Returns the number of run bytes used, or -1.
int64_t vxCelRunBytes(const uint8_t* runs, size_t bytes, int32_t width, int32_t height);

// Registration coordinate rule: 12 bits, values above 2048 stand for 2048 - v.
int32_t vxPlacementCoordinate(int32_t twelveBits);
