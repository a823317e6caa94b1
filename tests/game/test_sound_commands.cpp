// The sound commands on the headless device: handles and the ids that give
// none, what PlaySound with a volume plays, completions that run once (and
// may kill their own sound or start another), StartTransition and the
// shutdown ending every sound, pause and resume, no device, the order the
// commands are registered in, and the push button's click hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/VXScriptCommand.h"
#include "engine/script/memory_script.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stock/RPButton.h"
#include "game/ContentDiscovery.h"
#include "game/GlobalCommands.h"
#include "game/RResourcePort.h"
#include "game/SoundCommands.h"
#include "host/headless/audio_headless.h"
#include "platform/core/VXApp.h"
#include "platform/sound/VXWaveSound.h"
#include "shell_fixture.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"

namespace {

using qvtools::constantSamples;
using Samples = std::vector<uint8_t>;

Samples joined(Samples a, const Samples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "WAVE" 12: 300 samples of 0, then 300 of 255; 13: two seconds of 200.
class SoundCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    host::headless::audioReset();
    qvtools::RscWriter w;
    w.add("WAVE", 12, qvtools::buildRiffWave({22050, joined(constantSamples(300, 0), constantSamples(300, 255))}))
        .add("WAVE", 13, qvtools::buildRiffWave({22050, constantSamples(44100, 200)}));
    std::filesystem::create_directories(at("RSC"));
    ASSERT_TRUE(w.write(at("RSC/sounds.rsc")));
    discoverContent();
    RResourcePort::activateFile("sounds.rsc", false);
    VXSymbolTable::global().init();
    VXScriptCommand::clearRegistry();
    registerShellCommands();  // the sound commands with the others
    gDone.clear();
    gThen = nullptr;
  }
  void TearDown() override {
    stopAllSounds();
    EXPECT_EQ(VXWaveSound::count(), 0);
    VXWaveSound::closeDevice();
    VXScriptCommand::clearRegistry();
    VXSymbolTable::global().clear();
    shutdownContent();
    ShellTest::TearDown();
  }
  static int32_t command(const char* name, const std::vector<std::string>& args) {
    VXSymbolTable::global().at(kEntryResult)->setInt(-99);
    EXPECT_TRUE(VXScriptCommand::call(name, args)) << name;
    return VXSymbolTable::global().at(kEntryResult)->asInt();
  }
  static void run(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 10) {
      host::headless::advanceMs(10);
      VXWaveSound::pump();
    }
  }
  static const Samples& played() { return host::headless::audioPlayed(); }
  static size_t heard() {
    return static_cast<size_t>(std::count_if(played().begin(), played().end(), [](uint8_t s) { return s != 128; }));
  }
  // A completion that notes its number, then does what gThen says.
  static int32_t done(VXWord n) {
    gDone.push_back(static_cast<int>(n));
    if (gThen) gThen(static_cast<int32_t>(n));
    return 0;
  }
  static VXStaticFunctor completion(int n) { return VXStaticFunctor(&done, static_cast<VXWord>(n)); }

  static std::vector<int> gDone;
  static void (*gThen)(int32_t n);
};

std::vector<int> SoundCommandTest::gDone;
void (*SoundCommandTest::gThen)(int32_t) = nullptr;

// Handles count on through the run (here: through the test binary).
TEST_F(SoundCommandTest, IdsWithoutASoundGiveMinusOneAndUseNoHandle) {
  int32_t first = command("PlaySound", {"12"});
  EXPECT_GE(first, 0);
  command("KillSound", {std::to_string(first)});  // nothing plays: the device closes
  for (const char* id : {"0", "65536", "99", ""}) EXPECT_EQ(command("PlaySound", {id}), -1) << id;
  host::headless::setAudioAvailable(false);  // no device: nothing starts, nothing is kept
  EXPECT_EQ(command("PlaySound", {"12"}), -1);
  EXPECT_EQ(playingSoundCount(), 0);
  EXPECT_EQ(VXWaveSound::count(), 0);
  host::headless::setAudioAvailable(true);
  EXPECT_EQ(command("PlaySound", {"12"}), first + 1);
  EXPECT_EQ(command("PlaySound", {"65549"}), first + 2);  // 13 in the low 16 bits
  EXPECT_EQ(playingSoundCount(), 2);
  command("KillSound", {"-1"});
  command("KillSound", {std::to_string(first)});
  EXPECT_EQ(playingSoundCount(), 2);
}

TEST_F(SoundCommandTest, PlaySoundWithAVolumePlaysOnceAtThatVolume) {
  EXPECT_GE(command("PlaySound", {"12", "0", "50"}), 0);
  run(1000);
  // At volume 50, 0 plays as 64 and 255 as 191.
  ASSERT_GE(played().size(), 600u);
  EXPECT_EQ(Samples(played().begin(), played().begin() + 600), joined(constantSamples(300, 64), constantSamples(300, 191)));
  EXPECT_EQ(heard(), 600u);  // once
  EXPECT_EQ(playingSoundCount(), 0);
}

