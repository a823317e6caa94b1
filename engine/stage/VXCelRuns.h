// The run format of a cel shared by its readers: decoding one run, and where
// a cel's columns and rows land in each draw mode.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/stage/VXCelBlit.h"

namespace vxcel {

// Destination of index k on one axis: o + s * k.
struct Axis {
  int64_t o;
  int32_t s;
  int32_t len;
  // The index range whose destinations lie in [lo, hi).
  void range(int64_t lo, int64_t hi, int32_t& a, int32_t& b) const {
    int64_t ka = s > 0 ? lo - o : o - hi + 1;
    int64_t kb = s > 0 ? hi - o : o - lo + 1;
    ka = std::max<int64_t>(ka, 0);
    kb = std::min<int64_t>(kb, len);
    a = static_cast<int32_t>(ka);
    b = static_cast<int32_t>(std::max(ka, kb));
  }
  bool index(int64_t d, int32_t& k) const {
    int64_t v = s > 0 ? d - o : o - d;
    if (v < 0 || v >= len) return false;
    k = static_cast<int32_t>(v);
    return true;
  }
};

// The column axis and the row axis of a mode; j runs along the column axis
// unless the mode swaps.
struct ModeGeometry {
  Axis col, row;
  bool swap;
  ModeGeometry(int32_t mode, int64_t X, int64_t Y, int32_t w, int32_t h) {
    swap = (mode & VXDrawMode::kSwap) != 0;
    int32_t colSign = swap ? ((mode & 1) ? 1 : -1) : ((mode & 1) ? -1 : 1);
    int32_t rowSign = (mode & 2) ? -1 : 1;
    int32_t colLen = swap ? h : w, rowLen = swap ? w : h;
    col = {X + (colSign < 0 ? colLen - 1 : 0), colSign, colLen};
    row = {Y + (rowSign < 0 ? rowLen - 1 : 0), rowSign, rowLen};
  }
  const Axis& jAxis() const { return swap ? row : col; }
  const Axis& iAxis() const { return swap ? col : row; }
};

enum RunKind { kSkip, kFill, kLiteral };

// Decodes the run at p; false when it leaves the bytes.
inline bool decodeRun(const uint8_t*& p, const uint8_t* end, RunKind& kind, int32_t& n, uint8_t& idx,
                      const uint8_t*& src) {
  if (p >= end) return false;
  uint8_t b = *p;
  if (b == 0x00) {
    if (end - p < 2) return false;
    kind = kSkip, n = p[1], p += 2;
  } else if (b == 0xFF) {
    if (end - p < 3) return false;
    kind = kFill, idx = p[1], n = p[2], p += 3;
  } else {
    if (end - p < 1 + b) return false;
    kind = kLiteral, n = b, src = p + 1, p += 1 + b;
  }
  return true;
}

}  // namespace vxcel
