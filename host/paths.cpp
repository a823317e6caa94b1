// Paths, atomic file replacement and new files that must not exist yet.
#include "host/paths.h"

#include "host/ini.h"
#include "host/paths_faults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

std::string currentDirectory() {
  std::vector<char> buf(4096);
  if (!getcwd(buf.data(), buf.size())) return ".";
  return buf.data();
}

static bool makeDirs(const std::string& path) {
  std::string partial;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || (path[i] == '/' && i > 0)) {
      partial = path.substr(0, i);
      if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return isDirectory(path);
}

std::string userDataDirectory() {
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') base = x;
  else if (const char* h = std::getenv("HOME"); h && *h == '/') base = std::string(h) + "/.local/share";
  else return "";
  std::string dir = base + "/quorvane";
  return makeDirs(dir) ? dir : "";
}

bool isWritableFile(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), W_OK) == 0;
}

namespace writesteps {

namespace {
Hook& hook() {
  static Hook h;
  return h;
}
}  // namespace

void setHook(Hook h) { hook() = std::move(h); }

}  // namespace writesteps

namespace {

using writesteps::Step;

// The test hook's fault for a step; sets errno when the step is to fail.
writesteps::Fault faultAt(Step step, size_t written = 0) {
  writesteps::Fault f;
  if (writesteps::hook()) f = writesteps::hook()(step, written);
  if (f.error) errno = f.error;
  return f;
}

// The part of a path up to and including its last "/" ("" when none).
std::string folderPrefix(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderOf(const std::string& path) {
  std::string prefix = folderPrefix(path);
  return prefix.empty() ? "." : prefix;
}

// Makes the folder's entries durable; false with errno when that fails. A
// file system that cannot sync folders (EINVAL) counts as done.
bool syncFolder(const std::string& path) {
  if (faultAt(Step::SyncFolder).error) return false;
  int dfd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  bool synced = fsync(dfd) == 0 || errno == EINVAL;
  int saved = errno;
  close(dfd);
  errno = saved;
  return synced;
}

// The file a path names once the symbolic links of its last component are
// followed (the path itself when it is no link, even a missing one). Empty
// when the links go round or cannot be read.
std::string followLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[4096];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return "";
    std::string next(target, static_cast<size_t>(n));
    path = next[0] == '/' ? next : folderPrefix(path) + next;
  }
  return "";
}

// followLinks for a file about to be replaced; false, with the reason in
// error, when the links cannot be followed.
bool replacementTarget(const std::string& path, std::string& target, std::string& error) {
  target = followLinks(path);
  if (!target.empty()) return true;
  error = "cannot follow the symbolic link " + path;
  return false;
}

FileStamp stampOf(const struct stat& st) {
  FileStamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.modifiedSeconds = st.st_mtim.tv_sec;
  s.modifiedNanoseconds = st.st_mtim.tv_nsec;
  return s;
}

// Writes the bytes, syncs and closes fd (also on failure); false with the
// reason in error. The stamp of the written file goes to *stamp when asked.
bool writeSyncClose(int fd, const void* data, size_t size, std::string& error, FileStamp* stamp = nullptr) {
  auto fail = [&](const char* what) {
    error = std::string(what) + ": " + std::strerror(errno);
    close(fd);
    return false;
  };
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    writesteps::Fault f = faultAt(Step::Write, size - left);
    ssize_t n = f.error ? -1 : f.limit == 0 ? 0 : write(fd, p, std::min(left, f.limit));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // a write that takes nothing will not take more
    if (n <= 0) return fail("cannot write the file");
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (faultAt(Step::Sync).error || fsync(fd) != 0) return fail("cannot sync the file");
  struct stat st {};
  if (stamp) {
    if (fstat(fd, &st) != 0) return fail("cannot read the file's status");
    *stamp = stampOf(st);
  }
  int injected = faultAt(Step::Close).error;
  if (close(fd) != 0 || injected) {
    error = std::string("cannot close the file: ") + std::strerror(injected ? injected : errno);
    return false;
  }
  return true;
}

constexpr char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporaryRandom = 6;  // the X of the mkstemp pattern

// Writes the bytes into a new temporary file beside target (created
// exclusively, never through a link) with the given permissions, synced and
// closed; its name goes to tmp. Nothing is left on failure.
bool writeTemporary(const std::string& target, const void* data, size_t size, mode_t mode, std::string& tmp,
                    FileStamp* stamp, std::string& error) {
  std::string tmpl = target + kTemporaryInfix + std::string(kTemporaryRandom, 'X');
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = faultAt(Step::CreateTemporary).error ? -1 : mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  fchmod(fd, mode);
  if (!writeSyncClose(fd, data, size, error, stamp)) {
    error = "temporary file: " + error;
    unlink(name.data());
    return false;
  }
  tmp = name.data();
  return true;
}

