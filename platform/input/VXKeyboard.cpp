// Engine key codes, the held-key list, key delivery and the key state.
#include "platform/input/VXKeyboard.h"

#include "host/windows.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXWindow.h"

// Translates between virtual keys, characters and engine codes, and pairs each key release with
// its press. dispatchKey takes the current message, writes the final code back, records it under
// the scan code and calls the window; vxDeliverKeyRelease finds that record again and drops it.
// Both expect the key message to have been made current beforehand. keyStateByCode uses neither
// message nor list but asks the host for the live state. The order of the table matters, because
// one search starts at index 3, and its zero entry ends the searches.
const VXKeyTableEntry kVXKeyTable[28] = {
    {kVXKeyBackspace, host::kVkBack}, {kVXKeyTab, host::kVkTab},         {kVXKeyEnter, host::kVkReturn},
    {kVXKeyPause, host::kVkPause},    {kVXKeyEscape, host::kVkEscape},   {kVXKeyPageUp, host::kVkPrior},
    {kVXKeyPageDown, host::kVkNext},  {kVXKeyEnd, host::kVkEnd},         {kVXKeyHome, host::kVkHome},
    {kVXKeyLeft, host::kVkLeft},      {kVXKeyUp, host::kVkUp},           {kVXKeyRight, host::kVkRight},
    {kVXKeyDown, host::kVkDown},      {kVXKeyInsert, host::kVkInsert},   {kVXKeyDelete, host::kVkDelete},
    {kVXKeyF1, 0x70},                 {kVXKeyF1 + 1, 0x71},              {kVXKeyF1 + 2, 0x72},
    {kVXKeyF1 + 3, 0x73},             {kVXKeyF1 + 4, 0x74},              {kVXKeyF1 + 5, 0x75},
    {kVXKeyF1 + 6, 0x76},             {kVXKeyF1 + 7, 0x77},              {kVXKeyF1 + 8, 0x78},
    {kVXKeyF1 + 9, 0x79},             {kVXKeyF1 + 10, 0x7A},             {kVXKeyF12, 0x7B},
    {0, 0},
};

namespace {

constexpr uint32_t kScanBits = 0xFF0000;
// The flags lie above the low byte, so they combine with a virtual key. No such combination
// reaches 0xFFFF.
constexpr uint32_t kNeedsShift = 0x100, kNeedsCtrl = 0x200, kNoKey = 0xFFFF;

// The list lives for the program; its records are freed at exit.
struct HeldKeys {
  VXList<VXHeldKey> list;
  ~HeldKeys() { list.clear(1); }
};
// Made on first use, so the list is ready whatever order static initialisation takes.
VXList<VXHeldKey>& held() {
  static HeldKeys h;
  return h.list;
}

// Searches by scan code because the character can change during a press: with Shift+A held and
// Shift let go first, the record still says 'A'.
VXHeldKey* findHeld(uint32_t scan) {
  for (VXListNode<VXHeldKey>* n = held().firstNode(); n; n = n->next)
    if (n->item->scan == scan) return n->item;
  return nullptr;
}

uint32_t scanOf(const VXMessage& m) { return static_cast<uint32_t>(m.lparam) & kScanBits; }

// The key and modifiers that make a character on the keyboard layout the
// engine assumes (US): virtual key in the low byte, Shift 0x100, Control 0x200.
uint32_t keyForCharacter(uintptr_t ch) {
  static const char shiftedDigits[] = ")!@#$%^&*(";
  struct Oem {
    char plain, shifted;
    uint32_t vk;
  };
  static const Oem oems[] = {{';', ':', host::kVkOem1},     {'=', '+', host::kVkOemPlus},  {',', '<', host::kVkOemComma},
                             {'-', '_', host::kVkOemMinus}, {'.', '>', host::kVkOemPeriod}, {'/', '?', host::kVkOem2},
                             {'`', '~', host::kVkOem3},     {'[', '{', host::kVkOem4},     {'\\', '|', host::kVkOem5},
                             {']', '}', host::kVkOem6},     {'\'', '"', host::kVkOem7}};
  switch (ch) {
    case 8: return host::kVkBack;
    case 9: return host::kVkTab;
    case 13: return host::kVkReturn;
    case 27: return host::kVkEscape;
    case ' ': return host::kVkSpace;
    default: break;
  }
  if (ch >= 'a' && ch <= 'z') return host::kVkA + static_cast<uint32_t>(ch - 'a');
  if (ch >= 'A' && ch <= 'Z') return kNeedsShift | (host::kVkA + static_cast<uint32_t>(ch - 'A'));
  if (ch >= '0' && ch <= '9') return host::kVk0 + static_cast<uint32_t>(ch - '0');
  // Control characters number the letters from 1, so 3 becomes Control with C.
  if (ch >= 1 && ch <= 26) return kNeedsCtrl | (host::kVkA + static_cast<uint32_t>(ch - 1));
  // The index is the digit whose key makes the sign: '!' is at 1, hence Shift+1.
  for (int d = 0; d < 10; ++d)
    if (static_cast<uintptr_t>(static_cast<unsigned char>(shiftedDigits[d])) == ch) return kNeedsShift | (host::kVk0 + d);
  for (const Oem& o : oems) {
    if (static_cast<uintptr_t>(static_cast<unsigned char>(o.plain)) == ch) return o.vk;
    if (static_cast<uintptr_t>(static_cast<unsigned char>(o.shifted)) == ch) return kNeedsShift | o.vk;
  }
  return kNoKey;
}

}  // namespace

