// The mixer's arithmetic as pure functions over byte spans: unsigned 8-bit
// samples with silence at 128, volume tables, one output unit made from any
// number of sources, and rate conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t kVXSilence = 128;

// t[s] = 128 + (s - 128) * volume / 100, truncated toward zero; volume is
// clamped to 0..100.
void vxMakeVolumeTable(uint8_t table[256], int32_t volume);

// table null = samples as they are.
void vxMixCopy(uint8_t* out, const uint8_t* src, size_t n, const uint8_t* table);
// out = clamp(out + s - 128, 0, 255), in place.
void vxMixAddInPlace(uint8_t* out, const uint8_t* src, size_t n, const uint8_t* table);
// acc += s - 128 (signed 16-bit), then out = clamp(acc + 128, 0, 255).
void vxMixAccumulate(int16_t* acc, const uint8_t* src, size_t n, const uint8_t* table);
void vxMixResolve(uint8_t* out, const int16_t* acc, size_t n);

struct VXMixSource {
  const uint8_t* data;
  int32_t length;        // at most the unit
  const uint8_t* table;  // null at volume 100
};

// Makes one output unit: no source gives silence, one source is copied (or
// mapped), several are accumulated and clamped once; the rest of the unit is
// padded with 128. acc holds at least `unit` entries. Returns the longest
// source length.
int32_t vxMixUnit(uint8_t* out, int16_t* acc, int32_t unit, const VXMixSource* sources, size_t count);

// Converts n samples at fromRate to toRate by linear interpolation; the
// result holds ceil(n * toRate / fromRate) samples. False (out empty) for a
// rate of 0 or a result above maxOut samples.
bool vxResample(const uint8_t* src, size_t n, uint32_t fromRate, uint32_t toRate, size_t maxOut,
                std::vector<uint8_t>& out);
