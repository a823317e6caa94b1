// The retired list and the one idle task that empties it.
#include "game/actions/Retire.h"

#include <vector>

#include "platform/core/VXApp.h"

namespace {

int32_t reap(VXWord);

struct Retired {
  std::vector<std::function<void()>> pending;
  VXIdleTask reaper{nullptr, 0};
  Retired() {
    VXStaticFunctor f(reap);
    reaper.setFunctor(&f);
  }
};

Retired& retired() {
  static Retired r;
  return r;
}

int32_t reap(VXWord) {
  freeRetired();
  return 0;
}

}  // namespace

void retireLater(std::function<void()> release) {
  // An empty function would throw when called.
  if (!release) return;
  Retired& r = retired();
  r.pending.push_back(std::move(release));
  if (gApp && !gApp->idleList().contains(&r.reaper)) gApp->addIdleTask(&r.reaper);
}

void freeRetired() {
  Retired& r = retired();
  // Taken off first, so a release that retires something can put the task back on the list.
  if (gApp) gApp->removeIdleTask(&r.reaper);
  // Freeing one may retire another.
  while (!r.pending.empty()) {
    // The batch is swapped out because a release may push to pending, which could move the vector
    // under the loop; the outer loop then takes the newcomers.
    std::vector<std::function<void()>> now;
    now.swap(r.pending);
    for (auto& release : now) release();
  }
}

int32_t retiredCount() { return static_cast<int32_t>(retired().pending.size()); }
