// The whole start-up and shutdown, headless: the order of the steps seen
// through what each had done, a failed check that makes no window and still
// saves the data file, the generator seeded from the clock, a
// silenced warning on the next start, the first script missing, the pause
// dialog's fallback box and the movie it freezes, the exit movie, and the
// stage centred on the screen.
#include <gtest/gtest.h>

#include "app/Wiring.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/script/VXRandom.h"
#include "engine/script/VXScriptCommand.h"
#include "game/FontCache.h"
#include "game/GameMain.h"
#include "game/GameShell.h"
#include "game/GlobalCommands.h"
#include "game/PauseDialog.h"
#include "game/ShellSeams.h"
#include "host/audio.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/ending.h"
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

// What the services show at a moment of the run, one word each: the movie's
// palette highlight installed, the world port's data file path and the port
// started, the content's loader hooks, the application, the first script, a
// font in the cache, the data file on disk.
std::string services() {
  std::string s;
  auto add = [&](bool on, const char* word) {
    if (on) s += s.empty() ? word : std::string(" ") + word;
  };
  add(RSmackerMovie::paletteHighlightHook != nullptr, "palette");
  add(!RWorldPort::dataFilePath().empty(), "path");
  add(RWorldPort::isStarted(), "world");
  add(FontCache::fontLoader() != nullptr, "content");
  add(gApp != nullptr, "shell");
  add(firstScript() != nullptr, "script");
  add(FontCache::entryCount() > 0, "fonts");
  add(std::filesystem::exists("KESTRL.DAT"), "saved");  // the data directory is the current one
  return s;
}

// The moments: a start-up check's question, the first script's run (which
// also takes a font from the cache), and the shutdown stopping the sounds.
std::string gAtCheck, gAtRun, gAtSoundStop;
uint32_t gDrawAtRun = 0;
int32_t snapshotRun(VXWord) {
  FontCache::acquireByName("Sans", 0, 12);  // held until the cache shuts down
  gAtRun = services();
  gDrawAtRun = VXRandom::next();
  return 0;
}
void snapshotSoundStop() { gAtSoundStop = services(); }

int32_t pressEscape(VXWord) {
  host::headless::keyDown(host::kVkEscape, 1);
  host::headless::keyUp(host::kVkEscape, 1);
  return 0;
}

int32_t requestClose(VXWord) {
  host::headless::closeRequest();
  return 0;
}

// The system's request to end: a terminate signal (through the input
// translator, as the SDL backend hands it on) or the display lost (noted by
// the backend, handed on by its pump).
bool gEndByDisplayLoss = false;
int32_t requestEnd(VXWord) {
  if (gEndByDisplayLoss) host::detail::requestEnd(host::EndCause::DisplayLost);
  else host::headless::quitRequest();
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
    app::installModules();
    writeIni("UseDirectDraw=0\r\n");
    RDialogStub::calls().clear();
    VXStaticFunctor esc(pressEscape), close(requestClose), end(requestEnd);
    VXScriptCommand::registerCommand("TestPressEscape", &esc);
    VXScriptCommand::registerCommand("TestRequestClose", &close);
    VXScriptCommand::registerCommand("TestRequestEnd", &end);
    VXStaticFunctor clock(clockRuns);
    VXScriptCommand::registerCommand("TestClockRuns", &clock);
    VXStaticFunctor cursors(checkCursors);
    VXScriptCommand::registerCommand("TestCheckCursors", &cursors);
    VXStaticFunctor snapshot(snapshotRun);
    VXScriptCommand::registerCommand("TestSnapshot", &snapshot);
    gMoviePasses = 0;
    gStopKey = false;
    gAtCheck = gAtRun = gAtSoundStop = "";
    // What start-up installs is not there before it.
    RSmackerMovie::paletteHighlightHook = nullptr;
    VXTransitionWindow::setPaletteHighlightHook(nullptr);
    RWorldPort::setDataFilePath("");
    FontCache::setFontLoader(nullptr);
    savedSeams_ = shellSeams();
    shellSeams().stopAllSounds = snapshotSoundStop;
  }
  void TearDown() override {
    shellSeams() = savedSeams_;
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
  ShellSeams savedSeams_;
};

