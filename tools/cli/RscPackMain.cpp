// rscpack OUT.rsc [--shift N] [--name-table] TYPE:ID=FILE ...
// Writes a resource-library file from files (demo content, tests). A file
// packed as a type the engine reads (WAVE, ASEQ, RRGB, NFNT, CURSOR, SMK) must
// be that kind of data, or nothing is written.
#include <iostream>
#include <string>

#include "host/files.h"
#include "tools/cli/RscKinds.h"
#include "tools/cli/Usage.h"
#include "tools/fixtures/RscWriter.h"

namespace {

// Turns the command line into a resource library in one pass from left to right. Options change
// the writer, and each TYPE:ID=FILE argument is read, checked by rscCheckKind and added to it. The
// output is written once, after the loop, so a bad argument ends the run before the output file is
// touched. Malformed arguments end with 2; files that cannot be read, packed or written end with
// 1.
const char kUsage[] =
    "usage: rscpack OUT.rsc [--shift N] [--name-table] TYPE:ID=FILE ...\n"
    "  Writes a resource-library file holding each FILE as resource TYPE, ID (1-32767).\n"
    "  --shift N       alignment shift of the resource offsets (default 4)\n"
    "  --name-table    write the type and resource names in a name table\n"
    "  A file packed as WAVE (sound), ASEQ (animation), RRGB (palette, 1536 bytes),\n"
    "  NFNT (bitmap font), CURSOR or SMK (movie) must be that kind of data.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = qvtools::usageExit(argc, argv, kUsage, argc >= 3); status >= 0) return status;
  qvtools::RscWriter w;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // As the last argument, --shift has no value to take; it falls through to the resource form
    // and is refused there for want of a colon.
    if (a == "--shift" && i + 1 < argc) {
      w.setShift(static_cast<uint16_t>(std::atoi(argv[++i])));
      continue;
    }
    if (a == "--name-table") {
      w.setNameTableForm(true);
      continue;
    }
    // Both searches take the first match: "WAVE:129=a=b.wav" splits into WAVE, 129 and the file
    // a=b.wav.
    size_t colon = a.find(':'), eq = a.find('=');
    if (colon == std::string::npos || eq == std::string::npos || eq < colon) {
      std::cerr << "rscpack: expected TYPE:ID=FILE, got " << a << "\n";
      return 2;
    }
    const std::string type = a.substr(0, colon), file = a.substr(eq + 1);
    std::vector<uint8_t> bytes;
    if (!host::readWholeFile(file, bytes)) {
      std::cerr << "rscpack: cannot read " << file << "\n";
      return 1;
    }
    // atoi gives 0 for text that is not a number, so the range check below refuses that too.
    int id = std::atoi(a.substr(colon + 1, eq - colon - 1).c_str());
    if (id < 1 || id > 32767) {
      std::cerr << "rscpack: id out of range in " << a << "\n";
      return 2;
    }
    std::string why;
    // The check gets its own copy of the bytes, so what is added below is exactly what was read.
    if (!qvtools::rscCheckKind(type, bytes, why)) {
      std::cerr << "rscpack: " << file << " cannot be packed as " << type << ": " << why << "\n";
      return 1;
    }
    w.add(type, static_cast<uint16_t>(id), bytes);
  }
  if (!w.write(argv[1])) {
    std::cerr << "rscpack: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
