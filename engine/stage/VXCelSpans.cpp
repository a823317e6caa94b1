// Decoding of cel runs into opaque spans.
#include "engine/stage/VXCelSpans.h"

namespace {

// Appends a span, split into pieces whose skip and length fit one byte each.
void addSpan(std::vector<uint8_t>& out, int32_t skip, const std::vector<uint8_t>& pixels) {
  // Zero-length pieces carry a long skip: 600 becomes 255, 255 and then 90 on the first piece with
  // pixels.
  while (skip > 255) {
    out.push_back(255), out.push_back(0);
    skip -= 255;
  }
  size_t at = 0;
  do {
    size_t n = std::min<size_t>(pixels.size() - at, 255);
    out.push_back(static_cast<uint8_t>(skip)), out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), pixels.begin() + static_cast<ptrdiff_t>(at), pixels.begin() + static_cast<ptrdiff_t>(at + n));
    at += n;
    // Later pieces follow on directly: skip 10 with 300 pixels gives (10, 255) and (0, 45).
    skip = 0;
  } while (at < pixels.size());
}

}  // namespace

std::unique_ptr<VXCelSpans> VXCelSpans::build(const VXCelRef& cel) {
  // A negative result turns the cel down here because the loop below reads the runs without
  // comparing p to their end.
  if (!cel || vxCelRunBytes(cel.runs, cel.bytes, cel.width, cel.height) < 0) return nullptr;
  auto s = std::unique_ptr<VXCelSpans>(new VXCelSpans);
  s->width_ = cel.width;
  s->height_ = cel.height;
  s->rows_.reserve(static_cast<size_t>(cel.height) + 1);
  const uint8_t* p = cel.runs;
  std::vector<uint8_t> pixels;
  for (int32_t i = 0; i < cel.height; ++i) {
    // Offsets stay valid when data_ grows and moves its storage; pointers would not.
    s->rows_.push_back(static_cast<uint32_t>(s->data_.size()));
    int32_t j = 0, skip = 0;
    pixels.clear();
    while (j < cel.width) {
      uint8_t b = *p;
      int32_t n = b == 0x00 ? p[1] : b == 0xFF ? p[2] : b;
      if (b == 0x00) {
        // Only a skip of non-zero length closes a span, so neighbouring fills and literals merge
        // into one.
        if (n > 0 && !pixels.empty()) addSpan(s->data_, skip, pixels), pixels.clear(), skip = 0;
        skip += n;
        p += 2;
      } else if (b == 0xFF) {
        pixels.insert(pixels.end(), static_cast<size_t>(n), p[1]);
        p += 3;
      } else {
        pixels.insert(pixels.end(), p + 1, p + 1 + n);
        p += 1 + static_cast<size_t>(n);
      }
      j += n;
    }
    // A skip at the end of a row is dropped, and a fully transparent row adds no bytes.
    if (!pixels.empty()) addSpan(s->data_, skip, pixels);
  }
  // The extra entry gives the last row an end offset too.
  s->rows_.push_back(static_cast<uint32_t>(s->data_.size()));
  return s;
}
