// VXWaveform: wave area, window, scale and the polyline of a waveform.
#include "engine/stock/VXWaveform.h"

#include <algorithm>
#include <cstdlib>

VXRect vxWaveArea(const VXRect& b, int32_t border) {
  const int32_t w = b.right - b.left, h = b.bottom - b.top;
  return VXRect(b.left + border, b.top + border, b.left + w - 2 * border, b.top + h - border);
}

int32_t vxWaveWindowLength(uint32_t rate) {
  // The division by 60 comes first and drops the remainder: a rate of 22050 gives 367 per tick and
  // a window of 550 samples.
  const int64_t perTick = rate / 60;
  return static_cast<int32_t>(std::min<int64_t>(perTick * 3 / 2, INT32_MAX));
}

VXWaveScale vxWaveScale(int32_t windowLength, int32_t areaWidth) {
  VXWaveScale s;
  const int64_t w = std::abs(static_cast<int64_t>(areaWidth));
  if (windowLength <= 0 || w == 0) return s;  // nothing to fit: the flat line
  s.drawable = true;
  // Wide windows raise the step, narrow ones raise hScale. For 550 samples, a width of 200 gives
  // step 275 and hScale 100; a width of 1100 gives step 100 and hScale 200.
  s.sampleStep = static_cast<int32_t>(std::max<int64_t>(100, 100 * static_cast<int64_t>(windowLength) / w));
  if (w > 100 * static_cast<int64_t>(windowLength) / s.sampleStep)
    s.hScale = static_cast<int32_t>(std::min<int64_t>(100 * w / windowLength, INT32_MAX));
  return s;
}

std::vector<VXPoint> vxWavePoints(const VXWaveInput& in, const VXRect& area, int32_t waveHeight, int32_t fullScale,
                                  int32_t border) {
  const int32_t middle = (area.top + area.bottom) / 2;
  std::vector<VXPoint> points{VXPoint(area.left, middle)};
  const int64_t length = std::min<int64_t>(std::max(in.windowLength, 0), static_cast<int64_t>(in.available));
  const int64_t step = std::max(in.sampleStep, 100) / 100;
  const int32_t whole = in.hScale / 100, fraction = in.hScale % 100;
  int64_t x = area.left, p = 0;
  int32_t remainder = 0;
  if (in.samples && fullScale != 0) {
    // Each pass consumes at least one sample, so the list never holds more
    // than the window's samples plus the two end points, whatever hScale is.
    while (x < area.right) {
      if (p + 1 >= length) break;
      // The index advances before it is read, so sample 0 is not plotted; the polyline starts at
      // the middle height instead.
      p += step;
      if (p >= length) break;
      // The product is formed in 64 bits so that it cannot overflow. With bottom 50, border 2,
      // waveHeight 40, fullScale 255 and sample 128, y is 52 - 20 = 32, and 30 once the border is
      // taken off.
      int64_t y = area.bottom + border - static_cast<int64_t>(waveHeight) * in.samples[p] / fullScale;
      y = std::clamp<int64_t>(y, std::min(area.top, area.bottom), std::max(area.top, area.bottom)) - border;
      x += whole;
      if (fraction) {
        // The remainder carries hundredths of a pixel between points, so rounding does not add up:
        // hScale 250 advances x by 2, 3, 2, 3.
        x += (remainder + fraction) / 100;
        remainder = (remainder + fraction) % 100;
      }
      points.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
  }
  // When the samples run out early or there are none, the line returns to the middle at the right
  // edge.
  if (points.back().x < area.right) points.emplace_back(area.right, middle);
  return points;
}
