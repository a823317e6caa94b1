// Appending to a file through POSIX calls.
#include "host/append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {

// Works on a copy of the path to swap the slashes, then calls write until every byte is stored. A
// length of 0 still creates the file.
bool appendToFile(const std::string& path, const void* data, size_t n) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  bool ok = true;
  while (n > 0) {
    ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    // Bytes stored before a failure stay in the file.
    if (w <= 0) {
      ok = false;
      break;
    }
    bytes += w;
    n -= static_cast<size_t>(w);
  }
  ::close(fd);
  return ok;
}

}  // namespace host
