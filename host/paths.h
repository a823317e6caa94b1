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
// same directory is written (short writes and EINTR retried), synced and
// closed, renamed over the old one, and the directory is synced. A symbolic
// link is followed: its target is replaced (the temporary file beside the
// target) and the link stays. A read-only file (not writable by us, or with
// no write permission at all) is not replaced. On a failure up to the rename
// the old file is left as it was, no temporary file stays, and the reason is
// in error; when only the directory's sync fails, the new file is in place
// (replaced is set) but false is returned, since it may not survive a crash.
bool writeFileAtomically(const std::string& nativePath, const void* data, size_t size, std::string& error,
                         bool* replaced = nullptr);

// Creates a file that must not exist yet with the bytes, synced. False with
// taken set when the name is in use (even by a dangling link), else false
// with the reason in error (no partial file is left).
bool writeNewFile(const std::string& nativePath, const void* data, size_t size, bool& taken, std::string& error);

// Deletes the temporary files an interrupted writeFileAtomically of this
// file left (beside the file and beside a link's target); returns their paths.
std::vector<std::string> removeLeftoverTemporaries(const std::string& nativePath);

}  // namespace host
