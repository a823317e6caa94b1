// The program-wide pause of sound output and the clock listeners.
#include "platform/sound/VXSound.h"

#include "host/clock.h"
#include "platform/sound/VXWaveSound.h"

namespace {
struct OutputPause {
  bool paused = false;
  uint64_t sinceMs = 0;
};
OutputPause g_pause;

// Built on first use, so a listener added during another file's static initialisation finds a
// constructed list.
VXList<VXFunctor>& listeners() {
  static VXList<VXFunctor> list;
  return list;
}
}  // namespace

void VXSound::pauseAllSounds() {
  if (g_pause.paused) return;
  g_pause.paused = true;
  g_pause.sinceMs = host::nowMs();
  VXWaveSound::pauseDevice();
}

void VXSound::resumeAllSounds() {
  if (!g_pause.paused) return;
  // Cleared before the listeners run, so one that asks outputPaused gets false and a nested
  // resumeAllSounds returns at once.
  g_pause.paused = false;
  uint64_t now = host::nowMs();
  // The comparison guards the unsigned subtraction: a clock that has not advanced gives 0, which
  // notifyClockListeners drops. Paused at 5000 and resumed at 8200, listeners get 3200 before the
  // device restarts.
  notifyClockListeners(now > g_pause.sinceMs ? static_cast<int64_t>(now - g_pause.sinceMs) : 0);
  VXWaveSound::restartDevice();
}

bool VXSound::outputPaused() { return g_pause.paused; }

void VXSound::addClockListener(VXFunctor* listener) {
  // A listener held twice would be told of each gap twice.
  if (listener && !listeners().contains(listener)) listeners().append(listener);
}

void VXSound::removeClockListener(VXFunctor* listener) { listeners().remove(listener); }

void VXSound::notifyClockListeners(int64_t ms) {
  // A gap of 0 or less would move a listener's clock backwards.
  if (ms <= 0) return;
  listeners().forEach([ms](VXFunctor* f) { f->invoke(static_cast<VXWord>(ms)); });
}

void VXSound::pauseAll() { VXWaveSound::pauseAll(); }
void VXSound::resumeAll() { VXWaveSound::resumeAll(); }
void VXSound::stopAll() { VXWaveSound::stopAll(); }
