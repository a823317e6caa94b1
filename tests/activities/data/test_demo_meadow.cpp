// The data activities in the demo, played headless through the program's
// own start: Simulator (top left of the title screen) opens a meadow of
// foxes and rabbits over the title screen, drawn with the demo's own
// sprite, beside the graph of both populations, and Back closes it; Dataset
// shows a card about one of the hillside's animals from the content's
// animals.txt, the next one at each press, and a click on the card (or the
// meadow opening) puts it away.
#include <gtest/gtest.h>

#include "activities/data/RGraph.h"
#include "activities/data/RVMASimulator.h"
#include "engine/stock/RText.h"
#include "game/demo_run.h"
#include "golden.h"

namespace {

// Window points of the buttons and the card, and the panel's area.
// Window points: the Simulator and Dataset buttons at the right edge, Back on the panel.
constexpr int32_t kSlotX = 578, kSimulatorY = 154, kDatasetY = 188, kBackX = 320, kBackY = 382;
constexpr int32_t kCardX = 300, kCardY = 130;
constexpr host::Rect kPanel{32, 56, 608, 408}, kCard{136, 80, 472, 180};


std::string text(const char* name) {
  auto* t = dynamic_cast<RText*>(scriptObject(name));
  return t ? t->text() : "none";
}

class DemoMeadow : public DemoRun {
 protected:
  void SetUp() override {
    DemoRun::SetUp();
    answerBoxes = [](const host::headless::BoxRecord&) { return 0; };  // the pause box's Quit
  }
};

struct MeadowLook {
  bool open = false;
  int32_t generation = -1, predators = -1, prey = -1, shownPoints = -1;
  std::string status, dataset;  // Dataset's "enabled"
};

MeadowLook lookAtTheMeadow() {
  MeadowLook m;
  auto* sim = dynamic_cast<RVMASimulator*>(scriptObject("meadow"));
  auto* graph = dynamic_cast<RGraph*>(scriptObject("graph"));
  m.open = sim && graph && scriptObject("panel") && scriptObject("back");
  if (sim) m.generation = sim->generation(), m.predators = sim->grid().predatorCount, m.prey = sim->grid().preyCount;
  if (graph) m.shownPoints = graph->noDisplayedPoints();
  m.status = text("status");
  RObject* dataset = scriptObject("dataButton");
  m.dataset = dataset ? dataset->getProperty("enabled").value_or("?") : "none";
  return m;
}

// Sixty generations over thirty seconds: two a second; ten seconds in, the
// graph shows twenty points. Back takes the whole scene away; opened again,
// a fresh run starts, which ends with a word in the panel. Dataset waits
// while the meadow is open.
TEST_F(DemoMeadow, SimulatorOpensTheMeadowBesideItsGraphAndBackClosesIt) {
  MeadowLook before, first, tenSeconds, closed, again, over;
  qvtools::RgbImage picture;
  uint64_t openedAt = 0, reopenedAt = 0;
  auto after = [&](const uint64_t& from, uint64_t ms) { return [&from, ms] { return elapsedMs() >= from + ms; }; };
  std::vector<Step> steps = {
      {0, [&] {
         before = lookAtTheMeadow();
         openedAt = elapsedMs();
         click(kSlotX, kSimulatorY);
       }, greeted},
      {0, [&] { first = lookAtTheMeadow(); }, after(openedAt, 100)},
      {0, [&] {
         tenSeconds = lookAtTheMeadow();
         picture = golden::presented(kPanel);
       }, after(openedAt, 10100)},
      {0, [] { click(kBackX, kBackY); }, after(openedAt, 10200)},
      {0, [&] {
         closed = lookAtTheMeadow();
         reopenedAt = elapsedMs();
         click(kSlotX, kSimulatorY);
       }, after(openedAt, 10400)},
      {0, [&] { again = lookAtTheMeadow(); }, after(reopenedAt, 100)},
      {0, [&] { over = lookAtTheMeadow(); }, after(reopenedAt, 31000)},
  };
  endThroughPause(steps, 0, after(reopenedAt, 31100));
  EXPECT_EQ(play(steps, 60000), 0);
  EXPECT_FALSE(before.open);
  EXPECT_EQ(before.dataset, "1");
  EXPECT_TRUE(first.open);
  EXPECT_EQ(first.dataset, "0");
  EXPECT_EQ(first.predators, 12);
  EXPECT_EQ(first.prey, 160);
  EXPECT_EQ(first.generation, 0);
  EXPECT_EQ(tenSeconds.generation, 20);
  EXPECT_EQ(tenSeconds.shownPoints, 20);
  EXPECT_GT(tenSeconds.predators, 0);
  EXPECT_GT(tenSeconds.prey, 0);
  EXPECT_TRUE(golden::matches("demo_meadow", picture));
  EXPECT_FALSE(closed.open);
  EXPECT_EQ(closed.status, "none");
  EXPECT_EQ(closed.dataset, "1");
  EXPECT_TRUE(again.open);
  EXPECT_EQ(again.shownPoints, 0);
  EXPECT_EQ(again.status, "Foxes hunt, rabbits graze.");
  EXPECT_EQ(over.status, "The run is over.");
  EXPECT_GT(over.shownPoints, 0);
}

TEST_F(DemoMeadow, DatasetStepsThroughTheAnimalsOnACard) {
  std::vector<std::string> said;
  qvtools::RgbImage card;
  std::string afterPutAway, shownAgain, underTheMeadow;
  auto read = [&] { said.push_back(text("fact")); };
  // From when the greeting is over.
  std::vector<Step> steps = {
      {5200, [] { click(kSlotX, kDatasetY); }, greeted},
      {5400, [&] {
         read();
         card = golden::presented(kCard);
       }},
      {5500, [] { click(kSlotX, kDatasetY); }},
      {5700, read},
      {5800, [] { click(kSlotX, kDatasetY); }},
      {6000, read},
      {6100, [] { click(kSlotX, kDatasetY); }},
      {6300, read},
      {6400, [] { click(kSlotX, kDatasetY); }},
      {6600, read},
      {6700, [] { click(kCardX, kCardY); }},
      {6900, [&] { afterPutAway = text("fact"); }},
      {7000, [] { click(kSlotX, kDatasetY); }},
      {7200, [&] { shownAgain = text("fact"); }},
      {7300, [] { click(kSlotX, kSimulatorY); }},
      {7500, [&] { underTheMeadow = text("fact"); }},
  };
  endThroughPause(steps, 7600);
  EXPECT_EQ(play(steps), 0);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "Fox, a hunter: It sleeps in a den by day and hunts rabbits in the long grass at dusk.",
                      "Rabbit, a grazer: It nibbles the clover on the hill and has young ones every few weeks.",
                      "Gull, a sea bird: It glides over the hills on the morning wind, looking for scraps.",
                      "Vole, a little digger: It runs along tunnels under the grass, where the foxes cannot "
                      "see it.",
                      "Fox, a hunter: It sleeps in a den by day and hunts rabbits in the long grass at dusk.",
                  }));
  EXPECT_EQ(afterPutAway, "none");
  EXPECT_EQ(shownAgain,
            "Rabbit, a grazer: It nibbles the clover on the hill and has young ones every few weeks.");
  EXPECT_EQ(underTheMeadow, "none");  // the meadow puts the card away
  EXPECT_TRUE(golden::matches("demo_animal_card", card));
}

}  // namespace
