// The sibling product's files as bytes: little-endian 32-bit numbers and
// texts ended by a zero byte within a fixed field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vellory {

inline int32_t readLe32(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

inline void writeLe32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Up to the first zero byte, at most n bytes.
inline std::string_view boundedText(const char* p, size_t n) { return std::string_view(p, strnlen(p, n)); }

}  // namespace vellory
