// Messages of the start-up checks.
#include "game/CheckDialogs.h"

#include <cstdio>
#include <cstring>

#include "game/RWorldPort.h"
#include "host/msgbox.h"
#include "platform/files/VXResLibrary.h"

namespace {
// The start-up texts are fetched by id and shown in host boxes. Both box functions go through
// loadTextResource, which fills the string with an error sentence when the resource fails, so a
// box still has something to say. askToContinue also keeps its silencing switch in the world port,
// where a later call reads it back.
constexpr const char* kTitle = "Quorvane";
}

int32_t loadTextResource(int32_t id, std::string& out) {
  char buf[64];
  VXResHandle handle(id, "TEXT");
  const uint8_t* data = nullptr;
  if (handle.status() == VXResHandle::kNotFound) {
    std::snprintf(buf, sizeof buf, "TEXT resource %d not found.", id);
    out = buf;
  } else if (handle.lock(&data) != VXResHandle::kOk || !data) {
    std::snprintf(buf, sizeof buf, "TEXT resource %d not loaded.", id);
    out = buf;
  } else {
    size_t n = static_cast<size_t>(handle.size() > 0 ? handle.size() : 0);
    // A zero byte ends the text early: for the 6 bytes "Quit", 0, "x" the length drops from 6 to
    // 4. Without a zero the resource size counts, and the copy is capped at 1023 either way.
    const void* zero = std::memchr(data, 0, n);
    if (zero) n = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
    out.assign(reinterpret_cast<const char*>(data), n < 1023 ? n : 1023);
    handle.unlock();
  }
  return static_cast<int32_t>(out.size());
}

void showFatalMessage(int32_t id) {
  std::string text;
  loadTextResource(id, text);
  host::messageBox(text, "Error", host::kMbOk | host::kMbIconError);
}

bool askToContinue(int32_t textId, int32_t labelId, const char* switchName) {
  std::string text, label, value;
  loadTextResource(textId, text);
  // The label belongs to the check box, which the third button stands for here.
  loadTextResource(labelId, label);
  RWorldPort::getGlobalValue(switchName, value);
  // An empty value or one without digits also reads as 0, so the warning is then skipped.
  if (propertyInt(value.c_str()) == 0) return true;
  // The pressed index is compared with WarningButton, so this order must match that enum.
  static const std::string buttons[3] = {"Continue", "Quit", "Continue, don't ask again"};
  // Escape and the close box count as Quit; without a box the game goes on.
  int32_t pressed = host::choiceBox(text, kTitle, buttons, 3, kWarningContinue, kWarningQuit);
  if (pressed == kWarningSilence) RWorldPort::setGlobalValue(switchName, "0");
  return pressed != kWarningQuit;
}