TEST_F(GameMainTest, StartsRunsTheFirstScriptAndTearsDownInOrder) {
  script("say started\r\nTestSnapshot\r\nquit\r\n");
  // An 800x600 screen makes the resolution check ask whether to go on.
  host::headless::setScreenSize(800, 600);
  host::headless::answerBoxes([](const host::headless::BoxRecord&) {
    gAtCheck = services();
    return 0;  // Continue
  });
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(gAtCheck, "palette path world");
  EXPECT_EQ(gAtRun, "palette path world content shell script fonts");
  EXPECT_EQ(gAtSoundStop, "palette path world content shell");
  EXPECT_EQ(services(), "palette saved");
  EXPECT_EQ(slurpFile(at("debug.txt")), "started\n");
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
  EXPECT_EQ(host::headless::boxes().size(), 1u);
}

// The sound device opens once, at start-up, at the rate it is kept at; the
// exit movie's turn during the shutdown does not open it again.
TEST_F(GameMainTest, TheSoundDeviceOpensOnceForTheWholeRun) {
  script("quit\r\n");
  host::headless::audioReset();
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(host::headless::audioOpenedRates(), (std::vector<uint32_t>{22050}));
  EXPECT_FALSE(host::audio::isOpen());
}

TEST_F(GameMainTest, AFailedCheckMakesNoWindowAndStillSaves) {
  script("TestSnapshot\r\nquit\r\n");
  host::headless::setScreenSize(640, 400);
  EXPECT_NE(start(), 0);
  EXPECT_EQ(gAtRun, "");        // no script ran
  EXPECT_EQ(gAtSoundStop, "");  // nor was anything started to stop
  EXPECT_EQ(services(), "palette saved");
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

TEST_F(GameMainTest, TheGeneratorIsSeededFromTheClockAtStartUp) {
  script("TestSnapshot\r\nquit\r\n");
  uint32_t draws[3];
  const uint64_t clocks[3] = {5000, 5000, 7000};
  for (int i = 0; i < 3; ++i) {
    host::headless::setNowMs(clocks[i]);
    VXRandom::next();  // wherever the sequence stood before
    resetSettingsForTesting();
    EXPECT_EQ(start(), 0);
    draws[i] = gDrawAtRun;
  }
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_NE(draws[0], draws[2]);
}

TEST_F(GameMainTest, AMissingFirstScriptSaysSoAndEndsCleanly) {
  EXPECT_NE(start(), 0);
  EXPECT_EQ(gAtSoundStop, "palette path world content shell");  // the shutdown still ran
  EXPECT_EQ(services(), "palette saved");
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

TEST_F(GameMainTest, TheSystemsRequestToEndSavesWithoutAskingOrTheExitMovie) {
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(tools::writeSmkFile(at("RSC/MVAdExit.smk"), tools::makePatternMovie(64, 48, 10, 100)));
  for (bool displayLost : {false, true}) {
    SCOPED_TRACE(displayLost ? "display lost" : "terminate signal");
    gEndByDisplayLoss = displayLost;
    gMoviePasses = 0;
    resetSettingsForTesting();
    std::filesystem::remove(at("KESTRL.DAT"));
    gAtSoundStop.clear();
    script("TestClockRuns\r\nTestRequestEnd\r\nsay waiting\r\n");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(gAtSoundStop, "palette path world content shell");  // the whole teardown ran
    EXPECT_EQ(services(), "palette saved");
    EXPECT_TRUE(host::headless::boxes().empty());  // no pause box
    EXPECT_EQ(gMoviePasses, 0);
    EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
    EXPECT_EQ(host::endRequested(), displayLost ? host::EndCause::DisplayLost : host::EndCause::Signal);
    host::shutdown();
    host::init(host::BackendKind::Headless);  // the next start has no request
  }
  gEndByDisplayLoss = false;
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
