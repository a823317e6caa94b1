// The demo played from recorded input on the headless backend, its clock
// (and so the random seed the game takes from it) fixed: Chime rings the
// chime and greets, a second press changes the greeting, Escape brings up the
// pause box and Continue resumes, Quit says goodbye and ends the program,
// which writes the player data file.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_run.h"
#include "game/GameShell.h"
#include "golden.h"
#include "host/headless/audio_headless.h"
#include "host/messages.h"

namespace {

constexpr int32_t kChimeX = 242, kQuitX = 398, kButtonsY = 442;
// Where the greetings appear, in the sky above the hills.
constexpr host::Rect kGreeting{200, 226, 440, 260};

// Bytes of sound the device played that were not silence.
size_t soundPlayed() {
  const std::vector<uint8_t>& played = host::headless::audioPlayed();
  return static_cast<size_t>(std::count_if(played.begin(), played.end(), [](uint8_t s) { return s != 128; }));
}

class DemoReplay : public DemoRun {};

TEST_F(DemoReplay, ChimeGreetsEscapePausesContinueResumesQuitSaysGoodbyeAndSaves) {
  answerBoxes = [](const host::headless::BoxRecord&) { return 1; };  // Continue
  size_t soundBefore = 0, chime = 0;
  size_t boxesAfterEscape = 0;
  qvtools::RgbImage hello, second, goodbye;
  std::vector<Step> steps = {
      {900, [&] { soundBefore = soundPlayed(); }},
      {1000, [] { click(kChimeX, kButtonsY); }},
      {2900, [&] {
         chime = soundPlayed();
         hello = golden::presented(kGreeting);
       }},
      {3000, [] { click(kChimeX, kButtonsY); }},
      {3300, [&] { second = golden::presented(kGreeting); }},
      {3400, [] { pressKey(host::kVkEscape); }},
      {3500, [&] { boxesAfterEscape = host::headless::boxes().size(); }},
      {3600, [] { click(kQuitX, kButtonsY); }},
      {3900, [&] { goodbye = golden::presented(kGreeting); }},
  };
  EXPECT_EQ(play(steps, 10000), 0);  // ended by itself, well before the limit

  EXPECT_EQ(soundBefore, 0u);
  // The chime is 1.6 s of sound at 22050 Hz; its quietest samples play as silence.
  EXPECT_GE(chime, 33075u);
  EXPECT_LE(chime, 35280u);
  EXPECT_TRUE(golden::matches("demo_greeting", hello));
  EXPECT_NE(second, hello);
  ASSERT_EQ(boxesAfterEscape, 1u);
  EXPECT_EQ(host::headless::boxes()[0].text, "Quorvane is paused.");
  EXPECT_EQ(host::headless::boxes().size(), 1u);  // Quit itself asks nothing
  EXPECT_TRUE(golden::matches("demo_goodbye", goodbye));
  EXPECT_EQ(readContentFile("KESTRL.DAT").rfind("Version\n5\n", 0), 0u);
}

}  // namespace
