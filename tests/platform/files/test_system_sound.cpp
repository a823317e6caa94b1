// System services: mouse state, beep and system sounds from the program's
// own "WAVE" resources, recorded by the headless backend.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "host/host.h"
#include "host/headless/syssound_headless.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXResLibrary.h"
#include "platform/core/VXSystem.h"
#include "platform/files/VXSystemSound.h"

namespace {

// Plays sounds and injects input on the headless backend, then reads back what that backend
// recorded. The play functions return false on success and true on failure, so the expectations
// read the other way round from most calls. A sound that was started keeps its resource held until
// it is stopped, while a failed start must hold nothing. The backend must be running before its
// records are cleared.
class SystemSound : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    host::headless::clearSystemSounds();
  }
  void TearDown() override {
    // The sound is stopped first because it may still hold a resource, then the library is freed,
    // and the host goes last.
    stopSystemSound();
    VXResLibrary::freeDefault();
    host::shutdown();
  }
};

// Read as a little-endian word, the first letter, R (0x52), ends up in the lowest byte.
constexpr uint32_t kRiff = 0x46464952;  // "RIFF"

TEST_F(SystemSound, AliasesPlayOurOwnSounds) {
  for (const char* alias : {"SystemDefault", "SystemAsterisk", "SystemExclamation", "SystemHand", "SystemQuestion",
                            "SystemStart", "SystemExit"}) {
    EXPECT_FALSE(playSystemSound(alias, true)) << alias;
    EXPECT_TRUE(isSystemSoundHeld());
  }
  ASSERT_EQ(host::headless::systemSounds().size(), 7u);
  for (const auto& r : host::headless::systemSounds()) {
    EXPECT_EQ(r.firstWord, kRiff);
    EXPECT_TRUE(r.async);
  }
  // Without the second argument the sound is not asynchronous.
  EXPECT_FALSE(playSystemSound("SystemDefault"));
  EXPECT_FALSE(host::headless::systemSounds().back().async);
}

// Names outside the fixed set, file paths above all, are never played.
TEST_F(SystemSound, OtherNamesAreRefused) {
  // The alias must match exactly, so "systemdefault" in lower case is refused like a path or a
  // null name.
  const char* names[] = {"C:\\WINDOWS\\MEDIA\\ding.wav", "/etc/passwd", "systemdefault", "", nullptr};
  for (const char* name : names) {
    EXPECT_TRUE(playSystemSound(name, true));
    EXPECT_FALSE(isSystemSoundHeld());
  }
  EXPECT_TRUE(host::headless::systemSounds().empty());
}

TEST_F(SystemSound, WaveResourceFailuresReleaseTheResource) {
  EXPECT_TRUE(playWaveResource(9999, nullptr, true));  // missing
  EXPECT_FALSE(isSystemSoundHeld());
  host::headless::refuseSystemSounds(true);
  // Resource 100 exists, so here it is found first and must be let go again when the device says
  // no.
  EXPECT_TRUE(playWaveResource(100, nullptr, true));   // the device refuses
  EXPECT_FALSE(isSystemSoundHeld());
  host::headless::refuseSystemSounds(false);
  EXPECT_FALSE(playWaveResource(100, nullptr, false));
  EXPECT_TRUE(isSystemSoundHeld());
  // The count is taken before the module stops, so a rise shows that the device was told to stop
  // and not only the resource dropped.
  int stops = host::headless::systemSoundStops();
  vxModule(VXModuleId::SystemServices).stop();  // the module's stop hook
  EXPECT_FALSE(isSystemSoundHeld());
  EXPECT_GT(host::headless::systemSoundStops(), stops);
}

TEST_F(SystemSound, BeepIsRecorded) {
  beep();
  beep();
  EXPECT_EQ(host::headless::beeps(), 2);
}

TEST_F(SystemSound, MouseStateReportsButtons) {
  VXApp app(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);  // input needs a frame
  struct Case {
    std::vector<int> buttons;   // 0 left, 1 right, 2 middle (as injected)
    int32_t expected;
  } cases[] = {{{}, 0}, {{0}, 4}, {{1}, 1}, {{2}, 2}, {{0, 1}, 5}, {{0, 1, 2}, 7}};
  // The result is a sum of bits, with right 1, middle 2 and left 4, so left and right together
  // give 5.
  for (const Case& c : cases) {
    for (int b : c.buttons) host::headless::mouseDown(40, 30, b);
    VXPoint p;
    // The start value of -1 is no valid result, so the case without buttons proves that 0 is
    // really written.
    int32_t buttons = -1;
    mouseState(p, &buttons);
    EXPECT_EQ(buttons, c.expected);
    EXPECT_EQ(p, VXPoint(host::cursorPos().x, host::cursorPos().y));
    // The button argument may be left out.
    mouseState(p);
    // The buttons are released so that the next case starts with none held.
    for (int b : c.buttons) host::headless::mouseUp(40, 30, b);
  }
}

}  // namespace
