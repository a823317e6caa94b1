// Compiles any text as a script (its part after the first NUL served as the
// include file "Inc.mps"), then runs it for a while.
#include <cstddef>
#include <cstdint>

#include "script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzScriptSetUp();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!text.empty() && (text[0] == 1 || text[0] == 2)) text[0] = ' ';  // text, not a compiled file
  VXScriptMemoryFiles files;
  size_t nul = text.find('\0');
  if (nul != std::string::npos) files.add("Inc.mps", text.substr(nul + 1));
  files.add("Main.mps", text.substr(0, nul));
  fuzzScriptRun(files, size % 2 == 0);
  return 0;
}
