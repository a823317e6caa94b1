// One resource of a demo resource file, as the scene builders hand them to
// the demo builder: its type, id and bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtools::demo {

struct DemoResource {
  std::string type;
  uint16_t id = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace qvtools::demo
