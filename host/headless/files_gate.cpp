// The read gate: holds reads of one named file until a test releases them.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "host/headless/files_gate.h"
#include "host/detail/files_internal.h"

namespace {

// Lets a test stall reads of one file name and count reads of another. Opens and closes keep a map
// from handle to folded name; gateRead() looks the handle up there, counts it if watched and
// blocks while its name is held. One mutex guards the map, names and counters, and release() wakes
// the blocked readers through the condition variable.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  std::map<host::FileHandle, std::string> names;  // last path component, upper case
  std::string held, watched;
  int waiting = 0, total = 0, watchedCount = 0;
};

Gate& gate() {
  static Gate g;
  return g;
}

std::atomic<bool> g_active{false};

// Splits at "/" only and raises ASCII letters only, so "data/Intro.avi" becomes "INTRO.AVI".
std::string folded(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return n;
}

}  // namespace

namespace host::detail {

// Names are always kept, so a file opened before a hold is held too.
void noteOpened(FileHandle h, const std::string& nativePath) {
  std::lock_guard<std::mutex> l(gate().m);
  gate().names[h] = folded(nativePath);
}

void noteClosed(FileHandle h) {
  std::lock_guard<std::mutex> l(gate().m);
  gate().names.erase(h);
}

void gateRead(FileHandle h) {
  // Until the first hold() or watch(), reads pass without taking the mutex. release() leaves the
  // flag set.
  if (!g_active.load()) return;
  Gate& g = gate();
  std::unique_lock<std::mutex> l(g.m);
  auto it = g.names.find(h);
  if (it == g.names.end()) return;
  // Counted before the hold test, so a read that is both watched and held shows up while it still
  // waits.
  if (!g.watched.empty() && it->second == g.watched) ++g.watchedCount;
  if (g.held.empty() || it->second != g.held) return;
  ++g.waiting;
  ++g.total;
  // Waiting gives up the mutex, so the test can still call waitingReads() and release().
  g.cv.wait(l, [&] { return g.held.empty() || it->second != g.held; });
  --g.waiting;
}

}  // namespace host::detail

namespace host::filegate {

void hold(const std::string& name) {
  Gate& g = gate();
  std::lock_guard<std::mutex> l(g.m);
  g.held = folded(name);
  g.total = 0;
  g_active.store(true);
}

void release() {
  Gate& g = gate();
  {
    std::lock_guard<std::mutex> l(g.m);
    g.held.clear();
  }
  g.cv.notify_all();
}

int waitingReads() {
  std::lock_guard<std::mutex> l(gate().m);
  return gate().waiting;
}

void watch(const std::string& name) {
  std::lock_guard<std::mutex> l(gate().m);
  gate().watched = name.empty() ? std::string() : folded(name);
  gate().watchedCount = 0;
  g_active.store(true);
}

int watchedReads() {
  std::lock_guard<std::mutex> l(gate().m);
  return gate().watchedCount;
}

int heldReadsTotal() {
  std::lock_guard<std::mutex> l(gate().m);
  return gate().total;
}

}  // namespace host::filegate
