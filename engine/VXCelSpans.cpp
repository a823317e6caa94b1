// Decoding of cel runs into opaque spans.
#include "engine/VXCelSpans.h"

#include <cstring>

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  std::memcpy(out.data() + at, &u, 2);
}

}  // namespace

// The offsets in rows_ point into data_, where a span is two 16-bit values, the transparent pixels
// before it and its length, then its pixels. The loop has no bounds checks of its own, so it
// relies on the vxCelRunBytes test to refuse bad runs. Neighbouring opaque runs merge: 00 03, 02
// 11 12, FF 13 04 give one span with skip 3, length 6 and pixels 11 12 13 13 13 13.
std::unique_ptr<VXCelSpans> VXCelSpans::build(const VXCelRef& cel) {
  if (!cel || vxCelRunBytes(cel.runs, cel.bytes, cel.width, cel.height) < 0) return nullptr;
  auto s = std::unique_ptr<VXCelSpans>(new VXCelSpans);
  s->width_ = cel.width;
  s->height_ = cel.height;
  s->rows_.reserve(static_cast<size_t>(cel.height) + 1);
  const uint8_t* p = cel.runs;
  for (int32_t i = 0; i < cel.height; ++i) {
    s->rows_.push_back(static_cast<uint32_t>(s->data_.size()));
    int32_t j = 0, skip = 0;
    size_t open = SIZE_MAX;  // header of the span being extended
    while (j < cel.width) {
      uint8_t b = *p;
      int32_t n = b == 0x00 ? p[1] : b == 0xFF ? p[2] : b;
      if (b == 0x00) {
        skip += n;
        // A zero-length skip leaves the span open, so the pixels after it still join it.
        if (n > 0) open = SIZE_MAX;
        p += 2;
      } else if (n > 0) {
        if (open == SIZE_MAX) {
          open = s->data_.size();
          s->data_.resize(open + 4);
          put16(s->data_, open, static_cast<uint32_t>(skip));
          put16(s->data_, open + 2, 0);
          skip = 0;
        }
        uint16_t len;
        std::memcpy(&len, s->data_.data() + open + 2, 2);
        put16(s->data_, open + 2, len + static_cast<uint32_t>(n));
        if (b == 0xFF) s->data_.insert(s->data_.end(), static_cast<size_t>(n), p[1]);
        else s->data_.insert(s->data_.end(), p + 1, p + 1 + n);
        p += b == 0xFF ? 3 : 1 + static_cast<size_t>(n);
      } else {
        p += b == 0xFF ? 3 : 1;
      }
      j += n;
    }
  }
  // The extra entry lets the last row end where a next one would start.
  s->rows_.push_back(static_cast<uint32_t>(s->data_.size()));
  return s;
}
