// Any bytes sent to the single-instance socket: only a request that begins
// with "raise" counts, and a caller that sends anything (or nothing) never
// holds the taker up or breaks the socket for the next one.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/instance.h"
#include "scratch_dir.h"

namespace {

constexpr const char* kKey = "fuzz raise";

std::string setUp() {
  const std::string dir = fuzzScratchDir("qv_fuzz_raise_");
  if (dir.empty()) return {};
  host::setRuntimeDirForTesting(dir);
  if (!host::acquireInstance(kKey)) return {};
  std::atexit(host::releaseInstance);  // before the directory goes
  return dir + "/fuzz_raise.sock";
}

bool send(const std::string& path, const uint8_t* data, size_t size) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  for (size_t done = 0; ok && done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = setUp();
  if (path.empty() || size > 8192) return 0;
  if (!send(path, data, size)) std::abort();  // the socket must still take callers
  const bool expected = size >= 5 && std::memcmp(data, "raise", 5) == 0;
  if (host::takeRaiseRequest() != expected) std::abort();
  if (host::takeRaiseRequest()) std::abort();  // each request counts once
  return 0;
}
