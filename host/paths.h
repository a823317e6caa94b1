// Where things live and how saved data is written: the current directory,
// the per-user data directory, writability, and atomic replacement of a file.
#pragma once

#include <cstddef>
#include <string>

namespace host {

std::string currentDirectory();              // native path, no trailing separator
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane; created (mode 0700)
// when missing. Empty when it cannot be made.
std::string userDataDirectory();
bool isWritableFile(const std::string& nativePath);   // exists and may be written by us

// Replaces the file with the bytes: a temporary file in the same directory is
// written, flushed and synced, renamed over the old one, and the directory is
// synced. On any failure the old file is left as it was and the reason is
// returned in error.
bool writeFileAtomically(const std::string& nativePath, const void* data, size_t size, std::string& error);

}  // namespace host
