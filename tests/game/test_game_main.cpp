// The whole start-up and shutdown, headless: the order of the steps seen
// through what each had done, a failed check that makes no window and still
// saves the data file, the generator seeded from the clock, a silenced
// warning on the next start, the first script missing, a change to a missing
// script (the game ends with status 1), the pause dialog's fallback box (only
// its Quit button quits; without a box only the close request does) and the
// movie it freezes, the exit movie, and the
// stage centred on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Wiring.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/script/VXRandom.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/stock/RPButton.h"
#include "game/FontCache.h"
#include "game/GameMain.h"
#include "game/GameShell.h"
#include "game/GlobalCommands.h"
#include "game/PauseDialog.h"
#include "game/ShellSeams.h"
#include "game/SoundCommands.h"
#include "host/audio.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/ending.h"
#include "host/headless/files_gate.h"
#include "host/headless/display_headless.h"
#include "host/text.h"
#include "host/messages.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/sound/VXSound.h"
#include "platform/draw/VXMemCanvas.h"
#include "engine/transition/VXTransitionWindow.h"
#include "shell_fixture.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/SmkWriter.h"
#include "tools/fixtures/WaveBuilder.h"
#include "engine/stock/VXCursorTrinket.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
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
void snapshotSoundStop() {
  gAtSoundStop = services();
  stopAllSounds();  // what the step does
}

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
// saw the movie playing are counted, and with stopKey a key (with stopClick
// a click beside the movie) ends it early.
int gMoviePasses = 0;
bool gStopKey = false, gStopClick = false;
int32_t clockPass(VXWord) {
  host::headless::advanceMs(50);
  if (!exitMoviePlaying()) return 0;
  if (++gMoviePasses != 2) return 0;
  if (gStopKey) host::headless::keyDown(host::kVkEscape, 1);
  if (gStopClick) {
    host::headless::mouseMove(300, 300);
    host::headless::mouseDown(300, 300);
    host::headless::mouseUp(300, 300);
  }
  return 0;
}
int32_t clockRuns(VXWord) {
  VXStaticFunctor pass(clockPass);
  gApp->setIdleHandler(&pass);
  return 0;
}

// Ends a run that would otherwise wait for ever: a close request after 200
// idle passes, whose pause box quits (its first button).
int gWatchdogPasses = 0;
int32_t watchdogPass(VXWord) {
  if (++gWatchdogPasses == 200) host::headless::closeRequest();
  return 0;
}
int32_t watchdogRuns(VXWord) {
  gWatchdogPasses = 0;
  VXStaticFunctor pass(watchdogPass);
  gApp->setIdleHandler(&pass);
  return 0;
}

// What InstallCursors left in the stage's and display objects' slots.
std::vector<bool> gCursorSlots;
bool gCursorHasPicture = false;
int32_t checkCursors(VXWord) {
  auto* background = dynamic_cast<VXAnimCursor*>(VXTrinketWindow::backgroundCursor);
  gCursorSlots = {background != nullptr, VXTrinket::defaultCursor != nullptr,
                  VXTrinket::defaultDragCursor == VXTrinket::defaultCursor};
  gCursorHasPicture = background && background->hasPicture();
  return 0;
}

// What a double click on the empty stage reached: its mouse-down or its
// double-click handler.
std::vector<std::string> gClicks;
int32_t noteClick(VXWord what) {
  gClicks.push_back(reinterpret_cast<const char*>(what));
  return 0;
}
int32_t doubleClickStage(VXWord) {
  VXTransitionWindow* stage = shellStage();
  VXStaticFunctor down(noteClick, reinterpret_cast<VXWord>("down")), dbl(noteClick, reinterpret_cast<VXWord>("double"));
  stage->setMouseDownHandler(&down);
  stage->setDoubleClickHandler(&dbl);
  stage->onDoubleClick();
  stage->setMouseDownHandler(nullptr);
  stage->setDoubleClickHandler(nullptr);
  return 0;
}

