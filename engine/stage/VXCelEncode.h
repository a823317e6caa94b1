// The encoder that turns an 8-bit pixel rectangle into a one-cel resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/stage/VXCelBlit.h"

// Encodes a rectangle of an 8-bit target (the whole target when rect is empty)
// into a complete one-cel, one-sequence resource; empty for other depths.
std::vector<uint8_t> vxCelEncode(const VXPixelTarget& t, const VXRect& rect, uint8_t keyIndex);
