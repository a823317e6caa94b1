// Resource-library bytes: parsed in memory and from a file, every type and id
// enumerated and every resource read whole and in windows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/files.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXNETable.h"

namespace {

// Rewinds first, so a stream that was already read can be passed in. Each fill gives n bytes at
// the cursor, and a count of zero or less ends the loop. The volatile sum keeps the byte reads
// from being optimised away.
void drain(VXIStream& s) {
  s.seek(0);
  volatile uint32_t sum = 0;
  for (int32_t n; (n = s.fillBuffer()) > 0;)
    for (int32_t i = 0; i < n; ++i) sum = sum + s.cursor[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VXNETable table;
  VXNETable::MemorySource mem(data, size);
  if (table.load(mem)) {
    volatile uint32_t sum = 0;
    for (const VXNETable::Type& t : table.types())
      for (const VXNETable::Entry& e : t.entries) {
        int32_t off = 0, n = 0;
        // Touches both ends of an accepted range, which must hold at least one byte: offset 64
        // with length 16 reads bytes 64 and 79.
        if (table.entryRange(e, off, n)) sum = sum + data[off] + data[off + n - 1];
      }
  }
  // The process id keeps fuzzers running side by side from overwriting each other's file.
  static const std::string path = "/tmp/qv_fuzz_rsc_" + std::to_string(getpid()) + ".rsc";
  VXIStreamDLL16::closeOpenFile();
  if (!host::writeWholeFile(path, data, size)) return 0;
  for (const std::string& type : VXIStreamDLL16::enumTypes(path.c_str()))
    for (uint16_t id : VXIStreamDLL16::enumIds(path.c_str(), type.c_str())) {
      VXIStreamDLL16 whole(id, type.c_str(), path.c_str(), -1);
      drain(whole);
      VXIStreamDLL16 windowed(id, type.c_str(), path.c_str(), 7);
      drain(windowed);
      std::unique_ptr<VXIStream> clone(windowed.clone());
      drain(*clone);
    }
  VXIStreamDLL16::closeOpenFile();
  return 0;
}