// A square of one colour that counts its draws and its mouse-up events.
class Tile : public VXTrinket {
 public:
  Tile(VXTrinketWindow* w, const VXRect& r) : VXTrinket(w, 1) {
    registerBindings();
    setBoundsRect(r);
    setAttribute(5, 1);  // movable
    invalidateAll();
    VXMemberFunctor<Tile> up(this, &Tile::noteUp, 0);
    bindEvent("mouseUp", &up, nullptr);
  }
  RObject* clone() const override { return nullptr; }
  void draw() override {
    VXMemCanvas* c = offscreenCanvas();
    c->fillColor = VXColor::paletteIndex(12);
    c->frameOn = 0;
    c->fillOn = 1;
    c->drawRect(bounds());
    ++draws;
  }
  int32_t noteUp(VXWord) { return ++ups; }
  int draws = 0, ups = 0;
};

class GameMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    app::installModules();
    // The shell's own tests watch the recording stand-in, not the picture dialog.
    setPauseDialogMaker(nullptr);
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
    VXStaticFunctor watchdog(watchdogRuns);
    VXScriptCommand::registerCommand("TestWatchdog", &watchdog);
    VXStaticFunctor click(doubleClickStage);
    VXScriptCommand::registerCommand("TestDoubleClickStage", &click);
    gClicks.clear();
    gMoviePasses = 0;
    gStopKey = gStopClick = false;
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
  EXPECT_EQ(host::headless::frameIcon().w, 32);  // the program's own icon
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

TEST_F(GameMainTest, AChangeToAMissingScriptEndsTheGameThroughItsShutdown) {
  for (const char* change : {"call", "relay"}) {
    script(std::string("say started\r\n") + change + " \"Scene.mps\"\r\nsay never\r\n");
    std::filesystem::remove(at("KESTRL.DAT"));
    std::filesystem::remove(at("debug.txt"));
    size_t before = host::headless::boxes().size();
    resetSettingsForTesting();
    EXPECT_EQ(start(), 1) << change;
    EXPECT_EQ(services(), "palette saved") << change;  // the whole teardown ran
    EXPECT_EQ(slurpFile(at("debug.txt")), "started\n") << change;
    ASSERT_EQ(host::headless::boxes().size(), before + 1) << change;
    EXPECT_EQ(host::headless::boxes().back().text, "Scene.mps not found") << change;
    EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u) << change;
  }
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
  ASSERT_TRUE(qvtools::writeSmkFile(at("RSC/MVAdExit.smk"), qvtools::makePatternMovie(64, 48, 10, 100)));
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

TEST_F(GameMainTest, ThePauseBoxGoesOnUnlessQuitIsPressed) {
  script("TestClockRuns\r\nTestPressEscape\r\npause 1\r\nTestRequestClose\r\npause 1\r\n"
         "say going on\r\nquit\r\n");
  // Escape and the close box press the box's escape button, Return its default.
  for (bool escape : {true, false}) {
    host::headless::answerBoxes(
        [&](const host::headless::BoxRecord& b) { return escape ? b.escapeIndex : b.defaultIndex; });
    resetSettingsForTesting();
    std::filesystem::remove(at("debug.txt"));
    size_t before = host::headless::boxes().size();
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(slurpFile(at("debug.txt")), "going on\n") << escape;
    ASSERT_EQ(host::headless::boxes().size(), before + 2) << escape;
    const host::headless::BoxRecord& box = host::headless::boxes().back();
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"Quit", "Continue"}));
    EXPECT_EQ(box.buttons[static_cast<size_t>(box.escapeIndex)], "Continue");
    EXPECT_EQ(box.buttons[static_cast<size_t>(box.defaultIndex)], "Continue");
  }
}

