// Mixing arithmetic. The loops are written so the compiler vectorises them:
// no aliasing between the accumulator and the sources, no branches inside.
#include "platform/sound/VXMix.h"

#include <algorithm>
#include <cstring>

namespace {
inline uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
}  // namespace

// Volume is at most 100 after the clamp, so entries stay within 0..255 and the cast cannot wrap.
// At volume 50, sample 255 becomes 128 + 127 * 50 / 100 = 191 and sample 0 becomes 64.
void vxMakeVolumeTable(uint8_t table[256], int32_t volume) {
  volume = std::clamp(volume, 0, 100);
  for (int s = 0; s < 256; ++s) table[s] = static_cast<uint8_t>(128 + (s - 128) * volume / 100);
}

void vxMixCopy(uint8_t* __restrict out, const uint8_t* __restrict src, size_t n, const uint8_t* table) {
  if (!table) {
    std::memcpy(out, src, n);
    return;
  }
  for (size_t i = 0; i < n; ++i) out[i] = table[src[i]];
}

// Clamping happens on each addition, so the order of sources matters once a sum leaves 0..255: 255
// plus 200 is held at 255, and adding 100 then gives 227, whereas vxMixAccumulate with its single
// final clamp gives 255.
void vxMixAddInPlace(uint8_t* __restrict out, const uint8_t* __restrict src, size_t n, const uint8_t* table) {
  if (!table) {
    for (size_t i = 0; i < n; ++i) out[i] = clampByte(out[i] + src[i] - 128);
    return;
  }
  for (size_t i = 0; i < n; ++i) out[i] = clampByte(out[i] + table[src[i]] - 128);
}

// Each source moves an entry by -128 to 127, so up to 256 sources fit in 16 bits whatever their
// samples.
void vxMixAccumulate(int16_t* __restrict acc, const uint8_t* __restrict src, size_t n, const uint8_t* table) {
  if (!table) {
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<int16_t>(acc[i] + (src[i] - 128));
    return;
  }
  for (size_t i = 0; i < n; ++i) acc[i] = static_cast<int16_t>(acc[i] + (table[src[i]] - 128));
}

void vxMixResolve(uint8_t* __restrict out, const int16_t* __restrict acc, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = clampByte(acc[i] + 128);
}

int32_t vxMixUnit(uint8_t* out, int16_t* acc, int32_t unit, const VXMixSource* sources, size_t count) {
  int32_t longest = 0;
  for (size_t k = 0; k < count; ++k) longest = std::max(longest, std::clamp(sources[k].length, 0, unit));
  if (count == 1) {
    vxMixCopy(out, sources[0].data, static_cast<size_t>(longest), sources[0].table);
  } else if (count > 1) {
    // Only the part that the longest source reaches is cleared and resolved; past its own end, a
    // shorter source adds nothing.
    std::memset(acc, 0, sizeof(int16_t) * static_cast<size_t>(longest));
    for (size_t k = 0; k < count; ++k) {
      int32_t n = std::clamp(sources[k].length, 0, unit);
      if (n > 0) vxMixAccumulate(acc, sources[k].data, static_cast<size_t>(n), sources[k].table);
    }
    vxMixResolve(out, acc, static_cast<size_t>(longest));
  }
  if (longest < unit) std::memset(out + longest, kVXSilence, static_cast<size_t>(unit - longest));
  return longest;
}

bool vxResample(const uint8_t* src, size_t n, uint32_t fromRate, uint32_t toRate, size_t maxOut,
                std::vector<uint8_t>& out) {
  out.clear();
  if (fromRate == 0 || toRate == 0) return false;
  // Rounds up in 64 bits and is checked against maxOut before the output is allocated. With n 0
  // the count is 0, so n - 1 in the loop is not reached.
  uint64_t count = (static_cast<uint64_t>(n) * toRate + fromRate - 1) / fromRate;
  if (count > maxOut) return false;
  out.resize(static_cast<size_t>(count));
  // Output sample i lies at source position i * from / to, kept exact as a
  // whole part and a remainder, so long sounds do not drift.
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t scaled = i * fromRate;
    size_t at = static_cast<size_t>(scaled / toRate);
    if (at >= n) at = n - 1;
    // The last source sample has no successor, so it is blended with itself and held.
    size_t next = at + 1 < n ? at + 1 : at;
    // Position between the two samples in 1/65536 steps. From 22050 to 44100, i = 1 gives at 0 and
    // frac 32768, so samples 100 and 110 yield 105.
    int64_t frac = static_cast<int64_t>((scaled % toRate) * 65536 / toRate);
    int64_t a = src[at], b = src[next];
    out[static_cast<size_t>(i)] = static_cast<uint8_t>(a + (((b - a) * frac) >> 16));
  }
  return true;
}
