// The file search path.
#include "platform/files/VXSearchPath.h"

#include <cstring>
#include <vector>

#include "host/files.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXNameCompare.h"

namespace {

// Turns a bare file name into a path by trying directories in the order they were added. Names
// that already carry a place, and all names while the list is empty, pass through unchanged.
// Unless strict mode is on, the last directory is the untested fallback, so a returned path need
// not exist.
struct Entry {
  std::string directory;            // always ends with "\"
  bool listed = false;
  std::vector<std::string> names;   // the listing, in enumeration order
};

std::vector<Entry> g_entries;
bool g_strict = false;

bool holds(const Entry& e, const char* name) {
  // A listed directory answers from the snapshot taken in add(), ignoring ASCII case; files
  // created afterwards are not seen.
  if (e.listed) {
    for (const std::string& n : e.names)
      if (vxSameName(n, name)) return true;
    return false;
  }
  host::FileStatus st;
  return host::statPath(e.directory + name, st) && !st.directory;
}

void installHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vxSetModuleHooks(VXModuleId::SearchPath, nullptr, &VXSearchPath::clear);
}

}  // namespace

void VXSearchPath::add(const char* directory, bool listing) {
  if (!directory || !*directory) return;
  installHooks();
  Entry e;
  e.directory = directory;
  // Paths are built by plain concatenation, so the separator has to be there.
  if (e.directory.back() != '\\') e.directory += '\\';
  e.listed = listing;
  if (listing) e.names = host::listFiles(e.directory);
  g_entries.push_back(std::move(e));
}

void VXSearchPath::setStrict(bool strict) { g_strict = strict; }
bool VXSearchPath::isStrict() { return g_strict; }
int32_t VXSearchPath::count() { return static_cast<int32_t>(g_entries.size()); }
void VXSearchPath::clear() { g_entries.clear(); }

std::string VXSearchPath::resolve(const char* name) {
  if (!name || !*name) return std::string();
  // A drive or a directory part ("\\" or, on this host, "/") names the place itself.
  if (std::strpbrk(name, ":\\/") || g_entries.empty()) return name;
  // With directories A and B, non-strict mode tests only A and otherwise returns B's path. The
  // list is not empty here, so the subtraction cannot wrap.
  size_t examined = g_strict ? g_entries.size() : g_entries.size() - 1;
  for (size_t i = 0; i < examined; ++i)
    if (holds(g_entries[i], name)) return g_entries[i].directory + name;
  if (g_strict) return std::string();
  return g_entries.back().directory + name;
}

void vxInstallSearchPathModule() { installHooks(); }