TEST_F(GameMainTest, WithoutAPauseBoxOnlyTheCloseRequestQuits) {
  script("TestClockRuns\r\nTestPressEscape\r\npause 1\r\nsay escape did nothing\r\n"
         "TestRequestClose\r\npause 1\r\nsay never\r\n");
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return -1; });  // no box shows
  testing::internal::CaptureStderr();
  EXPECT_EQ(start(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(slurpFile(at("debug.txt")), "escape did nothing\n");
  EXPECT_EQ(services(), "palette saved");  // the whole teardown ran
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")).rfind("Version\n5\n", 0), 0u);
  EXPECT_NE(err.find("kestrl32: the pause box cannot be shown: the game goes on\n"), std::string::npos) << err;
  EXPECT_NE(err.find("kestrl32: the pause box cannot be shown: the close request ends the game\n"), std::string::npos)
      << err;
}

TEST_F(GameMainTest, TheExitMoviePlaysToItsEndOrUntilAKey) {
  script("TestClockRuns\r\nquit\r\n");
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(qvtools::writeSmkFile(at("RSC/MVAdExit.smk"), qvtools::makePatternMovie(64, 48, 10, 100)));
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

// A scene port that hears clicks on the bare background (still there after
// Quit in the pause box) does not take them from the exit movie: the click
// beside the movie ends it.
TEST_F(GameMainTest, AClickBesideTheExitMovieEndsItThoughAScenePortListens) {
  uint8_t rgb[256][3] = {};
  qvtools::RscWriter w;
  w.add("ASEQ", 5, qvtools::buildAseq(qvtools::simpleAnimation(1, 64, 64, 20))).add("RRGB", 5, qvtools::buildPalette(rgb));
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(w.write(at("RSC/scene.rsc")));
  ASSERT_TRUE(qvtools::writeSmkFile(at("RSC/MVAdExit.smk"), qvtools::makePatternMovie(64, 48, 10, 100)));
  script("port=RResourcePort\r\nplay port activateDLL scene.rsc\r\na=RScenePort\r\nplay a scene 5\r\n"
         "b=RScenePort\r\nset b backgroundClicked heard\r\nTestClockRuns\r\nTestPressEscape\r\nsay waiting\r\n"
         "procedure heard\r\n[\r\nsay clicked\r\n]\r\n");
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return 0; });  // Quit
  gStopClick = true;
  EXPECT_EQ(start(), 0);
  EXPECT_LE(gMoviePasses, 5);
  EXPECT_EQ(slurpFile(at("debug.txt")), "waiting\n");
}

