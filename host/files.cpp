// Files over POSIX, with case-insensitive content paths and a drive map.
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "host/detail/files_internal.h"

namespace host {
namespace {

// Built on first use, so a drive can be mapped before this file's other statics exist. Keys are
// upper-case letters: mapDrive and nativePath both pass the letter through upper first.
std::map<char, std::string>& driveMap() {
  static std::map<char, std::string> m;
  return m;
}

// Folds ASCII letters only and ignores the locale; bytes of accented or multi-byte characters have
// to match exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// The on-disk spelling of one component in dir, or the component itself.
std::string matchComponent(const std::string& dir, const std::string& comp) {
  std::string base = dir.empty() ? "." : dir;
  // An exact spelling wins without a directory scan.
  if (comp == "." || comp == ".." || exists(base + "/" + comp)) return comp;
  std::string best;
  if (DIR* d = ::opendir(base.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      // When several names differ only in case, the lowest in byte order is taken, so the result
      // does not hang on readdir's order: with both Data and DATA on disk, data gives DATA.
      if (sameFolded(n, comp) && (best.empty() || n < best)) best = n;
    }
    ::closedir(d);
  }
  // A name not on disk keeps the caller's spelling, which lets createFile and openAppend make new
  // files.
  return best.empty() ? comp : best;
}

}  // namespace

void mapDrive(char letter, const std::string& mountDir) { driveMap()[upper(letter)] = mountDir; }
void clearDriveMap() { driveMap().clear(); }

// Resolves a path one component at a time, each looked up in the directory already resolved. With
// C mapped to /mnt/cd/, c:\data\a.txt starts from /mnt/cd and becomes /mnt/cd/Data/a.txt if the
// folder is spelled Data on disk.
std::string nativePath(const std::string& contentPath) {
  std::string p = contentPath;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::string out;
  size_t i = 0;
  if (p.size() >= 2 && p[1] == ':') {
    auto it = driveMap().find(upper(p[0]));
    // An unmapped drive gives the empty string, which the callers treat as failure.
    if (it == driveMap().end()) return std::string();
    out = it->second;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (out.empty()) out = "/";
    i = 2;
  } else if (exists(p)) {
    return p;  // spelled as on disk already
  } else if (!p.empty() && p[0] == '/') {
    out = "/";
  }
  // True only for a relative path: its first component is looked up in the current directory and
  // starts the result without a leading slash.
  bool first = out.empty();
  while (i < p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    i = j + 1;
    // Skips doubled slashes and the one after a drive's colon, so c:data and c:\data resolve
    // alike.
    if (comp.empty()) continue;
    std::string name = matchComponent(first ? std::string() : out, comp);
    if (first) out = name;
    else out += (out.back() == '/' ? "" : "/") + name;
    first = false;
  }
  if (out.empty() && !p.empty()) out = p;
  return out;
}

FileHandle openRead(const std::string& path) {
  if (path.empty()) return kNoFile;
  std::string n = nativePath(path);
  if (n.empty()) return kNoFile;
  int fd = ::open(n.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kNoFile;
  struct stat st;
  // Opening a directory read-only succeeds on POSIX, so it is turned away here, by the open
  // descriptor rather than by a second path lookup.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kNoFile;
  }
  detail::noteOpened(fd, n);
  return fd;
}

FileHandle createFile(const std::string& path) {
  if (path.empty()) return kNoFile;
  std::string n = nativePath(path);
  if (n.empty()) return kNoFile;
  // An existing file whose name differs only in case is the one emptied; no second file appears
  // beside it.
  int fd = ::open(n.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return kNoFile;
  detail::noteOpened(fd, n);
  return fd;
}

FileHandle openAppend(const std::string& path) {
  if (path.empty()) return kNoFile;
  std::string n = nativePath(path);
  if (n.empty()) return kNoFile;
  // With O_APPEND every write lands at the current end of the file, whatever seekFile did before.
  int fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return kNoFile;
  detail::noteOpened(fd, n);
  return fd;
}

void closeFile(FileHandle h) {
  if (h < 0) return;
  // Noted before the close, because the system may hand the same number to another open as soon as
  // it is released.
  detail::noteClosed(h);
  ::close(h);
}

int32_t readFile(FileHandle h, void* out, int32_t n) {
  if (h < 0 || n < 0 || (!out && n > 0)) return -1;
  detail::gateRead(h);
  int32_t total = 0;
  auto* p = static_cast<uint8_t*>(out);
  while (total < n) {
    ssize_t r = ::read(h, p + total, static_cast<size_t>(n - total));
    if (r < 0 && errno == EINTR) continue;
    // An error after some bytes still returns those bytes; -1 means that nothing was read.
    if (r < 0) return total > 0 ? total : -1;
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

int32_t readFileAt(FileHandle h, int64_t offset, void* out, int32_t n) {
  if (h < 0 || n < 0 || offset < 0 || (!out && n > 0)) return -1;
  detail::gateRead(h);
  int32_t total = 0;
  auto* p = static_cast<uint8_t*>(out);
  while (total < n) {
    // pread leaves the file position alone, so these reads do not disturb readFile's sequence.
    ssize_t r = ::pread(h, p + total, static_cast<size_t>(n - total), static_cast<off_t>(offset + total));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return total > 0 ? total : -1;
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

int32_t writeFile(FileHandle h, const void* data, int32_t n) {
  if (h < 0 || n < 0 || (!data && n > 0)) return -1;
  int32_t total = 0;
  const auto* p = static_cast<const uint8_t*>(data);
  while (total < n) {
    ssize_t r = ::write(h, p + total, static_cast<size_t>(n - total));
    if (r < 0 && errno == EINTR) continue;
    // Unlike a read, a write that stops part-way returns -1, though earlier bytes may already be
    // in the file.
    if (r <= 0) return -1;
    total += static_cast<int32_t>(r);
  }
  return total;
}

bool seekFile(FileHandle h, int64_t offset) {
  if (h < 0 || offset < 0) return false;
  return ::lseek(h, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t fileSize(FileHandle h) {
  struct stat st;
  if (h < 0 || ::fstat(h, &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

bool fileIdentity(FileHandle h, FileIdentity& out) {
  struct stat st;
  if (h < 0 || ::fstat(h, &st) != 0) return false;
  // Device and inode together name the file itself, so two paths or handles to one file compare
  // equal.
  out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

bool statPath(const std::string& path, FileStatus& out) {
  out = FileStatus{};
  if (path.empty()) return false;
  std::string n = nativePath(path);
  struct stat st;
  if (n.empty() || ::stat(n.c_str(), &st) != 0) return false;
  out = {true, S_ISDIR(st.st_mode), static_cast<int64_t>(st.st_size)};
  return true;
}

bool pathIdentity(const std::string& path, FileIdentity& out) {
  std::string n = path.empty() ? std::string() : nativePath(path);
  struct stat st;
  if (n.empty() || ::stat(n.c_str(), &st) != 0) return false;
  out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

bool renamePath(const std::string& from, const std::string& to) {
  std::string a = nativePath(from), b = nativePath(to);
  return !a.empty() && !b.empty() && ::rename(a.c_str(), b.c_str()) == 0;
}

bool deletePath(const std::string& path) {
  std::string n = path.empty() ? std::string() : nativePath(path);
  struct stat st;
  if (n.empty() || ::stat(n.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(n.c_str()) == 0;
}

std::vector<std::string> listFiles(const std::string& dir) {
  std::vector<std::string> out;
  std::string n = dir.empty() ? std::string(".") : nativePath(dir);
  if (n.empty()) return out;
  DIR* d = ::opendir(n.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    struct stat st;
    // stat follows links, so a link to a regular file is listed, while folders and dangling links
    // are not.
    if (::stat((n + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  FileHandle h = openRead(path);
  if (h < 0) return false;
  int64_t n = fileSize(h);
  // readFile counts in int32_t, so a larger file is refused rather than cut.
  bool ok = n >= 0 && n <= INT32_MAX;
  if (ok) {
    out.resize(static_cast<size_t>(n));
    int32_t got = n ? readFile(h, out.data(), static_cast<int32_t>(n)) : 0;
    ok = got >= 0;
    // Trims the buffer when the file gave fewer bytes than its size promised.
    if (ok) out.resize(static_cast<size_t>(got));
  }
  closeFile(h);
  return ok;
}

bool writeWholeFile(const std::string& path, const void* data, size_t n) {
  // Checked before createFile, so data that is too large leaves an existing file untouched.
  if (n > INT32_MAX) return false;
  FileHandle h = createFile(path);
  if (h < 0) return false;
  bool ok = writeFile(h, data, static_cast<int32_t>(n)) == static_cast<int32_t>(n);
  closeFile(h);
  return ok;
}

}  // namespace host
