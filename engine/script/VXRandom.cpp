// VXRandom: a Mersenne twister started lazily from the host's seed.
#include "engine/script/VXRandom.h"

#include <random>

#include "host/random.h"

namespace {
uint32_t (*gSource)() = nullptr;

// Built on first use, so the host seed is read then; seed() also builds it first, then reseeds.
std::mt19937& generator() {
  static std::mt19937 g(host::randomSeed());
  return g;
}
}  // namespace

void VXRandom::seed(uint32_t s) { generator().seed(s); }
// Both branches give 31 bits: the mask clears the top bit, the shift drops the lowest.
uint32_t VXRandom::next() { return gSource ? gSource() & 0x7FFFFFFFu : generator()() >> 1; }
void VXRandom::setSource(uint32_t (*source)()) { gSource = source; }
int32_t VXRandom::below(int32_t n) { return n < 1 ? 0 : static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