// Renames tmp over target, or removes tmp on failure. The folder is synced
// by the caller, which decides what a failed folder sync means.
bool renameInto(const std::string& tmp, const std::string& target, std::string& error) {
  if (faultAt(Step::Rename).error || rename(tmp.c_str(), target.c_str()) != 0) {
    error = std::string("cannot replace the file: ") + std::strerror(errno);
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool isTemporaryOf(const std::string& name, const std::string& base) {
  std::string head = base + kTemporaryInfix;
  if (name.size() != head.size() + kTemporaryRandom || name.compare(0, head.size(), head) != 0) return false;
  for (size_t i = head.size(); i < name.size(); ++i) {
    char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string& error,
                         bool* replaced) {
  if (replaced) *replaced = false;
  std::string target;
  if (!replacementTarget(path, target, error)) return false;
  struct stat old {};
  bool exists = stat(target.c_str(), &old) == 0;
  // A rename would replace even a file we may not write; such a file stays.
  if (exists && (access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
    error = "the file is read-only";
    return false;
  }
  // Keep the permissions of the file being replaced.
  std::string tmp;
  if (!writeTemporary(target, data, size, exists ? (old.st_mode & 07777) : 0644, tmp, nullptr, error) ||
      !renameInto(tmp, target, error))
    return false;
  if (replaced) *replaced = true;
  if (!syncFolder(target)) {
    error = std::string("the new file is in place, but its folder cannot be synced: ") + std::strerror(errno);
    return false;
  }
  return true;
}
bool replaceFileIfUnchanged(const std::string& path, const void* data, size_t size, const FileStamp& expected,
                            FileStamp& written, bool& changed, std::string& error) {
  changed = false;
  const FileStamp want = expected;   // written may be the same object
  std::string target;
  if (!replacementTarget(path, target, error)) return false;
  struct stat old {};
  auto stillTheSame = [&] {
    if (stat(target.c_str(), &old) == 0 && stampOf(old) == want) return true;
    changed = true;
    error = "the file was changed by another program since it was read";
    return false;
  };
  std::string tmp;
  if (!stillTheSame() || !writeTemporary(target, data, size, old.st_mode & 07777, tmp, &written, error)) return false;
  if (!stillTheSame()) {
    unlink(tmp.c_str());
    return false;
  }
  if (!renameInto(tmp, target, error)) return false;
  syncFolder(target);
  return true;
}

bool createFileAtomically(const std::string& path, const void* data, size_t size, FileStamp& written, bool& taken,
                          std::string& error) {
  taken = false;
  std::string tmp;
  if (!writeTemporary(path, data, size, 0644, tmp, &written, error)) return false;
  int rc = renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without that kind of rename: a hard link never replaces either.
    rc = link(tmp.c_str(), path.c_str());
    if (rc == 0) unlink(tmp.c_str());
  }
  if (rc != 0) {
    taken = errno == EEXIST;
    error = "cannot create " + path + ": " + std::strerror(errno);
    unlink(tmp.c_str());
    return false;
  }
  syncFolder(path);
  return true;
}

ReadResult readStampedFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, FileStamp& stamp,
                           std::string& error) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = std::strerror(errno);
    return ReadResult::Failed;
  }
  auto fail = [&](const std::string& why) {
    error = why;
    close(fd);
    out.clear();
    return ReadResult::Failed;
  };
  struct stat st {};
  if (fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  uint8_t chunk[16384];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > limit) return fail("larger than " + std::to_string(limit) + " bytes");
    out.insert(out.end(), chunk, chunk + n);
  }
  // The stamp after the reads: a write that raced them changes it.
  if (fstat(fd, &st) != 0) return fail(std::strerror(errno));
  stamp = stampOf(st);
  close(fd);
  return ReadResult::Read;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string entryIgnoringCase(const std::string& dir, const std::string& name) {
  struct stat st {};
  if (name.empty() || name.find('/') != std::string::npos) return "";
  if (lstat((dir + "/" + name).c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return "";
  std::vector<std::string> matches;
  while (dirent* e = readdir(d))
    if (sameTextIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
  closedir(d);
  return matches.empty() ? "" : *std::min_element(matches.begin(), matches.end());
}

bool deleteFile(const std::string& path, std::string& error) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = "cannot delete " + path + ": " + std::strerror(errno);
  return false;
}

bool writeNewFile(const std::string& path, const void* data, size_t size, bool& taken, std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!writeSyncClose(fd, data, size, error)) {
    unlink(path.c_str());
    return false;
  }
  syncFolder(path);  // a copy that might not survive a crash is still a copy
  return true;
}

std::vector<std::string> removeLeftoverTemporaries(const std::string& path) {
  std::vector<std::string> removed, places{path};
  std::string target = followLinks(path);
  if (!target.empty() && target != path) places.push_back(target);
  for (const std::string& place : places) {
    std::string prefix = folderPrefix(place), base = place.substr(prefix.size());
    DIR* d = opendir(folderOf(place).c_str());
    if (!d) continue;
    while (dirent* e = readdir(d)) {
      std::string full = prefix + e->d_name;
      struct stat st {};
      if (isTemporaryOf(e->d_name, base) && lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          unlink(full.c_str()) == 0)
        removed.push_back(full);
    }
    closedir(d);
  }
  return removed;
}

}  // namespace host
