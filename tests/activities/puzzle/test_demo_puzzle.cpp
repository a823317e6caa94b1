// The demo's puzzle corner played headless through the program's own start,
// as a new player would: the grove opens it over the title screen, the
// cards go onto their outlines (each lit while a card is over it), two
// blocks make 10 in the tube and the two pieces fill the grid; then the
// corner says so, Again puts everything back and Back closes it, and the
// title screen's Quit works again. Mouse points are window points (stage - 16).
#include <gtest/gtest.h>

#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RAttributeContainer.h"
#include "activities/puzzle/RGridContainer.h"
#include "engine/stock/RText.h"
#include "game/demo_run.h"
#include "golden.h"

namespace {

constexpr int32_t kQuitX = 398, kButtonsY = 442;
constexpr int32_t kGroveX = 245, kGroveY = 300;
// Window points (stage - 16) of the corner's buttons.
constexpr int32_t kAgainX = 200, kBackX = 440, kCornerButtonsY = 424;


std::string said(const char* variable) {
  auto* t = dynamic_cast<RText*>(scriptObject(variable));
  return t ? t->text() : "(none)";
}

class DemoPuzzle : public DemoRun {
 protected:
  // A drag between two stage points from atMs, a step every 60 ms.
  void drag(std::vector<Step>& steps, uint64_t atMs, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    const int32_t x0 = fromX - 16, y0 = fromY - 16, x1 = toX - 16, y1 = toY - 16;
    steps.push_back({atMs, [=] { host::headless::mouseMove(x0, y0); }});
    steps.push_back({atMs + 60, [=] { host::headless::mouseDown(x0, y0); }});
    steps.push_back({atMs + 120, [=] { host::headless::mouseMove((x0 + x1) / 2, (y0 + y1) / 2); }});
    steps.push_back({atMs + 180, [=] { host::headless::mouseMove(x1, y1); }});
    steps.push_back({atMs + 240, [=] { host::headless::mouseUp(x1, y1); }});
  }
};

TEST_F(DemoPuzzle, ANewPlayerSolvesTheCornerPlaysAgainAndGoesBack) {
  std::string opened, solved, afterAgain = "(none)";
  int32_t litWhileOver = -1, litAfter = -1, sunAfterAgain = -1;
  std::string gridSolved, gridAfterAgain;
  bool closed = false, grove = false;
  qvtools::RgbImage corner;
  std::vector<Step> steps = {
      {5500, [] { click(kGroveX, kGroveY); }, greeted},  // the greeting's title would cover the whisper
      {5800, [&] {
         opened = scriptObject("pz") && scriptObject("pzGrid") ? "open" : "closed";
         corner = golden::presented(host::Rect{20, 20, 620, 460});  // the corner's panel alone
       }},
  };
  // The sun card (its middle at stage 216, 290) onto the first outline, held over it a while.
  steps.push_back({5900, [] { host::headless::mouseMove(200, 274); }});
  steps.push_back({5960, [] { host::headless::mouseDown(200, 274); }});
  steps.push_back({6020, [] { host::headless::mouseMove(150, 200); }});
  steps.push_back({6080, [] { host::headless::mouseMove(90, 140); }});
  steps.push_back({6200, [&] {
    if (auto* s = dynamic_cast<RAttributeContainer*>(scriptObject("pzSlot1"))) litWhileOver = s->highlighted();
    host::headless::mouseUp(90, 140);
  }});
  steps.push_back({6300, [&] {
    if (auto* s = dynamic_cast<RAttributeContainer*>(scriptObject("pzSlot1"))) litAfter = s->highlighted();
  }});
  drag(steps, 6400, 326, 290, 216, 156);   // the tree
  drag(steps, 6700, 106, 290, 326, 156);   // the fish
  drag(steps, 7000, 532, 182, 446, 185);   // block 4
  drag(steps, 7300, 532, 242, 446, 185);   // block 6
  drag(steps, 7600, 544, 304, 434, 314);   // piece A by its upper left cell onto the grid's
  drag(steps, 7900, 544, 374, 462, 314);   // piece B onto the second column
  steps.push_back({8300, [&] {
    solved = said("pzWell");
    if (auto* g = dynamic_cast<RGridContainer*>(scriptObject("pzGrid"))) gridSolved = g->cells();
    click(kAgainX, kCornerButtonsY);
  }});
  steps.push_back({8600, [&] {
    afterAgain = said("pzWell");
    if (auto* a = dynamic_cast<RAnswer*>(scriptObject("pzSun"))) sunAfterAgain = a->x();
    if (auto* g = dynamic_cast<RGridContainer*>(scriptObject("pzGrid"))) gridAfterAgain = g->cells();
    click(kBackX, kCornerButtonsY);
  }});
  steps.push_back({8900, [&] {
    closed = !scriptObject("pz") && !scriptObject("pzPanel") && !scriptObject("pzBack");
    grove = scriptObject("grove") != nullptr;
    click(kQuitX, kButtonsY);
  }});
  EXPECT_EQ(play(steps, 16000), 0);
  EXPECT_EQ(opened, "open");
  EXPECT_TRUE(golden::matches("demo_puzzle_corner", corner));
  EXPECT_EQ(litWhileOver, 1);
  EXPECT_EQ(litAfter, 0);
  EXPECT_EQ(gridSolved, "ABBAAB");
  EXPECT_EQ(solved, "Well done! All solved.");
  EXPECT_EQ(afterAgain, "");
  EXPECT_EQ(sunAfterAgain, 176);
  EXPECT_EQ(gridAfterAgain, "      ");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(grove);
}

}  // namespace
