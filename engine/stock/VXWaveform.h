// VXWaveform: the arithmetic of a waveform display: the wave area inside a
// framed box, the window of samples one and a half ticks long, the sample
// step and horizontal scale that fit the window to the area, and the
// polyline through the samples. Pure functions; every division truncates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/VXGeometry.h"

// (left + b, top + b, left + width - 2b, top + height - b) for border width b.
VXRect vxWaveArea(const VXRect& bounds, int32_t border);
// (rate / 60) * 1.5 samples; 0 for a rate below 60.
int32_t vxWaveWindowLength(uint32_t rate);

struct VXWaveScale {
  int32_t sampleStep = 100;  // hundredths of a sample per point, at least 100
  int32_t hScale = 100;      // hundredths of a pixel per point
  bool drawable = false;     // false: the area or the window is empty (flat line)
};
// Fits a window of samples to an area width (its absolute value is used).
VXWaveScale vxWaveScale(int32_t windowLength, int32_t areaWidth);

struct VXWaveInput {
  const uint8_t* samples = nullptr;  // the first sample of the window
  size_t available = 0;              // samples readable from there
  int32_t windowLength = 0;
  int32_t sampleStep = 100;
  int32_t hScale = 100;
};
// The polyline: from (area left, middle) through one point per step while x
// lies left of the area's right edge, closed with (area right, middle) when
// it ends short of it. y of a sample s is bottom + b - height * s / fullScale,
// kept inside the area, less b (b the border width).
std::vector<VXPoint> vxWavePoints(const VXWaveInput& in, const VXRect& area, int32_t waveHeight, int32_t fullScale,
                                  int32_t border);
