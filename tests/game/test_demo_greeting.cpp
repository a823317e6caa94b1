// The demo's greeting, a queue of actions its first script starts over the
// title screen: the scenery file cached in the background (the windmill
// comes from its "DLLCached" handler), a burst of sparkles played once in
// the sky, a pause, then the chime with the title. Space skips what is left
// of it: the title shows all the same, the burst stands on its empty first
// cel and no iris starts; once the greeting is over, Space irises again.
#include <gtest/gtest.h>

#include "demo_run.h"
#include "engine/object/RObject.h"
#include "engine/stage/VXAnimation.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stock/RText.h"
#include "game/GameShell.h"
#include "golden.h"
#include "host/headless/audio_headless.h"

namespace {

// The burst's place on the window.
constexpr host::Rect kBurst{180, 210, 460, 282};
constexpr int kChimeLoudness = 60;  // the breeze alone stays far below

// The burst's frame (1: its empty cel before and while it is not played), 0 before it exists.
int32_t burstFrame() {
  auto* burst = dynamic_cast<VXAnimation*>(scriptObject("burst"));
  return burst ? burst->frameNumber() : 0;
}

std::string title() {
  auto* words = dynamic_cast<RText*>(scriptObject("words"));
  return words ? words->text() : "?";
}

std::string greetingActive() {
  RObject* q = scriptObject("intro");
  return q ? q->getProperty("isActive").value_or("?") : "none";
}

class DemoGreeting : public DemoRun {
 protected:
  void SetUp() override {
    DemoRun::SetUp();
    answerBoxes = [](const host::headless::BoxRecord&) { return 0; };  // the pause box's Quit
  }
};

// Every pass until the greeting is over: the burst's frames in the order
// they came, and what the greeting line said meanwhile.
TEST_F(DemoGreeting, TheBurstPlaysOnceThenTheChimeRingsAsTheTitleAppears) {
  std::vector<int32_t> frames;
  std::vector<std::string> titles;
  size_t heardAtTitle = 0;
  qvtools::RgbImage burst;
  bool millUp = false;
  std::string active = "?";
  auto look = [&] {
    const int32_t f = burstFrame();
    if (f > 0 && (frames.empty() || frames.back() != f)) {
      frames.push_back(f);
      // Half way through the burst (frame 4 of its eight), as it shows.
      if (f == 4) burst = golden::presented(kBurst);
    }
    const std::string t = title();
    if (titles.empty() || titles.back() != t) {
      titles.push_back(t);
      if (t == "Good morning!") heardAtTitle = host::headless::audioPlayed().size();
    }
  };
  std::vector<Step> steps;
  for (uint64_t t = 0; t < 8000; t += kPassMs) steps.push_back({t, look});
  steps.push_back({8000, [&] {
                     millUp = scriptObject("mill") != nullptr;
                     active = greetingActive();
                   }});
  endThroughPause(steps, 8020);
  EXPECT_EQ(play(steps), 0);
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The greeting line stays empty until the burst is over, then the title shows.
  EXPECT_EQ(titles, (std::vector<std::string>{"?", "", "Good morning!"}));
  EXPECT_GE(loudest(heardAtTitle), kChimeLoudness);
  EXPECT_EQ(active, "0");
  EXPECT_TRUE(millUp);
  EXPECT_TRUE(golden::matches("demo_greeting_burst", burst));
}

TEST_F(DemoGreeting, SpaceSkipsTheRestOfTheGreetingAndTheTitleShowsAllTheSame) {
  size_t heardAtSpace = 0;
  uint64_t spaceAt = 0;
  std::string active = "?", shown = "?", earlier = "?";
  int32_t frame = -1, effect = -1, laterEffect = -1, loudness = -1;
  bool millUp = false;
  std::vector<Step> steps = {
      {0, [&] {
         earlier = title();
         heardAtSpace = host::headless::audioPlayed().size();
         spaceAt = elapsedMs();
         pressSpace();
       }, [] { return burstFrame() == 3; }},
      {0, [&] {
         active = greetingActive();
         shown = title();
         frame = burstFrame();
         effect = shellStage()->effectKind();
       }, [&] { return elapsedMs() >= spaceAt + 200; }},
      // Past the time the chime would have rung out.
      {0, [&] {
         loudness = loudest(heardAtSpace);
         pressSpace();
       }, [&] { return elapsedMs() >= spaceAt + 3000; }},
      {0, [&] { laterEffect = shellStage()->effectKind(); }, [&] { return elapsedMs() >= spaceAt + 3200; }},
      {0, [&] { millUp = scriptObject("mill") != nullptr; }, [&] { return elapsedMs() >= spaceAt + 4000; }},
  };
  endThroughPause(steps, 0, [] { return true; });
  EXPECT_EQ(play(steps), 0);
  EXPECT_EQ(earlier, "");
  EXPECT_EQ(active, "0");
  EXPECT_EQ(shown, "Good morning!");
  EXPECT_EQ(frame, 1);   // back on the empty cel
  EXPECT_EQ(effect, 0);  // no iris for this Space
  EXPECT_LT(loudness, kChimeLoudness);  // the chime never rang
  EXPECT_EQ(laterEffect, 3);            // the next Space closes the iris to black
  EXPECT_TRUE(millUp);
}

}  // namespace
