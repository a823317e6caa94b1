// RKbdInp: a script object without a picture that listens to the key window
// (the stage, set by the game at start-up) and sends "keyPressed" for every
// key press, with the key's name in the read-only property "key".
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/RObject.h"

class VXWindow;

class RKbdInp : public RObject {
 public:
  // Becomes the key window's key handler; without a key window the object is
  // made but receives nothing.
  RKbdInp();
  // Leaves the stack of live listeners; the key window's handler becomes the
  // newest listener still alive, or the handler it had before any listener.
  ~RKbdInp() override;
  RObject* clone() const override { return nullptr; }  // listeners are not copied
  void registerBindings() override;

  int32_t onKey(VXWord unused);     // key := the current message's code; "keyPressed"
  int32_t keyName(VXWord out);      // the getter of "key"
  int32_t key() const { return key_; }
  bool listening() const { return window_ != nullptr; }

  // The name of a key code: "Ctrl-" and the name of code + 0x40 with Ctrl
  // held; an engine code from 0xE800 to 0xE81A by its table name; any other
  // code as the one character of its low byte (none for 0).
  static std::string nameOf(int32_t code, bool ctrl);

  // The class-wide key window. Live listeners move to the new window: the
  // old one gets its earlier handler back.
  static void setKeyWindow(VXWindow* window);
  static VXWindow* keyWindow();
  static int32_t liveListeners();

 private:
  static void installNewest();

  int32_t key_ = 0;
  VXWindow* window_ = nullptr;      // the window listened on, or none
};
