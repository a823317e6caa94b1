// Numbers to and from member texts: what property setters read and getters
// write for the script classes.
#pragma once

#include <cstdint>

#include "platform/core/VXList.h"

// A signed decimal number of a member text (0 when none reads, clamped to 32 bits).
int32_t vxTextInt(const char* text);
int32_t vxTextInt(VXWord textArgument);
// Writes "%d" into a getter's output (nothing when there is none); returns 1.
int32_t vxPutInt(VXWord output, int32_t value);
