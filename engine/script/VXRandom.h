// VXRandom: the engine's pseudo-random generator. It starts from the host's
// seed (fixed under the headless backend, so tests repeat) and may be
// reseeded, as the game does at start-up.
#pragma once

#include <cstdint>

class VXRandom {
 public:
  static void seed(uint32_t s);
  static uint32_t next();            // 0 .. 2^31-1
  static int32_t below(int32_t n);   // 0 .. n-1 (0 when n < 1)
  // Tests choose the numbers: next() returns what the source gives (masked
  // to 31 bits); null goes back to the generator.
  static void setSource(uint32_t (*source)());
};
