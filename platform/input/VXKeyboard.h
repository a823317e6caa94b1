// Keyboard input for the engine: the 27 special keys as engine key codes
// from 0xE800, the list of held keys (a release carries the code of its
// press), delivery of key presses to the active engine window, and the key
// state by engine code or character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/VXList.h"

class VXWindow;

enum VXKeyCode : uint32_t {
  kVXKeyBackspace = 0xE800, kVXKeyTab, kVXKeyEnter, kVXKeyPause, kVXKeyEscape, kVXKeyPageUp, kVXKeyPageDown,
  kVXKeyEnd, kVXKeyHome, kVXKeyLeft, kVXKeyUp, kVXKeyRight, kVXKeyDown, kVXKeyInsert, kVXKeyDelete,
  kVXKeyF1, kVXKeyF12 = kVXKeyF1 + 11,
};

// The 27 codes with the virtual key of each, ending with a zero entry.
struct VXKeyTableEntry {
  uint32_t code;
  uint32_t virtualKey;
};
extern const VXKeyTableEntry kVXKeyTable[28];

// The engine code of a special key that arrives as a virtual key (Pause, Page
// Up to Down, Insert, Delete, F1 to F12), else 0.
uint32_t vxEngineCodeForVirtualKey(uint32_t vk);
// Characters 8, 9, 13 and 27 become their engine codes; others stay.
uint32_t vxEngineCodeForCharacter(uintptr_t ch);

// A held key: the character or engine code delivered for the press, and the
// scan code bits of the key message (second parameter AND 0xFF0000).
struct VXHeldKey {
  uintptr_t code;
  uint32_t scan;
};
const VXList<VXHeldKey>& vxHeldKeys();
void vxClearHeldKeys();

// Delivers the current message as a key press to the window (when it is
// activated); untranslated characters 8, 9, 13 and 27 become engine codes.
void dispatchKey(VXWindow* window, bool translated);
// The matching release for the current key-up message: its code comes from
// the held key with the same scan code; false when none was held.
bool vxDeliverKeyRelease(VXWindow* window);

// Whether a key is down now, by engine code or by character (the character's
// key with the Shift and Control state the character needs).
bool keyStateByCode(uintptr_t code);