TEST_F(GameMainTest, ScriptsActivateResourcesAndInstallTheCursors) {
  std::vector<uint8_t> arrow = qvtools::buildAseq(qvtools::simpleAnimation(2, 12, 12, 20));
  qvtools::RscWriter w;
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

// Like TestWatchdog, but each idle pass gives the file loader's worker a
// moment, so that a background load ends well within the passes.
int32_t patientPass(VXWord) {
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  return watchdogPass(0);
}
int32_t patientWatchdogRuns(VXWord) {
  gWatchdogPasses = 0;
  VXStaticFunctor pass(patientPass);
  gApp->setIdleHandler(&pass);
  return 0;
}

// A script caches a file in the background; the port's "DLLCached" handler
// writes what it learnt, preloads a sound from the file and plays it. The
// start-up installed the push button's click hook.
TEST_F(GameMainTest, AScriptCachesAFileInTheBackgroundAndPlaysASoundFromIt) {
  RPButton::clickSoundHook = nullptr;
  qvtools::RscWriter w;
  w.add("WAVE", 12, qvtools::buildRiffWave({22050, qvtools::constantSamples(2000, 200)}));
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(w.write(at("RSC/Sounds.rsc")));
  VXStaticFunctor watchdog(patientWatchdogRuns);
  VXScriptCommand::registerCommand("TestPatientWatchdog", &watchdog);
  script("procedure cached\r\n[\r\nget port cachedDLLName file\r\nsay DLLCached file\r\n"
         "play port cacheResources 12 WAVE 0\r\nPlaySound 12\r\nsay handle RESULT\r\nquit\r\n]\r\n"
         "port=RResourcePort\r\nset port DLLCached cached\r\nplay port activateDLL sounds.rsc\r\n"
         "play port cacheDLL sounds.rsc 1\r\nTestPatientWatchdog\r\nwait\r\n");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(slurpFile(at("debug.txt")), "DLLCached sounds.rsc\nhandle 0\n");
  EXPECT_TRUE(host::headless::boxes().empty());  // the watchdog did not end it
  EXPECT_EQ(RPButton::clickSoundHook, &playSoundById);
  EXPECT_EQ(playingSoundCount(), 0);  // the shutdown stopped it
}

// One start reads "KESTRL.INI" once, however many settings it asks for.
TEST_F(GameMainTest, TheSettingsFileIsReadOncePerStart) {
  writeIni("UseDirectDraw=1\r\nDisplayFullScreen=0\r\nCDDrive=" + at("cd") + "\r\n");
  script("say started\r\nquit\r\n");
  host::filegate::watch("KESTRL.INI");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(host::filegate::watchedReads(), 1);
  host::filegate::watch("");
  EXPECT_EQ(slurpFile(at("debug.txt")), "started\n");
}

// A first script with LF line ends runs as one with CR LF ends does.
TEST_F(GameMainTest, AFirstScriptWithLfLineEndsRuns) {
  script("TestWatchdog\n; written on this platform\nsay started\nx=2+3\nsay x\nquit\n");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(slurpFile(at("debug.txt")), "started\n5\n");
  EXPECT_TRUE(host::headless::boxes().empty());
}

// A cut-off resource file is named in an alert and the game plays on; a
// cursor whose animation is damaged is the arrow, and stderr says so.
TEST_F(GameMainTest, DamagedContentIsNamedAndTheGameGoesOn) {
  qvtools::RscWriter w;
  w.add("ASEQ", 4061, std::string("not an animation")).add("WAVE", 12, std::string(200, 'w'));
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(w.write(at("RSC/Demo.RSC"), {.truncateData = true}));
  script("port=RResourcePort\r\nplay port activateDLL demo.rsc\r\nInstallCursors\r\n"
         "say done\r\nTestCheckCursors\r\nquit\r\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(start(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(slurpFile(at("debug.txt")), "done\n");
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].text,
            "The resource file \"demo.rsc\" is damaged: 1 of 2 resources\nrun past the end of the file.");
  EXPECT_EQ(gCursorSlots, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(gCursorHasPicture);
  EXPECT_NE(err.find("kestrl32: the cursor animation \"ASEQ\" 4061 cannot be read, so the arrow is shown in its "
                     "place\n"),
            std::string::npos)
      << err;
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
  ASSERT_TRUE(qvtools::writeSmkFile(at("ten.smk"), qvtools::makePatternMovie(64, 48, 10, 100)));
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

// The shell's switch commands from a script: the alert box, double clicks
// off and on again, the corral clamp and the animations' embedded
// coordinates, each off and back on.
TEST_F(GameMainTest, ScriptsSetTheShellSwitchesAndShowAlerts) {
  qvtools::AseqSpec spec = qvtools::simpleAnimation(2, 12, 12, 20);
  spec.regX = 100;
  spec.regY = 50;
  qvtools::RscWriter w;
  w.add("ASEQ", 4500, qvtools::buildAseq(spec));
  std::filesystem::create_directories(at("RSC"));
  ASSERT_TRUE(w.write(at("RSC/Demo.RSC")));
  script("MessageBox \"Lunch is ready\"\r\n"
         "SetDoubleClicksEnabled 0\r\nTestDoubleClickStage\r\n"
         "SetDoubleClicksEnabled 1\r\nTestDoubleClickStage\r\n"
         "port=RResourcePort\r\nplay port activateDLL demo.rsc\r\n"
         "SetUseEmbeddedAnimationCoordinates 0\r\na=VXAnimation 10 20 4500 0\r\n"
         "SetUseEmbeddedAnimationCoordinates 1\r\nb=VXAnimation 10 20 4500 0\r\n"
         "get a x ax\r\nget a y ay\r\nget b x bx\r\nget b y by\r\nsay placed ax ay bx by\r\n"
         "SetCorralTrinketNormalization 0\r\nplay a offset -500 0\r\nget a x ax\r\n"
         "SetCorralTrinketNormalization 1\r\nplay b offset -500 0\r\nget b x bx\r\nsay offset ax bx\r\n"
         "quit\r\n");
  EXPECT_EQ(start(), 0);
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].text, "Lunch is ready");
  EXPECT_EQ(host::headless::boxes()[0].caption, "Alert");
  EXPECT_EQ(host::headless::boxes()[0].flags, 0x3000u);
  EXPECT_EQ(gClicks, (std::vector<std::string>{"down", "double"}));
  // Outside its corral only while the clamp is off.
  EXPECT_EQ(slurpFile(at("debug.txt")), "placed 10 20 100 50\noffset -490 0\n");
  EXPECT_TRUE(VXTrinket::corralNormalization);
  EXPECT_TRUE(VXAnimation::useEmbeddedCoordinates);
}

