// Region handles: sets of pixels made of boxes, with set operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/types.h"

namespace host {

struct RegionImpl;
using RegionHandle = RegionImpl*;  // null is never a valid handle

enum class RegionOp : uint8_t { Or, And, Diff, Xor };

RegionHandle regionCreate(const Rect& r);                  // one box
RegionHandle regionCreateBoxes(const Rect* boxes, size_t n);
RegionHandle regionCopy(RegionHandle r);
void regionDestroy(RegionHandle r);
void regionSetRect(RegionHandle r, const Rect& box);
bool regionCombine(RegionHandle dst, RegionHandle a, RegionHandle b, RegionOp op);  // dst may be a or b
bool regionAddRect(RegionHandle r, const Rect& box);       // r := r or box, without a region for box
bool regionIsEmpty(RegionHandle r);
bool regionEqual(RegionHandle a, RegionHandle b);
Rect regionBounds(RegionHandle r);                         // (0,0,0,0) when empty
bool regionOverlapsRect(RegionHandle r, const Rect& box);  // any pixel of box in r
bool regionContainsPoint(RegionHandle r, Point p);
void regionTranslate(RegionHandle r, int32_t dx, int32_t dy);
void regionBoxes(RegionHandle r, std::vector<Rect>& out);
size_t regionBoxCount(RegionHandle r);

}  // namespace host
