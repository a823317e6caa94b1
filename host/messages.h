// The message record, message ids, system commands and virtual key codes.
#pragma once

#include <cstdint>

namespace host {

using WindowId = uint32_t;  // 0 is no window

// Modifier bits stored with each message (the key state at the time it was made).
constexpr uint32_t kModShift = 1, kModCtrl = 2, kModAlt = 4;

struct Message {
  WindowId window = 0;
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;   // milliseconds, truncated clock
  int32_t x = 0, y = 0;  // cursor position in screen coordinates when posted
  uint32_t mods = 0;   // kMod* bits
};

enum : uint32_t {
  kMsgNull = 0x0000,
  kMsgCreate = 0x0001,
  kMsgDestroy = 0x0002,
  kMsgMove = 0x0003,
  kMsgSize = 0x0005,
  kMsgActivate = 0x0006,
  kMsgSetFocus = 0x0007,
  kMsgKillFocus = 0x0008,
  kMsgPaint = 0x000F,
  kMsgClose = 0x0010,
  kMsgQueryEndSession = 0x0011,
  kMsgQuit = 0x0012,
  kMsgEraseBackground = 0x0014,
  kMsgEndSession = 0x0016,
  kMsgShowWindow = 0x0018,
  kMsgActivateApp = 0x001C,
  kMsgCancelMode = 0x001F,
  kMsgSetCursor = 0x0020,
  kMsgWindowPosChanging = 0x0046,
  kMsgDisplayChange = 0x007E,
  kMsgNcActivate = 0x0086,
  kMsgNcMouseMove = 0x00A0,
  kMsgNcLButtonDown = 0x00A1,
  kMsgNcLButtonUp = 0x00A2,
  kMsgNcLButtonDblClk = 0x00A3,
  kMsgNcLast = 0x00A9,
  kMsgKeyDown = 0x0100,
  kMsgKeyUp = 0x0101,
  kMsgChar = 0x0102,
  kMsgSysKeyDown = 0x0104,
  kMsgSysKeyUp = 0x0105,
  kMsgSysChar = 0x0106,
  kMsgKeyLast = 0x0108,
  kMsgCommand = 0x0111,
  kMsgSysCommand = 0x0112,
  kMsgInitMenu = 0x0116,
  kMsgMouseMove = 0x0200,
  kMsgLButtonDown = 0x0201,
  kMsgLButtonUp = 0x0202,
  kMsgLButtonDblClk = 0x0203,
  kMsgRButtonDown = 0x0204,
  kMsgRButtonUp = 0x0205,
  kMsgRButtonDblClk = 0x0206,
  kMsgMButtonDown = 0x0207,
  kMsgMButtonUp = 0x0208,
  kMsgMButtonDblClk = 0x0209,
  kMsgMouseLeave = 0x02A3,   // the pointer left the frame's picture (window or bars)
  kMsgUser = 0x0400,
};

// System commands (kMsgSysCommand wparam & 0xFFF0).
enum : uint32_t {
  kScSize = 0xF000,
  kScMove = 0xF010,
  kScMinimize = 0xF020,
  kScMaximize = 0xF030,
  kScNextWindow = 0xF040,
  kScPrevWindow = 0xF050,
  kScClose = 0xF060,
  kScKeyMenu = 0xF100,
  kScRestore = 0xF120,
  kScTaskList = 0xF130,
};

// Size message kinds (wparam of kMsgSize).
enum : uint32_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };

// Virtual key codes carried by key messages (wparam).
enum : uint32_t {
  kVkLButton = 0x01, kVkRButton = 0x02, kVkMButton = 0x04,
  kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D,
  kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkPause = 0x13, kVkCapital = 0x14,
  kVkEscape = 0x1B, kVkSpace = 0x20,
  kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24,
  kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
  kVkInsert = 0x2D, kVkDelete = 0x2E,
  kVk0 = 0x30,  // '0'..'9' are 0x30..0x39
  kVkA = 0x41,  // 'A'..'Z' are 0x41..0x5A
  kVkNumpad0 = 0x60,
  kVkF1 = 0x70, kVkF12 = 0x7B,
  kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE,
  kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC, kVkOem6 = 0xDD, kVkOem7 = 0xDE,
};

// Key message lparam: repeat count in bits 0-15, scan code in bits 16-23,
// previous-state (repeat) in bit 30, transition (release) in bit 31.
inline intptr_t keyLParam(uint32_t scan, bool repeat, bool release) {
  uint32_t v = 1u | ((scan & 0xFFu) << 16) | (repeat ? (1u << 30) : 0u) | (release ? (1u << 31) : 0u);
  return static_cast<intptr_t>(static_cast<int32_t>(v));
}

// Mouse message lparam: signed 16-bit x and y packed in the low and high words.
inline intptr_t pointLParam(int32_t x, int32_t y) {
  uint32_t v = (static_cast<uint32_t>(static_cast<uint16_t>(x))) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
  return static_cast<intptr_t>(static_cast<int32_t>(v));
}
inline int32_t lparamX(intptr_t lp) { return static_cast<int16_t>(static_cast<uint32_t>(lp) & 0xFFFF); }
inline int32_t lparamY(intptr_t lp) { return static_cast<int16_t>((static_cast<uint32_t>(lp) >> 16) & 0xFFFF); }

}  // namespace host
