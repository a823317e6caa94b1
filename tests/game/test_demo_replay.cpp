// The demo played from recorded input on the headless backend, its clock
// (and so the random seed the game takes from it) fixed: a quiet breeze
// fades in from the start as the background music; once the greeting is
// over, Chime rings the chime (through the sound commands) and greets, a
// second press changes the greeting, Escape brings up the pause dialog
// (which holds the music) and its Resume goes on, Quit silences the breeze,
// says goodbye and ends the program, which writes the player data file.
#include <gtest/gtest.h>

#include "demo_run.h"
#include "game/GameShell.h"
#include "game/RScenePort.h"
#include "game/SoundCommands.h"
#include "golden.h"
#include "host/headless/audio_headless.h"
#include "host/messages.h"
#include "platform/sound/VXWaveSound.h"

namespace {

constexpr int32_t kChimeX = 242, kQuitX = 398, kButtonsY = 442;
// The pause dialog's Resume button.
constexpr int32_t kResumeX = 394, kDialogButtonsY = 266;
// Where the greetings appear, in the sky above the hills.
constexpr host::Rect kGreeting{200, 226, 440, 260};

// The music's volume now, -1 when none plays.
int musicVolume() { return RScenePort::musicSound() ? RScenePort::musicSound()->volume() : -1; }

class DemoReplay : public DemoRun {};

TEST_F(DemoReplay, ChimeGreetsEscapePausesContinueResumesQuitSaysGoodbyeAndSaves) {
  bool heldInTheDialog = false, dialogShown = false;
  int chime = 0, breezeFading = -1, breezeFull = -1, breezeAfterQuit = 0;
  bool fadingAtStart = false, fadingLater = true, heldAfterTheBox = true;
  size_t heardBeforeChime = 0;
  int32_t soundsAtStart = -1, soundsWithChime = 0, soundsAfterQuit = -1;
  size_t boxesAfterEscape = 0;
  qvtools::RgbImage hello, second, goodbye;
  std::vector<Step> steps = {
      {900, [&] {
         breezeFading = musicVolume();
         fadingAtStart = RScenePort::musicFading();
         soundsAtStart = playingSoundCount();
       }},
      // Three seconds after it began (at 500 ms), the fade is over.
      {3560, [&] {
         breezeFull = musicVolume();
         fadingLater = RScenePort::musicFading();
       }},
      // Once the greeting (with its own chime) is over.
      {5200, [&] {
         heardBeforeChime = host::headless::audioPlayed().size();
         click(kChimeX, kButtonsY);
       }, greeted},
      {5300, [&] { soundsWithChime = playingSoundCount(); }},
      {7100, [&] {
         chime = loudest(heardBeforeChime);
         hello = golden::presented(kGreeting);
       }},
      {7200, [] { click(kChimeX, kButtonsY); }},
      {7500, [&] { second = golden::presented(kGreeting); }},
      {7600, [] { pressKey(host::kVkEscape); }},
      {7680, [&] {
         boxesAfterEscape = host::headless::boxes().size();
         dialogShown = pauseDialogShown();
         heldInTheDialog = RScenePort::musicSound() && RScenePort::musicSound()->isPaused();
       }},
      {7700, [] {
         host::headless::mouseMove(kResumeX, kDialogButtonsY);
         host::headless::mouseDown(kResumeX, kDialogButtonsY);
       }},
      {7740, [] { host::headless::mouseUp(kResumeX, kDialogButtonsY); }},
      // Resume closed the dialog and let the music go on.
      {7780, [&] { heldAfterTheBox = RScenePort::musicSound()->isPaused() || pauseDialogShown(); }},
      {7800, [] { click(kQuitX, kButtonsY); }},
      {7900, [&] {
         soundsAfterQuit = playingSoundCount();
         breezeAfterQuit = musicVolume();
       }},
      {8100, [&] { goodbye = golden::presented(kGreeting); }},
  };
  EXPECT_EQ(play(steps, 14000), 0);  // ended by itself, well before the limit

  // The breeze rises to volume 30 and is not one of the sound commands'
  // sounds; the chime rises well above it.
  EXPECT_TRUE(fadingAtStart);
  EXPECT_GT(breezeFading, 0);
  EXPECT_LT(breezeFading, 30);
  EXPECT_FALSE(fadingLater);
  EXPECT_EQ(breezeFull, 30);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(heldInTheDialog);
  EXPECT_FALSE(heldAfterTheBox);
  EXPECT_GE(chime, 60);
  EXPECT_EQ(soundsAtStart, 0);
  EXPECT_EQ(soundsWithChime, 1);
  EXPECT_EQ(soundsAfterQuit, 1);  // the second chime still rings
  EXPECT_EQ(breezeAfterQuit, -1);  // the breeze is gone
  EXPECT_TRUE(golden::matches("demo_greeting", hello));
  EXPECT_NE(second, hello);
  EXPECT_EQ(boxesAfterEscape, 0u);  // the picture dialog, not the host's box
  EXPECT_EQ(host::headless::boxes().size(), 0u);  // Quit itself asks nothing
  EXPECT_TRUE(golden::matches("demo_goodbye", goodbye));
  EXPECT_EQ(readContentFile("KESTRL.DAT").rfind("Version\n5\n", 0), 0u);
}

}  // namespace
