// Single instance: flock on a lock file and a Unix socket for raise requests,
// both in a per-user directory of mode 0700.
#include "host/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cctype>
#include <cstring>

namespace host {
namespace {

constexpr int kRaiseWaitMs = 100;    // how long a connected copy may take to send its request
constexpr int kRaiseAnswerMs = 1000;  // how long the running copy may take to answer it

std::string g_dirOverride;
int g_lockFd = -1;
int g_listenFd = -1;
std::string g_socketPath;

std::string runtimeDir() {
  if (!g_dirOverride.empty()) return g_dirOverride;
  std::string dir;
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x) dir = std::string(x) + "/quorvane";
  else dir = "/tmp/quorvane-" + std::to_string(getuid());
  return dir;
}

// The key holds blanks and a colon; keep file names plain.
std::string fileStem(const std::string& key) {
  std::string s;
  for (char c : key) s.push_back((std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_');
  return s;
}

bool fillAddress(sockaddr_un& a, const std::string& path) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// True when the running copy took the request: it answers when it reads it.
bool askFirstCopyToRaise(const std::string& path) {
  sockaddr_un a;
  if (!fillAddress(a, path)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  const char msg[] = "raise\n";
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && send(fd, msg, sizeof msg - 1, MSG_NOSIGNAL) > 0) {
    pollfd ready{fd, POLLIN, 0};
    char buf[8];
    answered = poll(&ready, 1, kRaiseAnswerMs) > 0 && read(fd, buf, sizeof buf) >= 6 && std::memcmp(buf, "raised", 6) == 0;
  }
  close(fd);
  return answered;
}

}  // namespace

void setRuntimeDirForTesting(const std::string& dir) { g_dirOverride = dir; }

void forgetInstanceForTesting() {
  if (g_listenFd >= 0) close(g_listenFd);
  if (g_lockFd >= 0) close(g_lockFd);
  g_listenFd = g_lockFd = -1;
}

bool acquireInstance(const std::string& key, bool* raised) {
  releaseInstance();
  if (raised) *raised = false;
  std::string dir = runtimeDir();
  mkdir(dir.c_str(), 0700);
  struct stat st {};
  // Refuse a directory that others could write into.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077) != 0)
    return true;  // cannot check: run anyway, as a lone copy
  std::string stem = dir + "/" + fileStem(key);
  g_socketPath = stem + ".sock";
  g_lockFd = open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (g_lockFd < 0) return true;
  if (flock(g_lockFd, LOCK_EX | LOCK_NB) != 0) {
    close(g_lockFd);
    g_lockFd = -1;
    bool answered = askFirstCopyToRaise(g_socketPath);
    if (raised) *raised = answered;
    return false;
  }
  unlink(g_socketPath.c_str());
  sockaddr_un a;
  if (fillAddress(a, g_socketPath)) {
    g_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (g_listenFd >= 0 && (bind(g_listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(g_listenFd, 4) != 0)) {
      close(g_listenFd);
      g_listenFd = -1;
    }
  }
  return true;
}

void releaseInstance() {
  if (g_listenFd >= 0) {
    close(g_listenFd);
    g_listenFd = -1;
    unlink(g_socketPath.c_str());
  }
  if (g_lockFd >= 0) {
    close(g_lockFd);
    g_lockFd = -1;
  }
}

bool takeRaiseRequest() {
  if (g_listenFd < 0) return false;
  // Asked on every pass of the loop: a look at the socket is all it costs
  // while nobody is connecting.
  pollfd waiting{g_listenFd, POLLIN, 0};
  if (poll(&waiting, 1, 0) <= 0) return false;
  bool any = false;
  for (;;) {
    int c = accept4(g_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) break;
    // The asking copy writes as soon as it is connected; a caller that stays
    // silent must not hold up the main loop.
    pollfd ready{c, POLLIN, 0};
    char buf[16];
    ssize_t n = poll(&ready, 1, kRaiseWaitMs) > 0 ? read(c, buf, sizeof buf) : -1;
    if (n >= 5 && std::memcmp(buf, "raise", 5) == 0) {
      any = true;
      const char answer[] = "raised\n";
      (void)!send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);  // the asker may be gone
    }
    close(c);
  }
  return any;
}

}  // namespace host
