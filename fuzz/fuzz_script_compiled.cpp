// Reads any bytes as a compiled script (native, or byte-swapped when the
// first byte is 1), then runs what loads for a while.
#include <cstddef>
#include <cstdint>

#include "script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzScriptSetUp();
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes[0] != 1) bytes[0] = 2;
  VXScriptMemoryFiles files;
  files.add("Main.mps", bytes);
  fuzzScriptRun(files, true);
  return 0;
}
