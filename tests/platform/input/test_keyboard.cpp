// Keys through the headless translator and the frame to the active window:
// the 27 engine codes, repeats, held keys, control characters and Ctrl+F4.
#include "input_fixture.h"
#include "platform/input/VXKeyboard.h"

namespace {

using host::headless::keyDown;
using host::headless::keyUp;
using host::headless::text;

// Feeds key presses, releases and typed text to the headless host, pumps, and compares the
// character codes that reach the window with those expected. A press is remembered in vxHeldKeys()
// with the character it produced, and the release looks up that character instead of translating
// the key again. The tests therefore check the held count along with the events, since a leftover
// entry would affect a later release.
class Keyboard : public InputFixture {};

TEST_F(Keyboard, EverySpecialKeyPressesAndReleasesItsCode) {
  // The entry after the 27 keys has code 0 and ends the table; the loop below relies on it to
  // stop.
  ASSERT_EQ(kVXKeyTable[27].code, 0u);
  for (int i = 0; kVXKeyTable[i].code; ++i) {
    const VXKeyTableEntry& k = kVXKeyTable[i];
    // A scan code of its own for each key, 0x30 for the first and 0x31 for the next, so that no
    // two keys share one.
    uint32_t scan = 0x30 + static_cast<uint32_t>(i);
    events.clear();
    keyDown(k.virtualKey, scan);
    pump();
    keyUp(k.virtualKey, scan);
    pump();
    EXPECT_EQ(codes(host::kMsgChar), std::vector<uintptr_t>{k.code}) << "key " << i;
    // A release may come as an ordinary or a system key message depending on the key, so the two
    // kinds are summed and must make exactly one.
    EXPECT_EQ(codes(host::kMsgKeyUp).size() + codes(host::kMsgSysKeyUp).size(), 1u) << "key " << i;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().code, k.code) << "release of key " << i;
  }
  EXPECT_EQ(kVXKeyTable[19].code, 0xE813u);  // F5
  EXPECT_EQ(vxHeldKeys().count(), 0);
}

TEST_F(Keyboard, RepeatsPressAgainButReleaseOnce) {
  keyDown(host::kVkA, 4);
  text("a");
  for (int i = 0; i < 3; ++i) {
    keyDown(host::kVkA, 4, 0, true);
    text("a");
  }
  pump();
  // One press and three repeats give four characters, but the held count stays at 1 because a
  // repeat finds the key already held. That is why one release is enough.
  EXPECT_EQ(codes(host::kMsgChar), (std::vector<uintptr_t>{'a', 'a', 'a', 'a'}));
  EXPECT_EQ(vxHeldKeys().count(), 1);
  keyUp(host::kVkA, 4);
  pump();
  EXPECT_EQ(codes(host::kMsgKeyUp), std::vector<uintptr_t>{'a'});
  EXPECT_EQ(vxHeldKeys().count(), 0);
}

// Shift goes down between press and release in all rows, so translating the key afresh on release
// would give 'A' where 'a' was pressed.
TEST_F(Keyboard, ReleaseCarriesThePressedCharacter) {
  struct Row {
    const char* what;
    uint32_t vk, scan, mods;
    const char* typed;
    uintptr_t pressed;
  };
  const Row rows[] = {
      {"Shift pressed between press and release", host::kVkA, 4, 0, "a", 'a'},
      {"Ctrl+A", host::kVkA, 4, host::kModCtrl, "a", 0x01},
      {"Enter", host::kVkReturn, 40, 0, "", kVXKeyEnter},
      {"CP-1252 text", host::kVkA + 4, 8, 0, "\xC3\xA9", 0xE9},
  };
  for (const Row& r : rows) {
    events.clear();
    if (r.mods & host::kModCtrl) keyDown(host::kVkControl, 224, host::kModCtrl);
    keyDown(r.vk, r.scan, r.mods);
    // With Ctrl held the text "a" adds no second character: the press has already given 0x01.
    // Enter gets empty text, as its code comes from the key itself. The bytes C3 A9 are UTF-8 for
    // U+00E9, delivered as the single byte 0xE9.
    text(r.typed, r.mods);
    keyDown(host::kVkShift, 225, r.mods | host::kModShift);  // not a character: no record
    keyUp(r.vk, r.scan, r.mods | host::kModShift);
    keyUp(host::kVkShift, 225, r.mods);
    if (r.mods & host::kModCtrl) keyUp(host::kVkControl, 224, 0);
    pump();
    EXPECT_EQ(codes(host::kMsgChar), std::vector<uintptr_t>{r.pressed}) << r.what;
    EXPECT_EQ(codes(host::kMsgKeyUp), std::vector<uintptr_t>{r.pressed}) << r.what;
  }
}

