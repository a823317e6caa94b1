// The reader of "CURSOR" resources: a hot spot (two little-endian 16-bit
// values) followed by a device-independent bitmap of twice the cursor's
// height, the colour picture then the 1-bit AND mask, rows bottom up.
// 1, 4, 8, 24 and 32 bits per pixel; with 32 bits a picture that carries
// alpha needs no mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/cursor.h"

struct VXCursorImageResult {
  bool ok = false;
  std::string error;       // names the fault when not ok
  host::cursor::Image image;
};

VXCursorImageResult vxReadCursorImage(const uint8_t* data, size_t size);
