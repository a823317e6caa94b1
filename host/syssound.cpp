// System sounds: picks the headless recorder or the SDL player.
#include "host/syssound.h"

#include "host/host.h"
#include "host/detail/sdl_services.h"
#include "host/detail/syssound_internal.h"

namespace host {

// Sends each sound call to the headless functions or to the sdlServices table, whose entries are
// tested first, so an unset one gives silence, or false from playSystemSound.
void beep() {
  if (backendKind() == BackendKind::Headless) detail::headlessBeep();
  else if (detail::sdlServices().beep) detail::sdlServices().beep();
}

bool playSystemSound(const uint8_t* data, size_t n, bool async) {
  // Stopping comes before the argument check, so a null or empty sound still ends the current one.
  stopSystemSound();
  if (!data || n == 0) return false;
  if (backendKind() == BackendKind::Headless) return detail::headlessPlay(data, n, async);
  return detail::sdlServices().playSound && detail::sdlServices().playSound(data, n, async);
}

void stopSystemSound() {
  if (backendKind() == BackendKind::Headless) detail::headlessStop();
  else if (detail::sdlServices().stopSound) detail::sdlServices().stopSound();
}

}  // namespace host
