// The whole start-up and shutdown, headless: the order of the steps, a
// failed check that makes no window and still saves the data file, a
// silenced warning on the next start, the first script missing, the pause
// dialog's fallback box and the movie it freezes, the exit movie, and the
// stage centred on the screen.
#include <gtest/gtest.h>

#include "engine/movie/RSmackerMovie.h"
#include "engine/script/VXScriptCommand.h"
#include "game/GameMain.h"
#include "game/GameShell.h"
#include "game/PauseDialog.h"
#include "host/headless/display_headless.h"
#include "host/headless/headless.h"
#include "host/text.h"
#include "host/messages.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "engine/transition/VXTransitionWindow.h"
#include "shell_fixture.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/smk_writer.h"
#include "engine/stock/VXCursorTrinket.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"

namespace {

const std::vector<std::string> kFullRun = {
    "installPaletteHighlight", "setDataFilePath", "RWorldPort::startUp", "runSystemChecks", "seedRandom",
    "discoverContent", "buildShell", "installSoundHooks", "registerGlobalCommands", "installTimerTask", "run",
    "shutdownCommands", "FontCache::shutdown", "RScenePort::shutDown", "stopAllSounds", "shutdownContent",
    "teardownShell", "ActionRegistry::clear", "RWorldPort::shutDown"};

int32_t pressEscape(VXWord) {
  host::headless::keyDown(host::kVkEscape, 1);
  host::headless::keyUp(host::kVkEscape, 1);
  return 0;
}

int32_t requestClose(VXWord) {
  host::headless::closeRequest();
  return 0;
}

// The exit movie's clock: each idle pass is 50 ms later; the passes that
// saw the movie playing are counted, and with stopKey a key ends it early.
int gMoviePasses = 0;
bool gStopKey = false;
int32_t clockPass(VXWord) {
  host::headless::advanceMs(50);
  if (!exitMoviePlaying()) return 0;
  if (++gMoviePasses == 2 && gStopKey) host::headless::keyDown(host::kVkEscape, 1);
  return 0;
}
int32_t clockRuns(VXWord) {
  VXStaticFunctor pass(clockPass);
  gApp->setIdleHandler(&pass);
  return 0;
}

// What InstallCursors left in the stage's and display objects' slots.
std::vector<bool> gCursorSlots;
int32_t checkCursors(VXWord) {
  gCursorSlots = {dynamic_cast<VXAnimCursor*>(VXTrinketWindow::backgroundCursor) != nullptr,
                  VXTrinket::defaultCursor != nullptr, VXTrinket::defaultDragCursor == VXTrinket::defaultCursor};
  return 0;
}

class GameMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    writeIni("UseDirectDraw=0\r\n");
    RDialogStub::calls().clear();
    VXStaticFunctor esc(pressEscape), close(requestClose);
    VXScriptCommand::registerCommand("TestPressEscape", &esc);
    VXScriptCommand::registerCommand("TestRequestClose", &close);
    VXStaticFunctor clock(clockRuns);
    VXScriptCommand::registerCommand("TestClockRuns", &clock);
    VXStaticFunctor cursors(checkCursors);
    VXScriptCommand::registerCommand("TestCheckCursors", &cursors);
    gMoviePasses = 0;
    gStopKey = false;
  }
  void TearDown() override {
    VXScriptCommand::clearRegistry();
    ShellTest::TearDown();
  }
  void script(const std::string& text) { spillFile(at("scripts/Startup.mps"), text); }
  int start() {
    vxRunModuleStartPass();
    int status = gameMain();
    vxRunModuleStopPass();
    EXPECT_EQ(gApp, nullptr);
    EXPECT_EQ(host::frameWindow(), 0u);
    return status;
  }
};

TEST_F(GameMainTest, StartsRunsTheFirstScriptAndTearsDownInOrder) {
  script("say started\r\nquit\r\n");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(gameMainSteps(), kFullRun);
  EXPECT_EQ(slurpFile(at("debug.txt")), "started\n");
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
  EXPECT_TRUE(host::headless::boxes().empty());
}

