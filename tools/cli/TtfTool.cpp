// ttf_tool OUT [FAMILY]: writes a small TrueType file (three glyphs, A to C)
// for fuzz seeds and tests.
#include <iostream>

#include "host/files.h"
#include "tools/fixtures/TtfWriter.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: ttf_tool OUT [FAMILY]\n";
    return 2;
  }
  qvtools::TtfFont font = qvtools::simpleTtf();
  if (argc == 3) font.family = argv[2];
  const std::vector<uint8_t> bytes = qvtools::writeTtf(font);
  if (!host::writeWholeFile(argv[1], bytes.data(), bytes.size())) {
    std::cerr << "ttf_tool: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
