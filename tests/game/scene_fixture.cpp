// The scene port tests' fixture: content, the game's start and shutdown,
// the clock and what the script says.
#include "scene_fixture.h"

#include <algorithm>

#include "app/Wiring.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/ContentDiscovery.h"
#include "game/FontCache.h"
#include "game/GameShell.h"
#include "game/GlobalCommands.h"
#include "game/RResourcePort.h"
#include "game/RScenePort.h"
#include "game/SoundCommands.h"
#include "host/clock.h"
#include "host/headless/audio_headless.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/sound/VXWaveSound.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

// Builds a small game in the scratch directory and runs it on the headless host under a clock that
// moves only when told to. SetUp prepares the settings, clock and content, start writes the first
// script and brings the shell up, and stop takes it down again. Each pass runs the application
// once and then gathers the new lines of debug.txt with their times. heard and said empty the same
// list, so a line goes to whichever of them is called first.
constexpr uint64_t kStartMs = 100000;  // ticks 6000

// Pixels lie row by row, 672 to a row, so the square's first pixel (100, 100) is at 100 * 672 +
// 100 = 67300 and its last is (139, 139).
std::vector<uint8_t> picture(uint8_t fill) {
  qvtools::AseqSpec spec;
  spec.key = 255;
  qvtools::AseqCel cel;
  cel.width = 672;
  cel.height = 512;
  cel.pixels.assign(672 * 512, fill);
  for (int32_t y = 100; y < 140; ++y)
    for (int32_t x = 100; x < 140; ++x) cel.pixels[static_cast<size_t>(y * 672 + x)] = 40;
  spec.cels.push_back(cel);
  spec.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
  return qvtools::buildAseq(spec);
}

// Starts from a grey ramp and then replaces two entries: with red 200, index 20 is (200, 10, 10)
// and index 40 is (10, 200, 10). Index 30 stays grey in both palettes.
std::vector<uint8_t> palette(uint8_t red) {
  uint8_t rgb[256][3] = {};
  for (int i = 0; i < 256; ++i) rgb[i][0] = rgb[i][1] = rgb[i][2] = static_cast<uint8_t>(i);
  rgb[20][0] = red, rgb[20][1] = 10, rgb[20][2] = 10;
  rgb[40][0] = 10, rgb[40][1] = red, rgb[40][2] = 10;
  return qvtools::buildPalette(rgb);
}

void writeContent(const std::string& dir) {
  qvtools::RscWriter w;
  // 4410 samples at 22050 a second last 200 ms.
  w.add("WAVE", 7, qvtools::buildRiffWave({22050, qvtools::constantSamples(4410, kLevel7)}))
      .add("WAVE", 9, qvtools::buildRiffWave({22050, qvtools::constantSamples(4410, kLevel9)}))
      .add("ASEQ", 5, picture(20))
      .add("ASEQ", 6, picture(30))
      .add("RRGB", 5, palette(200))
      .add("RRGB", 6, palette(90));
  qvtools::AseqSpec sprite = qvtools::simpleAnimation(1, 40, 40, 50, {-2, -1});
  sprite.regX = 300, sprite.regY = 60;
  w.add("ASEQ", 8, qvtools::buildAseq(sprite));
  std::filesystem::create_directories(dir + "/RSC");
  std::filesystem::create_directories(dir + "/scripts");
  // A failed ASSERT leaves only this helper, so writeContent comes last in SetUp; the fatal
  // failure then keeps the test body from running.
  ASSERT_TRUE(w.write(dir + "/RSC/scene.rsc"));
  ASSERT_TRUE(qvtools::writeSmkFile(dir + "/RSC/clip.smk", qvtools::makePatternMovie(64, 48, 400, 100)));
}

std::string crLines(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

PauseDialog* makeShowingDialog(int32_t, int32_t, const VXFunctor*) { return new ShowingDialog; }

}  // namespace

void SceneTest::SetUp() {
  ShellTest::SetUp();
  app::installModules();
  writeIni("UseDirectDraw=0\r\n");
  host::headless::audioReset();
  host::headless::setNowMs(kStartMs);
  VXTransitionWindow::setPaletteHighlightHook(nullptr);
  setPauseDialogMaker(makeShowingDialog);
  writeContent(dir());
}

void SceneTest::TearDown() {
  if (started_) stop();
  setPauseDialogMaker(nullptr);
  ShellTest::TearDown();
}

// The resource file must be discovered before it can be activated, and the script must be on disk
// before the first pass.
void SceneTest::start(const std::string& lines) {
  spillFile(at("scripts/Startup.mps"), crLines("yield 1\n" + lines + "\nwait\n"));
  vxRunModuleStartPass();
  discoverContent();
  RResourcePort::activateFile("scene.rsc", true);
  ASSERT_TRUE(buildShell(3));
  installSoundHooks();
  ASSERT_TRUE(registerGlobalCommands());
  RScenePort::installTimerTask();
  started_ = true;
  pass();
}

void SceneTest::stop() {
  // Cleared first, so a test that calls stop itself does not get a second shutdown from TearDown.
  started_ = false;
  shutdownCommands();
  FontCache::shutdown();
  RScenePort::shutDown();
  stopAllSounds();
  shutdownContent();
  teardownShell();
  VXWaveSound::closeDevice();
  vxRunModuleStopPass();
}

// The subtraction is unsigned: a clock set below kStartMs would wrap to a huge value.
uint64_t SceneTest::now() { return host::nowMs() - kStartMs; }

void SceneTest::pass() {
  if (gApp) gApp->runPass();
  collect();
}

// Stops at the first multiple of the step at or past ms: from 0, runTo(25) makes passes at 10, 20
// and 30. A time already reached makes none.
void SceneTest::runTo(uint64_t ms) {
  while (now() < ms) {
    host::headless::advanceMs(10);
    pass();
  }
}

// seen_ is the offset just past the last whole line taken. From "ab\ncd" it takes "ab" and moves
// to 3; "cd" waits until its line feed arrives. A missing file reads as empty.
void SceneTest::collect() {
  const std::string all = slurpFile(at("debug.txt"));
  for (size_t end; seen_ < all.size() && (end = all.find('\n', seen_)) != std::string::npos; seen_ = end + 1)
    lines_.push_back({now(), all.substr(seen_, end - seen_)});
}

std::vector<std::string> SceneTest::heard() {
  collect();
  std::vector<std::string> out;
  for (const auto& [ms, line] : lines_) out.push_back(std::to_string(ms) + " " + line);
  lines_.clear();
  return out;
}

std::vector<std::string> SceneTest::said() {
  collect();
  std::vector<std::string> out;
  for (const auto& [ms, line] : lines_) out.push_back(line);
  lines_.clear();
  return out;
}

RObject* SceneTest::object(const char* variable) { return VXSymbolTable::global().objectNamed(variable, false); }

int SceneTest::musicVolume() { return RScenePort::musicSound() ? RScenePort::musicSound()->volume() : -1; }

int SceneTest::loudestLately() {
  const std::vector<uint8_t>& p = host::headless::audioPlayed();
  const size_t from = p.size() > 2205 ? p.size() - 2205 : 0;
  // Starting at silence makes 128 the answer when nothing was played, and samples below it never
  // count.
  int loudest = 128;
  for (size_t i = from; i < p.size(); ++i) loudest = std::max(loudest, static_cast<int>(p[i]));
  return loudest;
}
