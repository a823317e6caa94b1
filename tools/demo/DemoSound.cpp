// The demo's sounds: a chime of four bell strokes rising through a major
// chord, each a few harmonics that fade at their own pace; and a breeze.
#include <algorithm>
#include <cmath>

#include "tools/demo/DemoArt.h"

namespace qvtools::demo {

std::vector<uint8_t> chimeSamples(uint32_t rate) {
  struct Stroke {
    double start, frequency, level;
  };
  const Stroke strokes[] = {{0.00, 1046.5, 0.9}, {0.11, 1318.5, 0.8}, {0.22, 1568.0, 0.75}, {0.33, 2093.0, 0.7}};
  struct Partial {
    double ratio, level, decay;
  };
  const Partial partials[] = {{1.0, 1.0, 0.9}, {2.0, 0.28, 0.4}, {3.0, 0.1, 0.25}, {4.2, 0.05, 0.12}};
  const double seconds = 1.6, attack = 0.004, fadeOut = 0.08;
  const size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> mixBuffer(n, 0.0);
  for (const Stroke& s : strokes)
    for (size_t i = static_cast<size_t>(s.start * rate); i < n; ++i) {
      const double t = static_cast<double>(i) / rate - s.start;
      const double env = std::min(1.0, t / attack);
      for (const Partial& p : partials)
        mixBuffer[i] += s.level * p.level * env * std::exp(-t / p.decay) * std::sin(2 * M_PI * s.frequency * p.ratio * t);
    }
  double peak = 1e-9;
  for (double v : mixBuffer) peak = std::max(peak, std::fabs(v));
  std::vector<uint8_t> out(n);
  uint32_t seed = 1;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate, tail = std::clamp((seconds - t) / fadeOut, 0.0, 1.0);
    seed = seed * 1664525u + 1013904223u;
    const double dither = ((seed >> 8) & 0xFFFF) / 65536.0 - ((seed >> 24) & 0xFF) / 256.0;  // about -1..1 LSB
    const double v = 128.0 + 112.0 * tail * mixBuffer[i] / peak + dither * 0.5;
    out[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return out;
}

// Noise through two gentle low-pass stages, under a swell that rises and
// falls twice a pass. The filters run one pass ahead first, so the pass
// starts where it ends and the loop has no seam.
std::vector<uint8_t> breezeSamples(uint32_t rate) {
  const size_t n = static_cast<size_t>(3 * rate);
  uint32_t seed = 7;
  std::vector<double> noise(n);
  for (double& v : noise) {
    seed = seed * 1664525u + 1013904223u;
    v = ((seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
  }
  double a = 0, b = 0, peak = 1e-9;
  std::vector<double> out(n);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) {
      a += 0.02 * (noise[i] - a);
      b += 0.02 * (a - b);
      out[i] = b;
    }
  for (double v : out) peak = std::max(peak, std::fabs(v));
  std::vector<uint8_t> samples(n);
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.55 + 0.45 * std::sin(2 * M_PI * 2 * static_cast<double>(i) / static_cast<double>(n));
    samples[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + 40 * swell * out[i] / peak), 88L, 168L));
  }
  return samples;
}

}  // namespace qvtools::demo