TEST_F(Keyboard, CtrlF4ClosesTheActiveWindowAndReachesNoWindow) {
  keyDown(host::kVkControl, 224, host::kModCtrl);
  keyDown(0x73, 61, host::kModCtrl);
  keyUp(0x73, 61, host::kModCtrl);
  keyUp(host::kVkControl, 224, 0);
  pump();
  // Ctrl+F4 is used up by the close: neither its press nor its release is recorded as a key event,
  // and the window closes once.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(Keyboard, NothingIsDeliveredWhileTheWindowIsNotActivated) {
  window->hide();
  keyDown(host::kVkA, 4);
  text("a");
  keyDown(0x74, 62);
  pump();
  EXPECT_TRUE(events.empty());
  // A press that was not delivered is not remembered as held either, so no release is owed for it
  // later.
  EXPECT_EQ(vxHeldKeys().count(), 0);
}

// A release that happens while another program is active never arrives: the
// held keys are forgotten on deactivation, so a later press of the same key
// with another character is released with that character.
TEST_F(Keyboard, DeactivationForgetsHeldKeys) {
  keyDown(host::kVkA, 4);
  text("a");
  pump();
  EXPECT_EQ(vxHeldKeys().count(), 1);
  host::headless::focus(false);
  pump();
  EXPECT_EQ(vxHeldKeys().count(), 0);
  host::headless::focus(true);
  pump();
  // Drops the first 'a' press, so the checks below see just the second press of the same key.
  events.clear();
  keyDown(host::kVkControl, 224, host::kModCtrl);
  keyDown(host::kVkA, 4, host::kModCtrl);
  keyUp(host::kVkA, 4, host::kModCtrl);
  pump();
  EXPECT_EQ(codes(host::kMsgChar), std::vector<uintptr_t>{0x01});
  // Had the old entry survived, this release would have carried 'a' instead of 0x01.
  EXPECT_EQ(codes(host::kMsgKeyUp), std::vector<uintptr_t>{0x01});
}

TEST_F(Keyboard, KeyStateByCodeAndCharacter) {
  struct Row {
    const char* what;
    uint32_t vk, mods;
    uintptr_t code;
    bool down;
  };
  const Row rows[] = {
      {"F5 by engine code", 0x74, 0, 0xE813, true},
      {"Escape by engine code", host::kVkEscape, 0, kVXKeyEscape, true},
      {"a", host::kVkA, 0, 'a', true},
      {"A needs Shift", host::kVkA, 0, 'A', false},
      {"A with Shift", host::kVkA, host::kModShift, 'A', true},
      {"a not with Shift", host::kVkA, host::kModShift, 'a', false},
      {"Ctrl+A as 0x01", host::kVkA, host::kModCtrl, 0x01, true},
      {"! is Shift+1", '1', host::kModShift, '!', true},
      {"a character without a key", host::kVkA, 0, 0xE9, false},
  };
  for (const Row& r : rows) {
    // The modifiers travel with the key press, without a separate Shift or Ctrl press. The state
    // is read before pump(), so it does not depend on messages being delivered.
    keyDown(r.vk, 9, r.mods);
    EXPECT_EQ(keyStateByCode(r.code), r.down) << r.what;
    keyUp(r.vk, 9, 0);
    EXPECT_FALSE(keyStateByCode(r.code)) << r.what << " after release";
    pump();
  }
}

}  // namespace

namespace {

// Alt+key characters reach only windows of mode 2 or 3, in display modes 3 and 5.
TEST_F(Keyboard, AltCharactersByWindowMode) {
  struct Row {
    int32_t windowMode;
    std::vector<uintptr_t> pressed;
  };
  for (const Row& r : {Row{0, {}}, Row{1, {}}, Row{2, {'x'}}, Row{3, {'x'}}}) {
    // The new window takes over from the fixture's as the active one and is destroyed at the end
    // of each turn. Its handlers are the fixture's own, so its keys are recorded in the same
    // events list.
    VXWindow w(VXRect(0, 0, 100, 100), r.windowMode, 0);
    VXMemberFunctor<InputFixture> key(this, &InputFixture::onKey), up(this, &InputFixture::onKeyUp);
    w.setKeyHandler(&key);
    w.setKeyUpHandler(&up);
    w.activate();
    events.clear();
    keyDown(host::kVkMenu, 226, host::kModAlt);
    keyDown(host::kVkA + 23, 27, host::kModAlt);
    keyUp(host::kVkA + 23, 27, host::kModAlt);
    keyUp(host::kVkMenu, 226, 0);
    pump();
    EXPECT_EQ(codes(host::kMsgSysChar), r.pressed) << "mode " << r.windowMode;
    // The release follows the press: modes 0 and 1 get neither, modes 2 and 3 get 'x' for both.
    // Pressing and releasing Alt itself adds no record.
    EXPECT_EQ(codes(host::kMsgSysKeyUp), r.pressed) << "mode " << r.windowMode;
    EXPECT_EQ(vxHeldKeys().count(), 0);
  }
}

}  // namespace
