// Reversing the bytes of 16- and 32-bit words in place.
#include "platform/files/VXByteOrder.h"

// Reverses bytes by shifting, so 0x1234 becomes 0x3412; the array forms do nothing for null or a
// count below 1.
void swapBytes16(uint16_t& word) { word = static_cast<uint16_t>((word >> 8) | (word << 8)); }

void swapBytes16Array(uint16_t* words, int32_t n) {
  for (int32_t i = 0; words && i < n; ++i) swapBytes16(words[i]);
}

void swapBytes32Array(uint32_t* words, int32_t n) {
  for (int32_t i = 0; words && i < n; ++i) {
    uint32_t w = words[i];
    // Turns 0x11223344 into 0x44332211.
    words[i] = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
  }
}
