// Reads any text as registry.ini: the install folder found is the key's
// value, absolute, and a folder only when one was asked about.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plugs/InstallFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellory::InstallSources s;
  s.userSettingsPath = "/config/calvenor/registry.ini";
  s.systemSettingsPath = "/etc/calvenor/registry.ini";
  s.userSettings = std::string(reinterpret_cast<const char*>(data), size);
  std::string asked;
  vellory::InstallFolder f = vellory::resolveInstallFolder(s, [&](const std::string& p) {
    asked = p;
    return p.size() % 2 == 0;
  });
  if (f.path.empty() == f.problem.empty()) std::abort();
  if (!f.path.empty() && (f.path[0] != '/' || asked.compare(0, f.path.size(), f.path) != 0)) std::abort();
  return 0;
}