// RestorePalette gives the stage back the palette the current movie found
// when it took its own; without a movie it changes nothing.
TEST_F(GameMainTest, RestorePaletteUndoesTheCurrentMoviesPalette) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(64, 48, 10, 100);
  src.frames[0].palette = true;
  for (int c = 0; c < 256; ++c)
    for (int k = 0; k < 3; ++k) src.frames[0].paletteRgb[c][k] = 200;
  ASSERT_TRUE(qvtools::writeSmkFile(at("pal.smk"), src));
  ASSERT_TRUE(buildShell(3));
  registerShellCommands();
  VXColor before[256], now[256];
  for (int i = 0; i < 256; ++i) before[i] = VXColor::rgb(static_cast<uint8_t>(i), 90, 30);
  shellStage()->setPalette(before, false);
  ASSERT_EQ(RSmackerMovie::current, nullptr);
  EXPECT_TRUE(VXScriptCommand::call("RestorePalette", {}));
  shellStage()->offscreenCanvas()->getPalette(now);
  EXPECT_FALSE(VXTrinketWindow::paletteDiffers(before, now));

  auto* movie = new RSmackerMovie("pal.smk", 0, 0, nullptr, 0, 1, 0);
  ASSERT_TRUE(movie->isOpen());
  movie->start();
  for (int i = 0; i < 5; ++i) {
    host::headless::advanceMs(100);
    gApp->runPass();
  }
  ASSERT_EQ(RSmackerMovie::current, movie);
  shellStage()->offscreenCanvas()->getPalette(now);
  ASSERT_TRUE(VXTrinketWindow::paletteDiffers(before, now));  // the movie's palette shows
  EXPECT_TRUE(VXScriptCommand::call("RestorePalette", {}));
  shellStage()->offscreenCanvas()->getPalette(now);
  EXPECT_FALSE(VXTrinketWindow::paletteDiffers(before, now));
  delete movie;
  teardownShell();
}

// Switching away from the program in the middle of a drag ends the drag
// (the trinket gets its mouse-up and no longer follows the mouse) and pauses
// the sound output; coming back resumes it and redraws the whole stage.
TEST_F(GameMainTest, DeactivationEndsADragAndPausesSoundsUntilActivation) {
  ASSERT_TRUE(buildShell(3));
  VXTransitionWindow* stage = shellStage();
  stage->setBackground(new VXPictureHolder(672, 512, 8));
  auto* still = new Tile(stage, VXRect(300, 300, 340, 340));
  auto* dragged = new Tile(stage, VXRect(100, 100, 140, 140));
  auto passes = [](int n) {
    for (int i = 0; i < n; ++i) {
      host::headless::advanceMs(40);
      gApp->runPass();
    }
  };
  passes(5);
  // The canvas shows from (16, 16): canvas (116, 116) is screen (100, 100).
  host::headless::mouseMove(100, 100);
  host::headless::mouseDown(100, 100);
  passes(3);
  host::headless::mouseMove(130, 110);
  passes(3);
  ASSERT_EQ(stage->targetTrinket(), dragged);
  ASSERT_EQ(dragged->x(), 130);
  ASSERT_FALSE(VXSound::outputPaused());

  host::headless::focus(false);
  passes(3);
  EXPECT_EQ(dragged->ups, 1);
  EXPECT_EQ(stage->targetTrinket(), nullptr);
  EXPECT_EQ(dragged->tracking, kTrackIdle);
  EXPECT_TRUE(VXSound::outputPaused());

  int drawsBefore = still->draws;
  host::headless::focus(true);
  passes(3);
  EXPECT_FALSE(VXSound::outputPaused());
  EXPECT_GT(still->draws, drawsBefore);  // the whole stage was redrawn
  host::headless::mouseMove(200, 200);  // the button was released elsewhere
  passes(3);
  EXPECT_EQ(dragged->x(), 130);
  host::headless::mouseUp(200, 200);
  passes(3);
  EXPECT_EQ(dragged->ups, 1);
  delete still;
  delete dragged;
  teardownShell();
}

// A close request that arrives while the pause box is up opens nothing
// more: one dialog, one box, and the game goes on after Continue.
TEST_F(GameMainTest, ACloseRequestWhileThePauseBoxIsShownOpensNoSecondOne) {
  ASSERT_TRUE(buildShell(3));
  int asked = 0;
  host::headless::answerBoxes([&](const host::headless::BoxRecord&) {
    if (++asked == 1) {
      EXPECT_TRUE(pauseDialogShown());
      gApp->onClose();  // the frame's close request reaches the shell's close handler
      showPauseDialog();  // and a pause request from elsewhere
    }
    return 1;  // Continue
  });
  gApp->onClose();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(std::count(RDialogStub::calls().begin(), RDialogStub::calls().end(), "make 4122 20000"), 1);
  EXPECT_FALSE(pauseDialogShown());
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
