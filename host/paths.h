// Where things live and how saved data is written: the current directory,
// the per-user data directory, writability, atomic replacement of a file,
// files that must not exist yet, and the leftovers of interrupted writes.
// Also what a program needs to share files with another one: reading a file
// with the stamp of the version read, and replacing or creating it only
// while no one else has.
#pragma once

#include <cstddef>
#include <cstdint>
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

// One version of a file: which file it is (device, inode), its size and its
// modification time. A file rewritten or replaced by someone else gets
// another stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file (read-only; links are followed) with the stamp of the
// open file. Missing: it does not exist; Failed: it cannot be read (the
// reason in error), also when it is no regular file or holds more than
// `limit` bytes.
ReadResult readStampedFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, FileStamp& stamp,
                           std::string& error);

// Replaces the file as writeFileAtomically does, but only while it is still
// the version `expected`: checked after the new bytes were written beside it
// and just before the rename. A file changed meanwhile is kept (changed set,
// the temporary removed). `written` receives the new file's stamp.
bool replaceFileIfUnchanged(const std::string& path, const void* data, size_t size, const FileStamp& expected,
                            FileStamp& written, bool& changed, std::string& error);

// Creates a file that must not exist yet with the bytes: a temporary file
// beside it, synced, renamed into place without replacing anything, the
// directory synced. False with taken set when the name appeared meanwhile
// (even as a dangling link). `written` receives the new file's stamp.
bool createFileAtomically(const std::string& path, const void* data, size_t size, FileStamp& written, bool& taken,
                          std::string& error);

bool isDirectory(const std::string& path);   // links followed
// The name of dir's entry `name`: as given when that exists (even as a
// dangling link), else the first entry, in byte order, that matches it
// without regard to ASCII case; empty when none does or dir cannot be read.
std::string entryIgnoringCase(const std::string& dir, const std::string& name);
// Deletes a file (not a directory); a missing one counts as deleted.
bool deleteFile(const std::string& path, std::string& error);

}  // namespace host
