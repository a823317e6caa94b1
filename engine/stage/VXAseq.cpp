// Reader of "ASEQ" resources: one bounded pass that checks everything, then an
// in-place byte-order conversion when the resource asks for one.
#include "engine/stage/VXAseq.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace VXAseqLayout;

// Every read goes through here; a read past the end fails.
class BoundedReader {
 public:
  BoundedReader(const uint8_t* data, size_t size, bool swap) : data_(data), size_(size), swap_(swap) {}

  // The count is compared with what remains, not added to the offset, so a huge count cannot wrap
  // round. With size 10 and offset 8, a count of 2 passes and 3 fails.
  bool has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
  bool i16(size_t offset, int32_t& out) const {
    if (!has(offset, 2)) return false;
    uint16_t v;
    std::memcpy(&v, data_ + offset, 2);
    if (swap_) v = static_cast<uint16_t>((v >> 8) | (v << 8));
    out = static_cast<int16_t>(v);
    return true;
  }
  bool u32(size_t offset, uint32_t& out) const {
    if (!has(offset, 4)) return false;
    uint32_t v;
    // Copied bytewise because the cel offset table starts at byte 10, so its entries need not be
    // 4-byte aligned.
    std::memcpy(&v, data_ + offset, 4);
    if (swap_) v = __builtin_bswap32(v);
    out = v;
    return true;
  }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  bool swap_;
};

