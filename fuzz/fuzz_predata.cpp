// Reads any bytes as an area-level file and asks for every area's level.
#include <cstddef>
#include <cstdint>

#include "engine/stock/RPreData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RPreData::parseTable(reinterpret_cast<const char*>(data), size);
  int64_t sum = 0;
  for (int32_t a = -1; a <= RPreData::kAreas + 1; ++a) sum += RPreData::levelOf(a);
  return sum == 42 ? 0 : 0;
}
