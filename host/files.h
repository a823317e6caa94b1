// Files: the one place the program touches the file system. Content paths use
// "\" or "/" in any letter case; each component is matched against the
// directory listing without regard to ASCII case and the name as spelled on
// disk is used. A drive prefix ("D:\") maps to a configured mount directory.
// Every call is safe from any thread (the drive map is set up at start-up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

using FileHandle = int32_t;           // -1: no file
constexpr FileHandle kNoFile = -1;

struct FileIdentity {
  uint64_t device = 0, inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
  bool exists = false;
  bool directory = false;
  int64_t size = 0;
};

// Drive map: "X:" prefixes resolve to the mount directory (native path).
void mapDrive(char letter, const std::string& mountDir);
void clearDriveMap();

// The native path for a content path: "\" -> "/", drive mapped, every existing
// component spelled as on disk; missing components stay as given. Empty when
// the path names an unmapped drive.
std::string nativePath(const std::string& contentPath);

FileHandle openRead(const std::string& path);     // read-only, binary; -1 on failure
FileHandle createFile(const std::string& path);   // create or truncate, read-write; -1 on failure
FileHandle openAppend(const std::string& path);   // create or keep, writes go to the end; -1 on failure
void closeFile(FileHandle h);                     // -1 does nothing
int32_t readFile(FileHandle h, void* out, int32_t n);         // bytes read, 0 at the end, -1 on error
// The same from a byte offset, leaving the handle's position where it was.
int32_t readFileAt(FileHandle h, int64_t offset, void* out, int32_t n);
int32_t writeFile(FileHandle h, const void* data, int32_t n); // bytes written, -1 on error
bool seekFile(FileHandle h, int64_t offset);      // from the start; false on error or -1
int64_t fileSize(FileHandle h);                   // from the file's status; 0 for -1
bool fileIdentity(FileHandle h, FileIdentity& out);

bool statPath(const std::string& path, FileStatus& out);    // false when it does not exist
bool pathIdentity(const std::string& path, FileIdentity& out);
bool renamePath(const std::string& from, const std::string& to);
bool deletePath(const std::string& path);                   // files only
// The regular files of a directory (no directories), names as on disk, sorted.
std::vector<std::string> listFiles(const std::string& dir);

// Reads a whole file (tools and tests); false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);
bool writeWholeFile(const std::string& path, const void* data, size_t n);

}  // namespace host
