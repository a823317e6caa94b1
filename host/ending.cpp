// The end request: noted by signal handlers and backends, handed on by the
// backend's pump as one input event.
#include "host/ending.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "host/report.h"

namespace host {
namespace {

// Lock-free, so a signal handler may store them.
std::atomic<uint8_t> g_cause{0};
std::atomic<bool> g_pending{false};
static_assert(std::atomic<uint8_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void onEndSignal(int) { detail::requestEnd(EndCause::Signal); }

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
  struct sigaction sa {};
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void restoreEndSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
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
  reportProblem(std::to_string(g_frames.presented) + " frames presented, the last with " + std::to_string(colours) +
                " colours; ending as QV_QUIT_AFTER_FRAMES asks");
  requestEnd(EndCause::FrameLimit);
}

}  // namespace detail
}  // namespace host
