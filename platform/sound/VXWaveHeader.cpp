// The "WAVE" header reader: every read goes through one bounded reader, and
// every size a header claims is checked against the bytes that exist.
#include "platform/sound/VXWaveHeader.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads fixed-width fields at absolute offsets; a field that does not lie
// wholly inside the span fails.
class BoundedReader {
 public:
  BoundedReader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool fits(uint64_t at, uint64_t len) const { return at <= n_ && len <= n_ - at; }
  bool u8(uint64_t at, uint32_t& v) const {
    if (!fits(at, 1)) return false;
    v = p_[at];
    return true;
  }
  bool u16be(uint64_t at, uint32_t& v) const {
    if (!fits(at, 2)) return false;
    v = (uint32_t{p_[at]} << 8) | p_[at + 1];
    return true;
  }
  bool u32be(uint64_t at, uint32_t& v) const {
    if (!fits(at, 4)) return false;
    v = (uint32_t{p_[at]} << 24) | (uint32_t{p_[at + 1]} << 16) | (uint32_t{p_[at + 2]} << 8) | p_[at + 3];
    return true;
  }
  bool u32le(uint64_t at, uint32_t& v) const {
    if (!fits(at, 4)) return false;
    v = (uint32_t{p_[at + 3]} << 24) | (uint32_t{p_[at + 2]} << 16) | (uint32_t{p_[at + 1]} << 8) | p_[at];
    return true;
  }
  bool tag(uint64_t at, const char* four) const { return fits(at, 4) && std::memcmp(p_ + at, four, 4) == 0; }

 private:
  const uint8_t* p_;
  size_t n_;
};

VXWaveHeader refuse(VXWaveForm form, const char* why) {
  VXWaveHeader h;
  h.form = form;
  h.error = why;
  return h;
}

// Chunks from offset 12: id, little-endian size, body; the next chunk starts
// 8 + size later. The walk is 64-bit, so a huge size ends it instead of
// wrapping back into the header.
VXWaveHeader parseRiff(const BoundedReader& r) {
  VXWaveHeader h;
  h.form = VXWaveForm::Riff;
  bool haveFmt = false;
  for (uint64_t at = 12; r.fits(at, 8); ) {
    uint32_t size = 0;
    r.u32le(at + 4, size);
    if (!haveFmt && r.tag(at, "fmt ")) {
      if (!r.u32le(at + 12, h.rate)) return refuse(VXWaveForm::Riff, "fmt chunk cut off in the header");
      haveFmt = true;
    } else if (haveFmt && r.tag(at, "data")) {
      h.dataOffset = static_cast<int64_t>(at + 8);
      h.dataSize = size;
      return h;
    }
    at += 8 + uint64_t{size};
  }
  return refuse(VXWaveForm::Riff, haveFmt ? "no data chunk in the header" : "no fmt chunk in the header");
}

// Big-endian: format 1 has its sound header at 20, format 2 at 14. Inside it:
// sample count at +4, 16.16 rate at +8, encoding at +20; encoding 0 has its
// data at +22, any other (extended header) at +64 with the size at +22.
VXWaveHeader parseSoundHeader(const BoundedReader& r, uint32_t format) {
  VXWaveForm form = format == 1 ? VXWaveForm::SoundHeader1 : VXWaveForm::SoundHeader2;
  uint64_t sh = format == 1 ? 20 : 14;
  uint32_t count = 0, rate = 0, encoding = 0;
  if (!r.u32be(sh + 4, count) || !r.u32be(sh + 8, rate) || !r.u8(sh + 20, encoding))
    return refuse(form, "sound header cut off");
  VXWaveHeader h;
  h.form = form;
  h.rate = rate >> 16;
  if (encoding == 0) {
    h.dataOffset = static_cast<int64_t>(sh + 22);
    h.dataSize = count;
    return h;
  }
  uint32_t size = 0;
  if (!r.u32be(sh + 22, size)) return refuse(form, "extended sound header cut off");
  h.dataOffset = static_cast<int64_t>(sh + 64);
  h.dataSize = size;
  return h;
}

}  // namespace

VXWaveHeader vxParseWaveHeader(const uint8_t* head, size_t headLength, int64_t totalSize) {
  if (!head) headLength = 0;
  BoundedReader r(head, std::min(headLength, kVXWaveHeaderBytes));
  VXWaveHeader h;
  uint32_t format = 0;
  if (r.tag(0, "RIFF") && r.tag(8, "WAVE")) {
    h = parseRiff(r);
  } else if (!r.u16be(0, format)) {
    return refuse(VXWaveForm::Unknown, "too short for a sound header");
  } else if (format == 1 || format == 2) {
    h = parseSoundHeader(r, format);
  } else {
    return refuse(VXWaveForm::Unknown, "unknown sound format");
  }
  if (h.error) return h;
  if (h.rate < kVXWaveMinRate || h.rate > kVXWaveMaxRate) return refuse(h.form, "sample rate out of range");
  int64_t total = std::max<int64_t>(totalSize, 0);
  if (h.dataOffset > total) return refuse(h.form, "data start past the end");
  if (h.dataSize > total - h.dataOffset) {
    h.dataSize = total - h.dataOffset;
    h.error = "data size cut to the bytes present";
  }
  return h;
}

const char* vxWaveFormName(VXWaveForm form) {
  static const char* const names[] = {"unknown", "RIFF", "sound header 1", "sound header 2"};
  return names[static_cast<int>(form)];
}
