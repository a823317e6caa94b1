// Seeds: fixed for headless runs and tests, from the wall clock otherwise.
#include "host/random.h"

#include <chrono>

#include "host/host.h"

namespace host {

namespace {
bool gFixed = false;
uint32_t gFixedSeed = 1;
}  // namespace

uint32_t randomSeed() {
  if (gFixed) return gFixedSeed;
  if (backendKind() == BackendKind::Headless) return 1;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void setFixedRandomSeed(uint32_t seed) {
  gFixed = true;
  gFixedSeed = seed;
}

void clearFixedRandomSeed() { gFixed = false; }

}  // namespace host