void swap16At(uint8_t* p) { std::swap(p[0], p[1]); }
void swap32At(uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

// Walks the runs row by row without decoding them. A run is 0x00 and a count, 0xFF, a byte and a
// count, or a count from 1 to 254 followed by that many bytes. For width 5, the bytes 00 02 03 a b
// c cover one row (2 + 3) and set used to 6. A zero count adds no width but still consumes bytes,
// so the loop ends.
const char* checkRuns(const uint8_t* runs, size_t bytes, int32_t width, int32_t height, size_t& used) {
  size_t p = 0;
  for (int32_t row = 0; row < height; ++row) {
    int32_t j = 0;
    while (j < width) {
      if (p >= bytes) return "cel runs past the end";
      int32_t n;
      uint8_t b = runs[p];
      if (b == 0x00) {
        if (bytes - p < 2) return "cel runs past the end";
        n = runs[p + 1];
        p += 2;
      } else if (b == 0xFF) {
        if (bytes - p < 3) return "cel runs past the end";
        n = runs[p + 2];
        p += 3;
      } else {
        n = b;
        if (bytes - p < static_cast<size_t>(n) + 1) return "cel runs past the end";
        p += 1 + static_cast<size_t>(n);
      }
      // No run may continue into the next row; n is held against the width left, so j never passes
      // width.
      if (n > width - j) return "run longer than its row";
      j += n;
    }
  }
  used = p;
  return nullptr;
}

// Holds offsets, not pointers, gathered while the bytes are still in their stored order;
// convertInPlace and vxReadAseq work from them later.
struct Parsed {
  int32_t S = 0, K = 0, fps = 0;
  size_t sequencesAt = 0, celDataAt = 0;
  std::vector<size_t> sequenceAt;  // offset of each sequence's count
  std::vector<int32_t> recordCounts;
  std::vector<uint32_t> celOffsets;
};

// Steps from one sequence to the next by its count: 3 records take 2 + 24 bytes, so the next count
// lies 26 bytes on. With cels 0, 1, -1 the stored record count is 2, the index of the first end
// record.
const char* parseSequences(const BoundedReader& r, Parsed& p) {
  size_t pos = p.sequencesAt;
  p.sequenceAt.reserve(static_cast<size_t>(p.S));
  for (int32_t s = 0; s < p.S; ++s) {
    int32_t n;
    if (!r.i16(pos, n)) return "sequence past the end";
    if (n < 0) return "negative record count";
    // Covers all records of the sequence at once, which is why the result of the read in the loop
    // below can be ignored.
    if (!r.has(pos + 2, static_cast<size_t>(n) * 8)) return "sequence past the end";
    int32_t endAt = -1;
    for (int32_t k = 0; k < n; ++k) {
      int32_t cel = 0;
      r.i16(pos + 2 + static_cast<size_t>(k) * 8 + 4, cel);
      if (cel >= p.K) return "cel index out of range";
      if (cel == VXAseqCode::kEnd && endAt < 0) endAt = k;
    }
    // Guarantees that the index equal to the record count is a real record, so code that reads the
    // record at that index stays inside the sequence.
    if (endAt < 0) return "sequence without end record";
    p.sequenceAt.push_back(pos);
    p.recordCounts.push_back(endAt);
    pos += 2 + static_cast<size_t>(n) * 8;
  }
  p.celDataAt = pos;
  return nullptr;
}

const char* parseCels(const uint8_t* data, const BoundedReader& r, Parsed& p) {
  p.celOffsets.resize(static_cast<size_t>(p.K));
  for (int32_t k = 0; k < p.K; ++k) {
    uint32_t off = 0;
    r.u32(kHeader + 4 * static_cast<size_t>(k), off);
    size_t at = p.celDataAt + off;
    // The table itself was bounded in vxReadAseq, but the offsets in it are arbitrary; the first
    // test also refuses an offset that made the sum wrap.
    if (off > r.size() || !r.has(at, kCelHeader)) return "cel offset past the end";
    int32_t w = 0, h = 0;
    r.i16(at + 2, w);
    r.i16(at + 4, h);
    if (w < 0 || h < 0) return "negative cel size";
    if (w > kMaxCelSide || h > kMaxCelSide) return "cel too large";
    size_t used;
    // Runs are bounded by the resource end, not by the next cel, so cels may share run bytes.
    if (const char* e = checkRuns(data + at + kCelHeader, r.size() - at - kCelHeader, w, h, used)) return e;
    p.celOffsets[static_cast<size_t>(k)] = off;
  }
  // Distinct cels must not share header bytes, or converting one would undo another.
  std::vector<uint32_t> sorted = p.celOffsets;
  std::sort(sorted.begin(), sorted.end());
  // Cels with equal offsets share one header and are allowed. Only different offsets closer than 6
  // are refused: 0 and 4 fail, 0 and 6 pass.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] - sorted[i - 1] < kCelHeader) return "cel headers overlap";
  return nullptr;
}

// Has no bounds checks of its own: it must run only after both parse steps have succeeded, and
// once, since a second pass would swap everything back.
void convertInPlace(uint8_t* data, const Parsed& p) {
  swap16At(data);
  swap16At(data + 2);
  data[kOrderFlag] = 0;
  for (int32_t k = 0; k < p.K; ++k) swap32At(data + kHeader + 4 * static_cast<size_t>(k));
  for (size_t s = 0; s < p.sequenceAt.size(); ++s) {
    uint8_t* at = data + p.sequenceAt[s];
    // The count must be native before it is read below; it covers every record, including those
    // after the end record. Each record is four 16-bit values.
    swap16At(at);
    int32_t n;
    BoundedReader(at, 2, false).i16(0, n);
    for (int32_t k = 0; k < n * 4; ++k) swap16At(at + 2 + 2 * static_cast<size_t>(k));
  }
  std::vector<uint32_t> sorted = p.celOffsets;
  std::sort(sorted.begin(), sorted.end());
  // A header shared by several cels must be swapped just once.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (uint32_t off : sorted)
    for (int k = 0; k < 3; ++k) swap16At(data + p.celDataAt + off + 2 * static_cast<size_t>(k));
}

}  // namespace

// 2048 stays as it is, 2049 becomes -1 and 4095 becomes -2047.
int32_t vxPlacementCoordinate(int32_t v) { return v > 2048 ? 2048 - v : v; }

