// The seed of the program's pseudo-random generator. Headless: a fixed seed
// (1 unless a test sets another) so runs repeat; SDL: from the wall clock.
#pragma once

#include <cstdint>

namespace host {

uint32_t randomSeed();
void setFixedRandomSeed(uint32_t seed);   // every later randomSeed() returns it
void clearFixedRandomSeed();              // back to the backend's own choice

}  // namespace host
