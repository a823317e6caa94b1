// Resource registration from "resource.map" and the files it names: the input
// is the map text, then after each NUL the bytes of one resource file, written
// as "a.rsc", "b.rsc", ... into a private "RSC" folder on the search path. The
// folder is indexed as at start-up (by the map, or by a scan when the map
// cannot be read), every file is activated and every resource the map
// promises is loaded and read; then everything is released again.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/ContentDiscovery.h"
#include "game/RResourcePort.h"
#include "game/ResourceMap.h"
#include "host/files.h"
#include "host/host.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXResSource.h"
#include "platform/files/VXSearchPath.h"
#include "scratch_dir.h"

namespace {

constexpr size_t kMaxFiles = 4;

// The folder "RSC/" of a private directory, on the file search path.
std::string setUp() {
  host::init(host::BackendKind::Headless);
  const std::string dir = fuzzScratchDir("qv_fuzz_resfiles_");
  if (dir.empty()) return {};
  const std::string rsc = dir + "/RSC/";
  if (mkdir(rsc.c_str(), 0700) != 0) return {};
  VXSearchPath::add(rsc.c_str(), true);
  return rsc;
}

void drain(VXIStream* s) {
  if (!s) return;
  std::unique_ptr<VXIStream> owned(s);
  s->seek(0);
  volatile uint32_t sum = 0;
  for (int32_t n, rounds = 0; rounds < 64 && (n = s->fillBuffer()) > 0 && s->cursor; ++rounds) {
    for (int32_t i = 0; i < n; ++i) sum = sum + s->cursor[i];
    if (s->whole) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string rsc = setUp();
  if (rsc.empty()) return 0;
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() <= kMaxFiles) parts.emplace_back();
    else parts.back().push_back(static_cast<char>(data[i]));
  }
  for (const std::string& f : host::listFiles(rsc)) host::deletePath(rsc + f);
  host::writeWholeFile(rsc + "resource.map", parts[0].data(), parts[0].size());
  for (size_t k = 1; k < parts.size(); ++k) {
    const std::string name = rsc + static_cast<char>('a' + k - 1) + ".rsc";
    host::writeWholeFile(name, parts[k].data(), parts[k].size());
  }
  indexResourceDirectory(rsc);
  for (int32_t i = 0; i < RResourcePort::fileCount(); ++i)
    RResourcePort::activateFile(RResourcePort::fileAt(i)->name.c_str(), (i & 1) != 0);
  for (const ResourceMapBlock& block : parseResourceMap(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size()))
    for (const ResourceMapEntry& e : block.entries) {
      drain(loadResource(e.id, e.type.c_str(), -1));
      drain(loadResource(e.id, e.type.c_str(), 0));
    }
  for (const char* type : {"ASEQ", "WAVE", "NFNT", "RRGB"}) drain(loadResource(1, type, -1));
  RResourcePort::deactivateAllFiles(true);
  RResourcePort::shutdown();
  VXResSource::clearAll();
  return 0;
}
