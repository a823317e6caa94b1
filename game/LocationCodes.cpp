// The location code table.
#include "game/LocationCodes.h"

#include <cstring>

// Rows are scanned from the top, so the first match wins. The row numbered 0 ends both scans, so a
// real location cannot have the number 0.
const LocationRow LocationTable[] = {
    {2, "IWS1"},    {3, "IWS2"},    {5, "WWS1"},    {6, "WWS2"},    {1, "IBA"},     {4, "WBA"},
    {7, "VBA"},     {11, "HUB"},    {13, "IMA"},    {14, "WMA"},    {15, "VMA"},    {17, "IVRIX1"},
    {18, "IVRIX2"}, {19, "IVRIX4"}, {20, "IVRIX5"}, {21, "WVRIX1"}, {22, "WVRIX2"}, {23, "WVRIX4"},
    {24, "WVRIX5"}, {26, "SIGNIN"}, {27, "END"},    {0, ""},
};

uint32_t locationNumber(const char* code) {
  if (!code) return 0;
  for (const LocationRow* r = LocationTable; r->number != 0; ++r)
    if (std::strcmp(r->code, code) == 0) return r->number;
  return 0;
}

// Number 17 copies "IVRIX1" and returns 7; an unknown number copies only the zero byte and returns
// 1.
size_t locationCode(uint32_t number, char* out) {
  const char* code = "";
  if (number != 0)
    for (const LocationRow* r = LocationTable; r->number != 0; ++r)
      if (r->number == number) {
        code = r->code;
        break;
      }
  size_t n = std::strlen(code) + 1;
  std::memcpy(out, code, n);
  return n;
}

// Item 0 gives 0xFFFF, not the 0 of an item out of range; item 5 gives 2102.
uint16_t backpackItemGraphicId(int32_t item) {
  static const uint16_t ids[7] = {0xFFFF, 2103, 2104, 2105, 2106, 2102, 2101};
  return (item >= 0 && item < 7) ? ids[item] : 0;
}
