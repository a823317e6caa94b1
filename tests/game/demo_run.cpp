// The headless demo run: content copy, private directories, the replay.
#include "demo_run.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Wiring.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RText.h"
#include "game/GameMain.h"
#include "game/GlobalCommands.h"
#include "game/RWorldPort.h"
#include "game/Settings.h"
#include "host/clock.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"

namespace {
DemoRun* gRun = nullptr;
}

VXIdleTask* DemoRun::finisher_ = nullptr;
std::string DemoRun::finishing_;

void DemoRun::SetUp() {
  ASSERT_FALSE(scratch_.path().empty());
  std::filesystem::copy(QV_DEMO_DIR, content(), std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(scratch_ / "run");
  std::filesystem::permissions(scratch_ / "run", std::filesystem::perms::owner_all);
  oldCwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(content());
  setenv("XDG_DATA_HOME", (scratch_ / "xdg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch_ / "run").c_str(), 1);
  resetSettingsForTesting();
  resetFileLayer();
}

void DemoRun::TearDown() {
  if (RWorldPort::isStarted()) RWorldPort::shutDown();
  resetFileLayer();
  resetSettingsForTesting();
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::current_path(oldCwd_);
}

void DemoRun::useStartup(const std::vector<std::string>& lines) {
  std::ofstream out(contentFile("scripts/Startup.mps"), std::ios::binary | std::ios::trunc);
  for (const std::string& l : lines) out << l << '\r';
}

std::string DemoRun::readContentFile(const std::string& rel) const {
  std::ifstream in(contentFile(rel), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int DemoRun::play(std::vector<Step> steps, uint64_t limitMs) {
  steps_ = std::move(steps);
  nextStep_ = 0;
  sceneryHurried_ = false;
  limitMs_ = limitMs;
  overran_ = false;
  gRun = this;
  char arg0[] = "kestrl32";
  char* argv[] = {arg0, nullptr};
  app::installModules();
  int status = vxMain(1, argv, host::BackendKind::Headless, &DemoRun::gameWithReplay);
  gRun = nullptr;
  delete finisher_;
  finisher_ = nullptr;
  EXPECT_FALSE(overran_) << "the run was still going " << limitMs << " ms after its start";
  EXPECT_EQ(nextStep_, steps_.size()) << "the run ended before all its steps";
  return status;
}

uint64_t DemoRun::elapsedMs() { return host::nowMs() - kStartMs; }

void DemoRun::click(int32_t x, int32_t y) {
  host::headless::mouseMove(x, y);
  host::headless::mouseDown(x, y);
  host::headless::mouseUp(x, y);
}

void DemoRun::finishBackgroundLoad(const std::string& file) {
  finishing_ = file;
  if (!finisher_) {
    VXStaticFunctor f([](VXWord) -> int32_t {
      if (VXFileCache* r = VXFileCache::find(finishing_.c_str())) VXFileCache::finishLoad(r);
      finishing_.clear();
      return 0;
    });
    finisher_ = new VXIdleTask(&f, 0);
  }
  if (gApp) gApp->addIdleTask(finisher_);
}

void DemoRun::pressKey(uint32_t vk) {
  host::headless::keyDown(vk, 1);
  host::headless::keyUp(vk, 1);
}

void DemoRun::pressSpace() {
  host::headless::keyDown(host::kVkSpace, 0x39);
  host::headless::text(" ");
  host::headless::keyUp(host::kVkSpace, 0x39);
}

int DemoRun::loudest(size_t from) {
  const std::vector<uint8_t>& played = host::headless::audioPlayed();
  int most = 0;
  for (size_t i = from; i < played.size(); ++i) most = std::max(most, std::abs(played[i] - 128));
  return most;
}

bool DemoRun::firstScriptWaits() {
  const VXScript* first = firstScript();
  return first && first->running() && first->waiting() && !first->inHandler();
}

void DemoRun::endThroughPause(std::vector<Step>& steps, uint64_t atMs, std::function<bool()> ready) {
  // The pause dialog's Quit button, at a frame point.
  constexpr int32_t kDialogQuitX = 246, kDialogButtonsY = 266;
  steps.push_back({atMs, [] { host::headless::closeRequest(); }, std::move(ready)});
  steps.push_back({atMs + 2 * kPassMs, [] {
                     host::headless::mouseMove(kDialogQuitX, kDialogButtonsY);
                     host::headless::mouseDown(kDialogQuitX, kDialogButtonsY);
                   }});
  steps.push_back({atMs + 5 * kPassMs, [] { host::headless::mouseUp(kDialogQuitX, kDialogButtonsY); }});
}

RObject* scriptObject(const char* variable) { return VXSymbolTable::global().objectNamed(variable, false); }

bool DemoRun::greeted() {
  RObject* queue = scriptObject("intro");
  auto* words = dynamic_cast<RText*>(scriptObject("words"));
  return queue && queue->getProperty("isActive") == "0" && words && !words->text().empty();
}

// The backend was just made by vxMain: its clock and controls are fresh. The
// stage's move and animation beats are class-wide and would otherwise carry
// the times of an earlier run in this process.
int DemoRun::gameWithReplay() {
  host::headless::setNowMs(kStartMs);
  VXTrinketWindow::nextMoveTime = 0;
  VXAnimation::resetBeat();
  host::headless::audioReset();
  host::headless::afterPresent(&DemoRun::afterPass);
  host::headless::answerBoxes(gRun->answerBoxes);
  int status = gameMain();
  host::headless::afterPresent(nullptr);
  return status;
}

void DemoRun::afterPass() {
  DemoRun& r = *gRun;
  uint64_t now = elapsedMs();
  // The greeting caches the scenery file in the background; its worker
  // thread would make everything after it (and so the pictures and the
  // random numbers drawn) depend on the machine's load. Once asked for, the
  // load ends in the next pass, the same in every run.
  if (!r.sceneryHurried_ && VXFileCache::find("scenery.rsc")) {
    r.sceneryHurried_ = true;
    finishBackgroundLoad("scenery.rsc");
  }
  while (r.nextStep_ < r.steps_.size() && r.steps_[r.nextStep_].atMs <= now &&
         (!r.steps_[r.nextStep_].ready || r.steps_[r.nextStep_].ready())) {
    // A step that had to wait for its condition takes the steps after it
    // along, so they keep their spacing from it however long the wait.
    const uint64_t late = r.steps_[r.nextStep_].ready ? now - r.steps_[r.nextStep_].atMs : 0;
    for (size_t i = r.nextStep_ + 1; i < r.steps_.size(); ++i) r.steps_[i].atMs += late;
    r.steps_[r.nextStep_++].act();
  }
  if (now >= r.limitMs_ && gApp) {
    r.overran_ = true;
    gApp->quit();
  }
  host::headless::advanceMs(kPassMs);
}
