// Reads any bytes as a PNG file: a picture read is whole, and written again
// it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tools/fixtures/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvtools::RgbImage picture, again;
  std::string error;
  if (!qvtools::decodePng(std::vector<uint8_t>(data, data + size), picture, error)) {
    if (error.empty() || !picture.pixels.empty()) std::abort();
    return 0;
  }
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
  if (!qvtools::decodePng(qvtools::encodePng(picture), again, error) || !(again == picture)) std::abort();
  return 0;
}
