// The pixel hit test of a cel drawn in a mode.
#include "engine/stage/VXCelHitTest.h"

#include <algorithm>

#include "engine/stage/VXCelRuns.h"

using namespace vxcel;

bool vxCelHitTest(const VXCelRef& cel, int32_t mode, int32_t left, int32_t top, const VXPoint& pt) {
  if (!cel || cel.width < 1 || cel.height < 1 || mode < 0 || mode > 7) return false;
  ModeGeometry g(mode, left, top, cel.width, cel.height);
  int32_t c, r;
  if (!g.col.index(pt.x, c) || !g.row.index(pt.y, r)) return false;
  // A swapped mode lays cel rows along target columns. Mode 4, a 3x2 cel at left 10: x = 10 gives
  // c = 1, so cel row 1, and y = top + 2 gives cel column 2.
  const int32_t ti = g.swap ? c : r, tj = g.swap ? r : c;
  const uint8_t* p = cel.runs;
  const uint8_t* end = cel.runs + cel.bytes;
  // Runs carry no row index, so the rows above ti must be decoded to find where it starts.
  for (int32_t i = 0; i <= ti; ++i) {
    int32_t j = 0;
    while (j < cel.width) {
      RunKind kind;
      int32_t n;
      uint8_t idx;
      const uint8_t* src;
      if (!decodeRun(p, end, kind, n, idx, src)) return false;
      n = std::min(n, cel.width - j);
      // A zero-length run fails tj < j + n and is passed over.
      if (i == ti && tj >= j && tj < j + n) return kind != kSkip;
      j += n;
    }
  }
  return false;
}
