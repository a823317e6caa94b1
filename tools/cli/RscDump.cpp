// Listing and extracting resources.
#include "tools/cli/RscDump.h"

#include <cstdio>

#include "platform/files/VXNETable.h"

namespace qvtools {

// Reads the resource table of a file held in memory, either to print it or to copy one resource
// out of it. Both functions load their own VXNETable through a MemorySource over the caller's
// bytes and give up with false when the load is refused. The listing then walks types and their
// entries, while extraction asks the table for one entry and cuts its range from the same bytes.
bool rscDumpTable(const std::vector<uint8_t>& file, std::string& out) {
  VXNETable t;
  VXNETable::MemorySource src(file.data(), file.size());
  if (!t.load(src)) {
    out = std::string("refused: ") + t.error() + "\n";
    return false;
  }
  char line[256];
  std::snprintf(line, sizeof line, "form %s, shift %u, %zu types\n", t.nameTableForm() ? "name-table" : "plain",
                static_cast<unsigned>(t.shift()), t.types().size());
  out = line;
  out += "type             id      offset      size  flags\n";
  for (const VXNETable::Type& ty : t.types()) {
    std::string name = t.typeNameOf(ty);
    if (name.empty()) {
      // A type without a name shows its number with the top bit masked off, so 0x8002 prints as
      // #2.
      std::snprintf(line, sizeof line, "#%u", static_cast<unsigned>(ty.id & 0x7FFF));
      name = line;
    }
    for (const VXNETable::Entry& e : ty.entries) {
      int32_t off = 0, size = 0;
      // An entry whose range is refused still gets its line, with dashes for the numbers.
      bool usable = t.entryRange(e, off, size);
      char id[16];
      // The top bit marks a numeric id: 0x8081 prints as 129.
      if (e.id & 0x8000) std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(e.id & 0x7FFF));
      else std::snprintf(id, sizeof id, "named");
      if (usable)
        std::snprintf(line, sizeof line, "%-12s %6s %11d %9d  0x%04x\n", name.c_str(), id, off, size, e.flags);
      else
        std::snprintf(line, sizeof line, "%-12s %6s %11s %9s  0x%04x (unusable range)\n", name.c_str(), id, "-", "-",
                      e.flags);
      out += line;
    }
  }
  return true;
}

bool rscExtract(const std::vector<uint8_t>& file, const std::string& type, int32_t id, std::vector<uint8_t>& out) {
  // Emptied first, so a failure leaves no bytes from an earlier call.
  out.clear();
  VXNETable t;
  VXNETable::MemorySource src(file.data(), file.size());
  if (!t.load(src)) return false;
  VXNETable::Found f = t.lookup(id, type.c_str());
  if (!f.found) return false;
  out.assign(file.begin() + f.offset, file.begin() + f.offset + f.size);
  return true;
}

}  // namespace qvtools
