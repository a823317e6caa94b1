// Plain geometry records that cross the host seam.
#pragma once

#include <cstdint>

namespace host {

struct Point {
  int32_t x = 0, y = 0;
};

// right and bottom lie just outside the rectangle.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

struct Size {
  int32_t w = 0, h = 0;
};

}  // namespace host