int64_t vxCelRunBytes(const uint8_t* runs, size_t bytes, int32_t width, int32_t height) {
  size_t used = 0;
  if (!runs || width < 0 || height < 0) return -1;
  return checkRuns(runs, bytes, width, height, used) ? -1 : static_cast<int64_t>(used);
}

// Does not check n; the caller must keep it within 0 to celCount - 1.
uint32_t VXAseqInfo::celOffset(int32_t n) const {
  uint32_t v;
  std::memcpy(&v, celOffsets + 4 * static_cast<size_t>(n), 4);
  return v;
}

uint8_t* VXAseqInfo::celAddress(int32_t n) const {
  if (n < 0 || n >= celCount || !celData) return nullptr;
  uint32_t off = celOffset(n);
  // The offset is tested before it is subtracted, as the unsigned difference would otherwise wrap
  // and pass.
  if (off > static_cast<size_t>(end - celData) || static_cast<size_t>(end - celData) - off < kCelHeader) return nullptr;
  return celData + off;
}

VXCelRef VXAseqInfo::cel(int32_t n) const {
  VXCelRef ref;
  uint8_t* at = celAddress(n);
  if (!at) return ref;
  int16_t w, h;
  std::memcpy(&w, at + 2, 2);
  std::memcpy(&h, at + 4, 2);
  // Headers are re-checked at use: in-place colour edits may rewrite bytes.
  if (w < 0 || h < 0 || w > kMaxCelSide || h > kMaxCelSide) return ref;
  ref.runs = at + kCelHeader;
  // This reaches to the end of the resource, so it is a limit for the decoder and not the cel's
  // own length.
  ref.bytes = static_cast<size_t>(end - ref.runs);
  ref.width = w;
  ref.height = h;
  return ref;
}

VXAseqStatus vxReadAseq(uint8_t* data, size_t size, VXAseqInfo& info) {
  info = VXAseqInfo();
  if (!data || size < kHeader) return {"truncated header"};
  // Records are used in place through VXFrameRecord pointers, whose 16-bit fields need this
  // alignment.
  if (reinterpret_cast<uintptr_t>(data) & 1) return {"resource not 2-byte aligned"};
  bool swap = data[kOrderFlag] != 0;
  BoundedReader r(data, size, swap);
  Parsed p;
  r.i16(0, p.S);
  r.i16(2, p.K);
  if (p.S < 0 || p.K < 0) return {"negative count"};
  p.fps = data[4];
  // With 3 cels and 2 sequences the first sequence starts at 10 + 12 + 8 = 30.
  p.sequencesAt = kHeader + 4 * static_cast<size_t>(p.K) + 4 * static_cast<size_t>(p.S);
  if (!r.has(0, p.sequencesAt)) return {"tables past the end"};
  if (const char* e = parseSequences(r, p)) return {e};
  if (const char* e = parseCels(data, r, p)) return {e};
  // Comes after every check, so refused bytes stay untouched, and before the pointers below are
  // handed out.
  if (swap) convertInPlace(data, p);

  info.sequenceCount = p.S;
  info.celCount = p.K;
  info.framesPerSecond = p.fps;
  if (p.S > 0) {
    // Only the first sequence's entry is used. It is read as single bytes, so it needs no swap:
    // with b[0] = 0x10 and b[2] = 0x18, x is 16 + 8 * 256 = 2064, which becomes -16.
    const uint8_t* b = data + kHeader + 4 * static_cast<size_t>(p.K);
    info.regX = vxPlacementCoordinate(b[0] + (b[2] & 0x0F) * 256);
    info.regY = vxPlacementCoordinate(b[1] + (b[2] & 0xF0) * 16);
    info.regZ = b[3];
  }
  // These point past the count into the caller's bytes, which must neither move nor be freed while
  // info is in use.
  for (size_t at : p.sequenceAt) info.sequences.push_back(reinterpret_cast<VXFrameRecord*>(data + at + 2));
  info.recordCounts = std::move(p.recordCounts);
  info.celOffsets = data + kHeader;
  info.celData = data + p.celDataAt;
  info.end = data + size;
  return {};
}
