// Bringing one 8-bit picture up to another where they differ, in groups of
// 16 pixels by 4 lines: only the groups that differ are copied, and runs of
// them become rectangles. The movie compares its decoded picture with what
// the stage shows; the display compares its frame with what it last showed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/types.h"

namespace host::detail {

constexpr int32_t kGroupW = 16, kGroupH = 4;

// Scratch kept between calls, so a frame allocates nothing.
struct GroupScratch {
  std::vector<uint64_t> changed;    // which groups of a group row differ, one bit each
  std::vector<uint16_t> columns;    // which columns of each such group differ
  std::vector<size_t> above, here;  // rects of the runs ending on the row above / this row
};

// Copies from src to dst the groups of box v that differ (src and dst point
// at v's top-left pixel; groups never reach outside v) and appends
// rectangles, in v's coordinates, that cover every differing pixel: runs of
// copied groups along a group row, their ends trimmed to the first and last
// column that differed, extended downwards while a run below has the same
// extent. Returns how many groups were copied.
int64_t copyChangedGroups(const uint8_t* src, ptrdiff_t srcPitch, uint8_t* dst, ptrdiff_t dstPitch, const Rect& v,
                          std::vector<Rect>& rects, GroupScratch& scratch);

// How many groups cover box v.
inline int64_t groupCount(const Rect& v) {
  if (v.isEmpty()) return 0;
  return static_cast<int64_t>((v.width() + kGroupW - 1) / kGroupW) * ((v.height() + kGroupH - 1) / kGroupH);
}

}  // namespace host::detail
