// System sounds over the host's system-sound player.
#include "platform/files/VXSystemSound.h"

#include <cstring>

#include "host/syssound.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXResLibrary.h"

namespace {

// The aliases and the program's own sounds they play (resources/manifest.txt).
struct Alias {
  const char* name;
  int32_t id;
};
constexpr Alias kAliases[] = {
    {"SystemDefault", 100}, {"SystemAsterisk", 101}, {"SystemExclamation", 102}, {"SystemHand", 103},
    {"SystemQuestion", 104}, {"SystemStart", 105},   {"SystemExit", 106},
};

// The handle of the sound that was started last, kept locked while it is held. It is set only once
// the host has accepted the data, so a non-null value still has one unlock and one delete owed to
// it.
VXResHandle* g_held = nullptr;

void installHooks() {
  static bool installed = false;
  // The hook is set on the first call only; playWaveResource calls this before it can hold
  // anything, so a held resource has a stop hook to release it.
  if (installed) return;
  installed = true;
  vxSetModuleHooks(VXModuleId::SystemServices, nullptr, &stopSystemSound);
}

}  // namespace

void beep() { host::beep(); }

int32_t systemSoundId(const char* name) {
  if (!name) return 0;
  for (const Alias& a : kAliases)
    if (std::strcmp(a.name, name) == 0) return a.id;
  return 0;
}

bool playSystemSound(const char* name, bool async) {
  // Stopping comes before the name is looked up, so a null or unknown name still silences the
  // current sound.
  stopSystemSound();
  int32_t id = systemSoundId(name);
  if (!id) return true;  // names outside the fixed set (file paths) are never played
  return playWaveResource(id, nullptr, async);
}

bool playWaveResource(int32_t id, VXResLibrary* library, bool async) {
  installHooks();
  stopSystemSound();
  auto* h = new VXResHandle(id, "WAVE", library);
  const uint8_t* data = nullptr;
  // The chain ends at the first failure, so the host is handed only locked, non-empty data.
  bool ok = h->status() == VXResHandle::kOk && h->lock(&data) == VXResHandle::kOk && data && h->size() > 0 &&
            host::playSystemSound(data, static_cast<size_t>(h->size()), async);
  if (!ok) {
    // The pointer stays null when the status check fails, and then there is no lock to undo.
    if (data) h->unlock();
    delete h;
    return true;
  }
  g_held = h;
  return false;
}

void stopSystemSound() {
  // The player is stopped first because it may still be reading the locked bytes.
  host::stopSystemSound();
  if (VXResHandle* h = g_held) {
    g_held = nullptr;
    h->unlock();
    delete h;
  }
}

bool isSystemSoundHeld() { return g_held != nullptr; }

void vxInstallSystemServicesModule() { installHooks(); }
