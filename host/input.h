// Raw input from a backend (or a test) and the one translator that turns it
// into messages: characters in CP-1252, synthesized control characters,
// Alt keys, double clicks, mouse routing to the window under the cursor, and
// a leave message to the frame when the pointer leaves the window or moves
// onto the black bars beside the scaled picture (outside the frame).
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct InputEvent {
  enum class Kind : uint8_t {
    KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, MouseLeave, FocusGained, FocusLost,
    CloseRequest, QuitRequest, Minimized, Restored, Exposed, RaiseRequest,
  };
  InputEvent() = default;
  explicit InputEvent(Kind k) : kind(k) {}
  Kind kind = Kind::MouseMove;
  uint32_t vk = 0;        // keys: virtual key code (host/messages.h)
  uint32_t scan = 0;      // keys: scan code (0-255)
  bool repeat = false;    // keys: auto-repeat
  uint32_t mods = 0;      // kMod* bits at the time of the event
  std::string text;       // Text: UTF-8
  int32_t x = 0, y = 0;   // mouse: frame client coordinates (stage pixels)
  int button = 0;         // mouse: 0 left, 1 right, 2 middle
};

void feedInput(const InputEvent& e);

// UTF-8 to CP-1252; characters CP-1252 cannot hold are dropped.
std::string utf8ToCp1252(const std::string& utf8);

}  // namespace host
