// Shared libraries through dlopen; directory listing through std::filesystem.
#include "host/library.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace host {

// Wraps dlopen and dlclose, and gathers a directory's file names by suffix.
LibraryHandle openLibrary(const std::string& path) {
  // glibc's dlopen takes an empty name as the main program.
  if (path.empty()) return nullptr;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void closeLibrary(LibraryHandle handle) {
  if (handle) dlclose(handle);
}

static bool endsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  // Compared from the last character; the size check keeps s from running out.
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
    auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return low(a) == low(b);
  });
}

std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  // increment resets ec: a failed type check skips one entry, a failed step ends the listing
  // early.
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (endsWithNoCase(name, suffix)) names.push_back(name);
  }
  // Directory order is unspecified; this is byte order, B before a.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace host