TEST_F(GameMainTest, AFailedCheckMakesNoWindowAndStillSaves) {
  script("quit\r\n");
  host::headless::setScreenSize(640, 400);
  EXPECT_NE(start(), 0);
  EXPECT_EQ(gameMainSteps(), (std::vector<std::string>{"installPaletteHighlight", "setDataFilePath",
                                                        "RWorldPort::startUp", "runSystemChecks",
                                                        "ActionRegistry::clear", "RWorldPort::shutDown"}));
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].text.rfind("Quorvane requires at least 640x480", 0), 0u);
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
}

TEST_F(GameMainTest, ASilencedWarningStaysSilencedOnTheNextStart) {
  script("quit\r\n");
  host::headless::setScreenSize(800, 600);
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return 2; });
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(host::headless::boxes().size(), 1u);
  resetSettingsForTesting();
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_NE(slurpFile(at("KESTRL.DAT")).find("informResolutionWarning\n0\n"), std::string::npos);
}

TEST_F(GameMainTest, AMissingFirstScriptSaysSoAndEndsCleanly) {
  EXPECT_NE(start(), 0);
  std::vector<std::string> expected = kFullRun;
  expected.erase(std::find(expected.begin(), expected.end(), "run"));
  EXPECT_EQ(gameMainSteps(), expected);
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_NE(host::headless::boxes()[0].text.find("Startup.mps"), std::string::npos);
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
}

TEST_F(GameMainTest, EscapeOpensThePauseDialogWhoseFallbackQuits) {
  script("TestPressEscape\r\nsay waiting\r\n");
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return 0; });  // Quit
  EXPECT_EQ(start(), 0);
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].text, "Quorvane is paused.");
  EXPECT_EQ(RDialogStub::calls(), (std::vector<std::string>{"make 4122 20000", "cursor 4061", "graphic 4111",
                                                            "button 4113 4113", "button 4114 4114", "delete"}));
}

TEST_F(GameMainTest, CloseRequestsPauseAndContinueResumes) {
  script("TestRequestClose\r\nTestRequestClose\r\n");
  int answers = 0;
  // Continue the first time, Quit the second.
  host::headless::answerBoxes([&](const host::headless::BoxRecord&) { return answers++ == 0 ? 1 : 0; });
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(answers, 2);
}

TEST_F(GameMainTest, TheExitMoviePlaysToItsEndOrUntilAKey) {
  script("TestClockRuns\r\nquit\r\n");
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(tools::writeSmkFile(at("RSC/MVAdExit.smk"), tools::makePatternMovie(64, 48, 10, 100)));
  EXPECT_EQ(start(), 0);
  EXPECT_GE(gMoviePasses, 9);  // ten frames at 100 ms, 50 ms a pass
  int whole = gMoviePasses;
  gMoviePasses = 0;
  gStopKey = true;
  resetSettingsForTesting();
  EXPECT_EQ(start(), 0);
  EXPECT_LE(gMoviePasses, 5);  // the key's messages take a pass or two to arrive
  EXPECT_LT(gMoviePasses, whole);
  EXPECT_EQ(gameMainSteps(), kFullRun);
}

