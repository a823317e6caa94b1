// In-place edits of a cel's colours (literal pixels and fill colours).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stage/VXCelBlit.h"

// In-place edits of a cel's literal pixels and fill colours.
void vxCelReplaceColors(uint8_t* runs, size_t bytes, int32_t width, int32_t height, int32_t n, const uint8_t* from,
                        const uint8_t* to);
void vxCelSwapColors(uint8_t* runs, size_t bytes, int32_t width, int32_t height, uint8_t a, uint8_t b);
