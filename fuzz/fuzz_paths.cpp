// Content-given names through the case-insensitive path lookup: the input is
// a content path, tried as given, under the "D:" drive mapped to a small tree
// of mixed-case names, and as a script name. A script name that is accepted
// must stay inside the drive's folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/script/VXScriptFiles.h"
#include "host/files.h"
#include "scratch_dir.h"

namespace {

std::string makeTree() {
  const std::string root = fuzzScratchDir("qv_fuzz_paths_");
  if (root.empty()) return {};
  for (const char* d : {"/Scripts", "/RSC", "/RSC/Sub", "/rsc2"}) mkdir((root + d).c_str(), 0700);
  for (const char* f : {"/Scripts/Startup.MPS", "/Scripts/startup.mps", "/RSC/Demo.rsc", "/RSC/Sub/a.b", "/KESTRL.INI"})
    host::writeWholeFile(root + f, "x", 1);
  host::mapDrive('D', root);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = makeTree();
  if (root.empty() || size > 4096) return 0;
  const std::string name(reinterpret_cast<const char*>(data), size);
  host::FileStatus st;
  const std::string plain = host::nativePath(name);
  host::statPath(name, st);
  const std::string onD = host::nativePath("D:\\" + name);
  if (onD.compare(0, root.size(), root) != 0) std::abort();
  host::FileHandle h = host::openRead("d:" + name);
  host::closeFile(h);
  std::string safe;
  if (scriptFileName(name, safe)) {
    if (safe.empty() || safe.front() == '/' || safe.find(':') != std::string::npos) std::abort();
    if (safe == ".." || safe.compare(0, 3, "../") == 0 || safe.find("/../") != std::string::npos ||
        (safe.size() >= 3 && safe.compare(safe.size() - 3, 3, "/..") == 0))
      std::abort();
    // Spelled as on disk, it still names nothing above the drive's folder.
    const std::string under = host::nativePath("D:\\" + safe);
    if (under.compare(0, root.size(), root) != 0) std::abort();
    if (("/" + under.substr(root.size()) + "/").find("/../") != std::string::npos) std::abort();
  }
  (void)plain;
  return 0;
}
