// Reads any bytes as the start of a variables file, looks sixteen names up
// (also ones the file holds) and checks that an unchanged file would be
// written back as it was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugs/VariableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellory::VariableFile file(vellory::kVariableCapacity, data, size);
  std::vector<uint8_t> image = file.image();
  size_t n = std::min(size, image.size());
  if (n && std::memcmp(image.data(), data, n) != 0) std::abort();
  static const char* const kNames[] = {"gActivity.3.1", "gActivity.3.2", "empty", "", "gActivity.1.2",
                                       "gActivity.4.2", "gActivity.7.1", "x"};
  for (int i = 0; i < 16; ++i) {
    std::string name = i < 8 ? kNames[i] : std::string(file.record(i * 37 % 300).nameText());
    const vellory::VariableRecord* r = file.lookup(name);
    std::string value = file.get(name, 32);
    if (r ? value.size() != 32 : value != "empty") std::abort();
    if (file.get(name, 1000).size() > 32 || file.getChar(name, i * 4 - 20).size() > 5) std::abort();
    file.find(name);
    file.modifiedDate(name);
  }
  if (file.changed()) std::abort();
  return 0;
}
