// Loading shared libraries at run time (script class libraries), and listing
// the files of one directory that end with a suffix. The same on every backend.
#pragma once

#include <string>
#include <vector>

namespace host {

using LibraryHandle = void*;

LibraryHandle openLibrary(const std::string& path);  // null when it does not load
void closeLibrary(LibraryHandle handle);             // null: nothing
// Plain file names (no directory part) in `dir` whose names end with `suffix`
// (ASCII case ignored), sorted by name; empty when the directory does not open.
std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix);

}  // namespace host
