// The pixel hit test of a cel drawn in a mode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stage/VXCelBlit.h"

// Whether the point lands on a drawn (non-skip) pixel of the cel drawn in the
// mode with its top-left corner at (left, top).
bool vxCelHitTest(const VXCelRef& cel, int32_t mode, int32_t left, int32_t top, const VXPoint& p);