TEST_F(SoundCommandTest, ACompletionRunsOnceAndItsHandleIsThenUnknown) {
  VXStaticFunctor one = completion(1);
  int32_t h = playSoundResource(12, &one, 0);
  EXPECT_TRUE(isPlayingSound(h));
  run(200);
  EXPECT_EQ(gDone, (std::vector<int>{1}));
  EXPECT_FALSE(isPlayingSound(h));
  command("KillSound", {std::to_string(h)});
  command("PauseSound", {std::to_string(h)});
  run(200);
  EXPECT_EQ(gDone, (std::vector<int>{1}));
}

// The first completion kills its own sound, the second starts a loop: each
// record goes once, and the loop is what is left.
TEST_F(SoundCommandTest, CompletionsMayKillTheirOwnSoundAndStartAnother) {
  VXStaticFunctor one = completion(1), two = completion(2);
  static int32_t first = -1, loop = -1;
  gThen = [](int32_t n) {
    if (n == 1) killSoundResource(first);
    else loop = playSoundResource(12, nullptr, 1);
  };
  first = playSoundResource(12, &one, 0);
  playSoundResource(12, &two, 0);
  run(300);
  EXPECT_EQ(gDone, (std::vector<int>{1, 2}));
  EXPECT_EQ(playingSoundCount(), 1);
  EXPECT_TRUE(isPlayingSound(loop));
}

TEST_F(SoundCommandTest, StartTransitionEndsEverySoundWithoutItsCompletion) {
  VXStaticFunctor one = completion(1);
  int32_t loop = command("PlaySound", {"12", "1"});
  playSoundResource(13, &one, 0);
  run(500);
  EXPECT_TRUE(isPlayingSound(loop));  // a loop goes on
  command("StartTransition", {});
  EXPECT_EQ(playingSoundCount(), 0);
  EXPECT_EQ(VXWaveSound::count(), 0);
  size_t before = heard();
  run(500);
  EXPECT_EQ(heard(), before);
  EXPECT_EQ(gDone, std::vector<int>{});
}

// The shutdown stops every wave sound, then frees what the commands started.
TEST_F(SoundCommandTest, AtShutdownEachCompletionRunsAtMostOnce) {
  VXStaticFunctor one = completion(1), two = completion(2);
  playSoundResource(13, &one, 0);
  playSoundResource(13, &two, 0);
  playSoundResource(13, nullptr, 1);
  run(500);  // all three have started
  VXWaveSound::stopAll();
  stopAllSounds();
  std::vector<int> ran = gDone;
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(playingSoundCount(), 0);
  EXPECT_EQ(VXWaveSound::count(), 0);
}

TEST_F(SoundCommandTest, PauseHoldsASoundAndResumeGoesOn) {
  int32_t h = command("PlaySound", {"13"});
  run(100);
  command("PauseSound", {std::to_string(h)});
  command("PauseSound", {std::to_string(h)});  // paused already: nothing
  size_t atPause = heard();
  run(300);
  EXPECT_LE(heard(), atPause + 2048);  // at most what the device had queued
  size_t held = heard();
  run(300);
  EXPECT_EQ(heard(), held);
  command("ResumeSound", {std::to_string(h)});
  command("ResumeSound", {std::to_string(h)});  // playing: nothing
  run(300);
  EXPECT_GT(heard(), held);
  EXPECT_TRUE(isPlayingSound(h));
}

TEST_F(SoundCommandTest, TheCommandsAreRegisteredInOrderAndTheButtonsClickThroughTheHook) {
  VXScriptCommand::clearRegistry();
  registerSoundCommands();
  std::vector<std::string> names;
  for (int32_t i = 0; i < VXScriptCommand::commandCount(); ++i) names.push_back(VXScriptCommand::commandAt(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"KillSound", "PauseSound", "PlaySound", "ResumeSound"}));
  RPButton::clickSoundHook = nullptr;
  installSoundHooks();
  EXPECT_EQ(RPButton::clickSoundHook, &playSoundById);
  EXPECT_TRUE(isPlayingSound(RPButton::clickSoundHook(12)));
  RPButton::clickSoundHook = nullptr;
}

// The four commands from a script, operands as texts.
TEST_F(SoundCommandTest, ScriptsPlayPauseResumeAndKillByHandle) {
  VXApp app(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  MemoryScript script;
  ASSERT_TRUE(script.start("PlaySound 13 1 50\nh=RESULT\nPauseSound h\nResumeSound h\nPlaySound 0\nnone=RESULT\n"
                           "KillSound h\nsay h none\n"));
  for (int i = 0; i < 50; ++i) app.runPass();
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].substr(script.lines[0].find(' ')), " -1");
  EXPECT_EQ(playingSoundCount(), 0);
  script.stop();
}

}  // namespace
