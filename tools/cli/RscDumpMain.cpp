// rscdump FILE                   lists the types, ids, offsets and sizes of a resource-library file
// rscdump FILE TYPE ID OUTFILE   writes one resource's bytes to OUTFILE
#include <cstdlib>
#include <iostream>
#include <string>

#include "host/files.h"
#include "tools/cli/RscDump.h"
#include "tools/cli/Usage.h"

namespace {

const char kUsage[] =
    "usage: rscdump FILE                  lists the resources of a resource-library file\n"
    "       rscdump FILE TYPE ID OUTFILE  writes the bytes of one resource to OUTFILE\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = qvtools::usageExit(argc, argv, kUsage, argc == 2 || argc == 5); status >= 0) return status;
  std::vector<uint8_t> file;
  if (!host::readWholeFile(argv[1], file)) {
    std::cerr << "rscdump: cannot read " << argv[1] << "\n";
    return 1;
  }
  if (argc == 2) {
    std::string table;
    bool ok = qvtools::rscDumpTable(file, table);
    (ok ? std::cout : std::cerr) << table;
    return ok ? 0 : 1;
  }
  std::vector<uint8_t> bytes;
  if (!qvtools::rscExtract(file, argv[2], std::atoi(argv[3]), bytes)) {
    std::cerr << "rscdump: no resource " << argv[2] << " " << argv[3] << "\n";
    return 1;
  }
  if (!host::writeWholeFile(argv[4], bytes.data(), bytes.size())) {
    std::cerr << "rscdump: cannot write " << argv[4] << "\n";
    return 1;
  }
  return 0;
}
