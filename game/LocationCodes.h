// The location and activity codes and their numbers, and the backpack item graphics.
#pragma once

#include <cstddef>
#include <cstdint>

struct LocationRow {
  uint32_t number;
  char code[12];
};

extern const LocationRow LocationTable[];

// The number of the first row whose code equals code exactly; 0 when none.
uint32_t locationNumber(const char* code);
// Copies the code of the first row with that number (with its terminating
// zero) into out, which holds at least 12 bytes; an unknown number copies
// the empty text. Returns the bytes copied.
size_t locationCode(uint32_t number, char* out);
// The graphic resource id of backpack item 0-6; 0 for any other item.
uint16_t backpackItemGraphicId(int32_t item);