// Starting at index 3 passes over Backspace, Tab and Enter; Escape lies beyond that point and
// needs its own test.
uint32_t vxEngineCodeForVirtualKey(uint32_t vk) {
  // Backspace, Tab, Enter and Escape arrive as characters, not here.
  for (int i = 3; kVXKeyTable[i].code; ++i)
    if (kVXKeyTable[i].virtualKey == vk && vk != host::kVkEscape) return kVXKeyTable[i].code;
  return 0;
}

uint32_t vxEngineCodeForCharacter(uintptr_t ch) {
  switch (ch) {
    case 8: return kVXKeyBackspace;
    case 9: return kVXKeyTab;
    case 13: return kVXKeyEnter;
    case 27: return kVXKeyEscape;
    default: return static_cast<uint32_t>(ch);
  }
}

const VXList<VXHeldKey>& vxHeldKeys() { return held(); }
// Drops the records without calling onKeyUp, so a release that still arrives finds no match and is
// not delivered.
void vxClearHeldKeys() { held().clear(1); }

void dispatchKey(VXWindow* window, bool translated) {
  VXMessage m;
  currentMessage(m);
  if (!translated) m.wparam = vxEngineCodeForCharacter(m.wparam);
  // The translated code is stored even if the window turns out to be missing or inactive, but then
  // no record is kept.
  setCurrentMessage(m);
  if (!window || !window->isActivated()) return;
  // A repeated press of a held key adds no record.
  uint32_t scan = scanOf(m);
  // The record keeps the code of the first press; onKey is still called for every repeat.
  if (!findHeld(scan)) held().append(new VXHeldKey{m.wparam, scan});
  window->onKey();
}

bool vxDeliverKeyRelease(VXWindow* window) {
  VXMessage m;
  currentMessage(m);
  VXHeldKey* k = findHeld(scanOf(m));
  // A press that was never delivered has no record, so its release is not delivered either.
  if (!k) return false;
  m.wparam = k->code;
  setCurrentMessage(m);
  // The key leaves the list before onKeyUp runs, so a handler that looks at the held keys no
  // longer finds it. Its code lives on in the current message.
  held().remove(k);
  delete k;
  if (window) window->onKeyUp();
  return true;
}

bool keyStateByCode(uintptr_t code) {
  // Keys in the table are tested without regard to Shift and Control.
  for (int i = 0; kVXKeyTable[i].code; ++i)
    if (kVXKeyTable[i].code == code) return host::asyncKeyDown(kVXKeyTable[i].virtualKey);
  uint32_t k = keyForCharacter(code);
  if (k == kNoKey) return false;
  // Both modifiers must match exactly: 'a' is not down while Shift is held, and 'A' is down only
  // with it.
  bool shift = host::asyncKeyDown(host::kVkShift), ctrl = host::asyncKeyDown(host::kVkControl);
  return host::asyncKeyDown(k & 0xFF) && shift == ((k & kNeedsShift) != 0) && ctrl == ((k & kNeedsCtrl) != 0);
}
