// In-place edits of a cel's colours.
#include "engine/stage/VXCelEdit.h"

#include <algorithm>

#include "engine/stage/VXCelRuns.h"

using namespace vxcel;

namespace {

// Visits the colour bytes (fill colours and literal pixels) of a cel.
template <class F>
void forEachColorByte(uint8_t* runs, size_t bytes, int32_t width, int32_t height, F&& f) {
  uint8_t* p = runs;
  const uint8_t* end = runs + bytes;
  for (int32_t i = 0; i < height; ++i) {
    int32_t j = 0;
    while (j < width) {
      // Decoding runs on the copy q, so p stays at the head of the run and p[1] onward can be
      // edited in place. Only colour bytes reach f; run heads and lengths stay, so the encoding
      // keeps its size.
      const uint8_t* q = p;
      RunKind kind;
      int32_t n;
      uint8_t idx;
      const uint8_t* src;
      // A run cut off by the end of the bytes stops the whole pass; runs before it keep their new
      // colours.
      if (!decodeRun(q, end, kind, n, idx, src)) return;
      if (kind == kFill) f(p[1]);
      if (kind == kLiteral)
        for (int32_t k = 0; k < n; ++k) f(p[1 + k]);
      p += (q - p);
      j += std::min(n, width - j);
    }
  }
}

}  // namespace

void vxCelReplaceColors(uint8_t* runs, size_t bytes, int32_t width, int32_t height, int32_t n, const uint8_t* from,
                        const uint8_t* to) {
  if (!runs || n <= 0) return;
  forEachColorByte(runs, bytes, width, height, [&](uint8_t& c) {
    // The first match returns, so a new colour is not mapped again: from {1, 2} to {2, 3} turns 1
    // into 2, not 3.
    for (int32_t m = 0; m < n; ++m)
      if (c == from[m]) { c = to[m]; return; }
  });
}

void vxCelSwapColors(uint8_t* runs, size_t bytes, int32_t width, int32_t height, uint8_t a, uint8_t b) {
  if (!runs) return;
  forEachColorByte(runs, bytes, width, height, [&](uint8_t& c) {
    if (c == a) c = b;
    else if (c == b) c = a;
  });
}
