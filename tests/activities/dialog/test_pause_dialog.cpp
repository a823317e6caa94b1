// The game's pause dialog as a picture dialog, in the whole game run
// headless: Escape shows it over the stage, Resume tells the scene ports
// "resumed" and gives Escape back, Quit ends the game, and without the
// button pictures the host's box asks instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "activities/dialog/RDialog.h"
#include "app/Wiring.h"
#include "engine/object/RArgList.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/FontCache.h"
#include "game/GameMain.h"
#include "game/GameShell.h"
#include "game/PauseDialog.h"
#include "game/shell_fixture.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/core/VXEntry.h"
#include "still_art.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/RscWriter.h"

namespace {

using dialog_test::still;

// Each idle pass is 50 ms later; a run still going after 30 s of that
// clock is ended as the system ends it (the test then fails instead of waiting for ever).
int gPasses = 0;
int32_t clockPass(VXWord) {
  host::headless::advanceMs(50);
  if (++gPasses == 600) host::headless::quitRequest();
  return 0;
}
int32_t clockRuns(VXWord) {
  gPasses = 0;
  VXStaticFunctor pass(clockPass);
  gApp->setIdleHandler(&pass);
  return 0;
}

int32_t pressEscape(VXWord) {
  host::headless::keyDown(host::kVkEscape, 1);
  host::headless::keyUp(host::kVkEscape, 1);
  return 0;
}

// TestLook: whether the dialog shows, the picture dialog's button count
// (none: "-"), and the stage's indices inside its background and on each
// button.
std::vector<std::string> gLooks;
int32_t look(VXWord) {
  std::string seen = pauseDialogShown() ? "shown" : "hidden";
  std::string buttons = " -";
  for (auto* n = shellStage()->displayList().firstNode(); n; n = n->next)
    if (auto* d = dynamic_cast<RDialog*>(n->item)) buttons = " " + std::to_string(d->buttonCount());
  seen += buttons;
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  if (shellStage()->offscreenCanvas()->lockBits(bits, pitch))
    for (auto [x, y] : {std::pair{150, 110}, std::pair{220, 210}, std::pair{420, 210}})
      seen += " " + std::to_string(bits[y * pitch + x]);
  gLooks.push_back(seen);
  return 0;
}

// TestPress x y, TestRelease x y: the mouse at a stage point (the view
// shows the stage from (16, 16)).
int32_t pressAt(VXWord) {
  const int32_t x = RArgList::nextInt() - 16, y = RArgList::nextInt() - 16;
  host::headless::mouseMove(x, y);
  host::headless::mouseDown(x, y);
  return 0;
}
int32_t releaseAt(VXWord) {
  const int32_t x = RArgList::nextInt() - 16, y = RArgList::nextInt() - 16;
  host::headless::mouseUp(x, y);
  return 0;
}

// 4122 the background, 400 x 200 at (120, 100) of colour 30; 4111 a
// graphic; 4113 (Quit) and 4114 (Resume) three-frame buttons at (200, 200)
// and (400, 200), 80 x 30, colours 40-42 and 50-52.
void writeDialogArt(const std::string& path, bool buttons) {
  qvtools::RscWriter w;
  qvtools::AseqSpec back = qvtools::opaqueCard(400, 200, 30);
  back.regX = 120, back.regY = 100;
  qvtools::AseqSpec graphic = qvtools::opaqueCard(40, 40, 35);
  graphic.regX = 300, graphic.regY = 120;
  // The scene: a stage picture of index 20, and a palette giving every index its own grey.
  uint8_t rgb[256][3] = {};
  for (int i = 0; i < 256; ++i) rgb[i][0] = rgb[i][1] = rgb[i][2] = static_cast<uint8_t>(i);
  w.add("ASEQ", 5, qvtools::buildAseq(qvtools::opaqueCard(672, 512, 20))).add("RRGB", 5, qvtools::buildPalette(rgb));
  w.add("ASEQ", 4122, qvtools::buildAseq(still(back))).add("ASEQ", 4111, qvtools::buildAseq(still(graphic)));
  if (buttons) {
    qvtools::AseqSpec quit = qvtools::simpleAnimation(3, 80, 30, 40), resume = qvtools::simpleAnimation(3, 80, 30, 50);
    quit.regX = 200, quit.regY = 200;
    resume.regX = 400, resume.regY = 200;
    w.add("ASEQ", 4113, qvtools::buildAseq(still(quit))).add("ASEQ", 4114, qvtools::buildAseq(still(resume)));
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(w.write(path));
}

class PauseDialogGame : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    app::installModules();
    writeIni("UseDirectDraw=0\r\n");
    RWorldPort::setDataFilePath("");
    FontCache::setFontLoader(nullptr);
    gLooks.clear();
    host::headless::answerBoxes([](const host::headless::BoxRecord&) { return 0; });  // Quit
    VXStaticFunctor clock(clockRuns), esc(pressEscape), press(pressAt), release(releaseAt), seen(look);
    VXScriptCommand::registerCommand("TestClockRuns", &clock);
    VXScriptCommand::registerCommand("TestPressEscape", &esc);
    VXScriptCommand::registerCommand("TestPress", &press);
    VXScriptCommand::registerCommand("TestRelease", &release);
    VXScriptCommand::registerCommand("TestLook", &seen);
  }
  void TearDown() override {
    VXScriptCommand::clearRegistry();
    ShellTest::TearDown();
  }
  int run(const std::string& lines) {
    std::string text = "port=RResourcePort\nplay port activateDLL dialog.rsc\nb=RScenePort\n"
                       "set b resumed heardResumed\nplay b scene 5\nEndTransition\nTestClockRuns\n" +
                       lines + "\nprocedure heardResumed\n[\nsay resumed\n]\n";
    for (char& c : text)
      if (c == '\n') c = '\r';
    spillFile(at("scripts/Startup.mps"), text);
    vxRunModuleStartPass();
    int status = gameMain();
    vxRunModuleStopPass();
    return status;
  }
};

TEST_F(PauseDialogGame, EscapeShowsItResumeGoesOnAndQuitEndsTheGame) {
  writeDialogArt(at("RSC/dialog.rsc"), true);
  size_t boxes = host::headless::boxes().size();
  // Resume, then Escape again and Quit.
  EXPECT_EQ(run("TestLook\nTestPressEscape\npause 1\nTestLook\n"
                "TestPress 440 215\npause 1\nTestRelease 440 215\npause 1\nTestLook\nsay going on\n"
                "TestPressEscape\npause 1\nTestLook\n"
                "TestPress 240 215\npause 1\nTestRelease 240 215\npause 1\nsay never"),
            0);
  EXPECT_EQ(slurpFile(at("debug.txt")), "resumed\ngoing on\n");
  EXPECT_EQ(host::headless::boxes().size(), boxes);  // no host box
  // The scene alone; then the background, Quit and Resume at their first frames.
  EXPECT_EQ(gLooks, (std::vector<std::string>{"hidden - 20 20 20", "shown 2 30 40 50", "hidden - 20 20 20",
                                              "shown 2 30 40 50"}));
}

TEST_F(PauseDialogGame, WithoutTheButtonPicturesTheHostBoxAsks) {
  writeDialogArt(at("RSC/dialog.rsc"), false);
  size_t boxes = host::headless::boxes().size();
  EXPECT_EQ(run("TestPressEscape\npause 1\nsay never"), 0);
  ASSERT_EQ(host::headless::boxes().size(), boxes + 1);
  EXPECT_EQ(host::headless::boxes().back().text, "Quorvane is paused.");
  EXPECT_EQ(slurpFile(at("debug.txt")), "");
}

}  // namespace
