// The end request: noted by signal handlers and backends, handed on by the
// backend's pump as one input event.
#include "host/ending.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

#include "host/report.h"

namespace host {
namespace {

// Lock-free, so a signal handler may store them.
std::atomic<uint8_t> g_cause{0};
std::atomic<bool> g_pending{false};
static_assert(std::atomic<uint8_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Shared with forked children: the box child's id, and whether the parent
// was asked to end (a signal that comes between the fork and the child's
// note is seen by the child itself).
struct BoxChild {
  std::atomic<pid_t> pid{0};
  std::atomic<bool> ending{false};
};
static_assert(std::atomic<pid_t>::is_always_lock_free);
BoxChild* g_box = nullptr;
std::atomic<bool> g_inBox{false};

const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onEndSignal(int) {
  int saved = errno;
  detail::requestEnd(EndCause::Signal);
  if (g_box) {
    g_box->ending.store(true);
    if (pid_t child = g_box->pid.load(); child > 0) kill(child, SIGTERM);
  }
  errno = saved;
}

// In every forked child: only a box child notes itself; it dies of the
// signals by default, and at once when the parent is already ending.
void afterForkInChild() {
  if (!g_box || !g_inBox.load()) return;
  for (int sig : kEndSignals) signal(sig, SIG_DFL);
  g_box->pid.store(getpid());
  if (g_box->ending.load()) _exit(1);
}

struct FrameLimit {
  bool read = false;
  unsigned long limit = 0;  // 0: none
  unsigned long presented = 0;
};
FrameLimit g_frames;

}  // namespace

EndCause endRequested() { return static_cast<EndCause>(g_cause.load()); }

namespace detail {

void installEndSignals() {
  if (!g_box) {
    void* page = mmap(nullptr, sizeof(BoxChild), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) {
      g_box = new (page) BoxChild;
      pthread_atfork(nullptr, nullptr, afterForkInChild);
    }
  }
  struct sigaction sa {};
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : kEndSignals) sigaction(sig, &sa, nullptr);
}

void restoreEndSignals() {
  for (int sig : kEndSignals) signal(sig, SIG_DFL);
}

void beginForkedBox() {
  if (!g_box) return;
  g_box->pid.store(0);
  g_box->ending.store(endRequested() != EndCause::None);
  g_inBox.store(true);
}

void endForkedBox() {
  g_inBox.store(false);
  if (g_box) g_box->pid.store(0);
}

// The first cause is the one reported.
void noteEnd(EndCause cause) {
  uint8_t none = 0;
  g_cause.compare_exchange_strong(none, static_cast<uint8_t>(cause));
}

void requestEnd(EndCause cause) {
  noteEnd(cause);
  g_pending.store(true);
}

EndCause takePendingEnd() { return g_pending.exchange(false) ? endRequested() : EndCause::None; }

void resetEnd() {
  g_cause.store(0);
  g_pending.store(false);
  g_frames = FrameLimit{};
}

bool frameLimitSet() {
  FrameLimit& f = g_frames;
  if (!f.read) {
    f.read = true;
    const char* v = std::getenv("QV_QUIT_AFTER_FRAMES");
    char* end = nullptr;
    unsigned long n = v && *v ? std::strtoul(v, &end, 10) : 0;
    if (end && *end == '\0') f.limit = n;
  }
  return f.limit != 0 && f.presented < f.limit;
}

void framePresented(int colours) {
  if (!frameLimitSet() || ++g_frames.presented != g_frames.limit) return;
  reportProblem("presented frame " + std::to_string(g_frames.presented) + " (" + std::to_string(colours) +
                " colours); ending as QV_QUIT_AFTER_FRAMES asks");
  requestEnd(EndCause::FrameLimit);
}

}  // namespace detail
}  // namespace host
