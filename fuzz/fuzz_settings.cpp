// Any bytes as "KESTRL.INI": the section reader for every key the game asks
// for, then the file itself through the settings readers (numbers, the CD
// root and the data directory) in a private directory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Settings.h"
#include "host/files.h"
#include "host/paths.h"
#include "scratch_dir.h"

namespace {

const char* const kKeys[] = {"CDDrive", "UseDirectDraw", "DisplayFullScreen", "cddrive", ""};

// A value is part of one line and at most 1023 characters long.
void checkValue(const std::string& v) {
  if (v.size() > 1023 || v.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzzScratchDir("qv_fuzz_ini_");
  if (dir.empty()) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* key : kKeys) {
    checkValue(iniValue(text, "Merrowick - CD", key));
    checkValue(iniValue(text, "", key));
  }
  // The section and key named by the text's own first line.
  const std::string first = text.substr(0, text.find('\n'));
  checkValue(iniValue(text, first, first));
  // The settings file is read from the current directory; the fuzzer reads
  // its corpus from its own, so the directory is changed for this part only.
  const std::string back = host::currentDirectory();
  if (chdir(dir.c_str()) != 0) return 0;
  host::writeWholeFile("KESTRL.INI", data, size);
  resetSettingsForTesting();
  volatile int32_t sink = readSettingInt("UseDirectDraw") + readSettingInt("DisplayFullScreen");
  (void)sink;
  const std::string& cd = cdDrive();
  if (cd.empty() || (cd.back() != '\\' && cd.back() != '/')) std::abort();
  if (dataDirectory().empty() || dataDirectory().back() != '/') std::abort();
  if (chdir(back.c_str()) != 0) std::abort();
  return 0;
}
