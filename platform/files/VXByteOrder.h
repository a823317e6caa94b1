// The byte-order helpers that readers of big-endian formats use.
#pragma once

#include <cstdint>

// Byte order: reverse in place one 16-bit word, n 16-bit words, n 32-bit words.
// n <= 0 does nothing.
void swapBytes16(uint16_t& word);
void swapBytes16Array(uint16_t* words, int32_t n);
void swapBytes32Array(uint32_t* words, int32_t n);
