// rscpack OUT.rsc [--shift N] [--name-table] TYPE:ID=FILE ...
// Writes a resource-library file from files (demo content, tests).
#include <iostream>
#include <string>

#include "host/files.h"
#include "tools/fixtures/RscWriter.h"

// Packs files into a resource library without looking at their contents: the bytes read are added
// under the type and id as given. Options and resources are handled in the order of the arguments,
// and the writer gathers them until the single write at the end. An error returns from inside the
// loop, before that write.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: rscpack OUT.rsc [--shift N] [--name-table] TYPE:ID=FILE ...\n";
    return 2;
  }
  RscWriter w;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--shift" && i + 1 < argc) {
      w.setShift(static_cast<uint16_t>(std::stoi(argv[++i])));
      continue;
    }
    if (a == "--name-table") {
      w.setNameTableForm(true);
      continue;
    }
    // For "RRGB:128=day.pal" the colon is at 4 and the equals sign at 8, giving type RRGB, id 128
    // and file day.pal.
    size_t colon = a.find(':'), eq = a.find('=');
    if (colon == std::string::npos || eq == std::string::npos || eq < colon) {
      std::cerr << "rscpack: expected TYPE:ID=FILE, got " << a << "\n";
      return 2;
    }
    std::vector<uint8_t> bytes;
    if (!host::readWholeFile(a.substr(eq + 1), bytes)) {
      std::cerr << "rscpack: cannot read " << a.substr(eq + 1) << "\n";
      return 1;
    }
    // An id that is not a number becomes 0 and is refused by the range check.
    int id = std::atoi(a.substr(colon + 1, eq - colon - 1).c_str());
    if (id < 1 || id > 32767) {
      std::cerr << "rscpack: id out of range in " << a << "\n";
      return 2;
    }
    w.add(a.substr(0, colon), static_cast<uint16_t>(id), bytes);
  }
  if (!w.write(argv[1])) {
    std::cerr << "rscpack: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
