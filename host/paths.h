// Where things live and how saved data is written: the current directory,
// the per-user data directory, writability, atomic replacement of a file,
// files that must not exist yet, and the leftovers of interrupted writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

std::string currentDirectory();              // native path, no trailing separator
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane; created (mode 0700)
// when missing. Empty when it cannot be made.
std::string userDataDirectory();
bool isWritableFile(const std::string& nativePath);   // exists and may be written by us

// Replaces the file with the bytes: a temporary file "NAME.tmp-XXXXXX" in the
// same directory is written, flushed and synced, renamed over the old one, and
// the directory is synced. A symbolic link is followed: its target is
// replaced (the temporary file beside the target) and the link stays. On any
// failure the old file is left as it was and the reason is returned in error.
bool writeFileAtomically(const std::string& nativePath, const void* data, size_t size, std::string& error);

// Creates a file that must not exist yet with the bytes, synced. False with
// taken set when the name is in use (even by a dangling link), else false
// with the reason in error (no partial file is left).
bool writeNewFile(const std::string& nativePath, const void* data, size_t size, bool& taken, std::string& error);

// Deletes the temporary files an interrupted writeFileAtomically of this
// file left (beside the file and beside a link's target); returns their paths.
std::vector<std::string> removeLeftoverTemporaries(const std::string& nativePath);

}  // namespace host