TEST_F(GameMainTest, ScriptsActivateResourcesAndInstallTheCursors) {
  std::vector<uint8_t> arrow = qvtools::buildAseq(qvtools::simpleAnimation(2, 12, 12, 20));
  RscWriter w;
  w.add("ASEQ", 4061, arrow);
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(w.write(at("RSC/Demo.RSC")));
  script("port=RResourcePort\r\nplay port activateDLL demo.rsc\r\nInstallCursors\r\n"
         "say done\r\nTestCheckCursors\r\nquit\r\n");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(slurpFile(at("debug.txt")), "done\n");
  // 4061 is there; 4063 is not, so the display objects' slots hold null.
  EXPECT_EQ(gCursorSlots, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(VXTrinketWindow::backgroundCursor, nullptr);  // cleared at shutdown
}

TEST_F(GameMainTest, TheStageIsCentredOnTheScreen) {
  EXPECT_EQ(stageRectForScreen(800, 600), VXRect(80, 60, 720, 540));
  EXPECT_EQ(stageRectForScreen(641, 481), VXRect(0, 0, 640, 480));
  host::headless::setScreenSize(800, 600);
  ASSERT_TRUE(buildShell(3));
  VXRect r;
  shellStage()->frameRect(r);
  EXPECT_EQ(r, VXRect(80, 60, 720, 540));
  teardownShell();
  EXPECT_EQ(shellStage(), nullptr);
}

TEST_F(GameMainTest, ThePauseDialogFreezesTheMovieAndResumesOnlyALiveOne) {
  ASSERT_TRUE(tools::writeSmkFile(at("ten.smk"), tools::makePatternMovie(64, 48, 10, 100)));
  ASSERT_TRUE(buildShell(3));
  struct Case {
    const char* name;
    int32_t answer;
    bool deleteMeanwhile;
    int32_t playingAfter;
  } cases[] = {
      {"continue", 1, false, 1},
      {"continue after a script deleted the movie", 1, true, 0},
      {"quit", 0, false, 0},
  };
  for (const Case& c : cases) {
    auto* movie = new RSmackerMovie("ten.smk", 0, 0, nullptr, 0, 1, 0);
    ASSERT_TRUE(movie->isOpen()) << c.name;
    movie->start();
    bool frozen = false;
    host::headless::answerBoxes([&](const host::headless::BoxRecord&) {
      frozen = movie->playing == 0 && !movie->isVisible() && movie->isCollecting();
      if (c.deleteMeanwhile) {
        delete movie;
        movie = nullptr;
      }
      return c.answer;
    });
    showPauseDialog();
    EXPECT_TRUE(frozen) << c.name;
    EXPECT_EQ(pauseDialogShown(), c.answer == 0) << c.name;
    if (movie) {
      EXPECT_EQ(movie->playing, c.playingAfter) << c.name;
      EXPECT_EQ(movie->isCollecting(), c.answer == 0) << c.name;
      delete movie;
    }
  }
  teardownShell();
}

}  // namespace

namespace {

// White pixels on the presented frame in the band of a line of text centred
// on the stage, left and right of its middle 24 columns.
std::vector<int> gInkAside;
int32_t countInkAside(VXWord) {
  const std::vector<uint32_t>& px = host::headless::presentedPixels();
  int ink = 0;
  for (int32_t y = 225; y < 250; ++y)
    for (int32_t x = 200; x < 440; ++x)
      if ((x < 308 || x >= 332) && px[static_cast<size_t>(y) * 640 + x] == 0xFFFFFFu) ++ink;
  gInkAside.push_back(ink);
  return 0;
}

// A set without pictures: the stage starts black, and a text that becomes
// shorter leaves nothing of its longer self behind.
TEST_F(GameMainTest, AStageWithoutPicturesErasesWhatChanges) {
  if (!std::filesystem::exists(host::text::systemFontPath())) GTEST_SKIP() << "system face not installed";
  VXStaticFunctor count(countInkAside);
  VXScriptCommand::registerCommand("TestCountInk", &count);
  gInkAside.clear();
  script("TestClockRuns\r\nt=RText \"WWWWWWWWWWWW\" 255 336 256 1\r\npause 1\r\nTestCountInk\r\n"
         "set t text \".\"\r\npause 1\r\nTestCountInk\r\nquit\r\n");
  EXPECT_EQ(start(), 0);
  ASSERT_EQ(gInkAside.size(), 2u);
  EXPECT_GT(gInkAside[0], 50);  // the wide text reached out there
  EXPECT_EQ(gInkAside[1], 0);
}

}  // namespace
