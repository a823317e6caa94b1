// The demo played headless through the program's own start (vxMain and
// gameMain): a copy of the built demo content in a scratch directory made the
// current directory, private per-user data and runtime directories (the
// single-instance lock lives in the latter), a clock that starts at a fixed
// time and moves kPassMs each loop pass, and a replay of timed steps (input,
// answers, pictures taken) run after the presents. A script runs one
// statement a pass, so the demo's start-up takes most of a second of this
// clock: a step can wait for it (firstScriptWaits).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "platform/files/files_test_util.h"

class RObject;
class VXIdleTask;

// The object a variable of the scripts holds now (null when none).
RObject* scriptObject(const char* variable);

class DemoRun : public testing::Test {
 protected:
  static constexpr uint64_t kStartMs = 5000;  // also the random seed the game takes from the clock
  static constexpr uint64_t kPassMs = 20;

  struct Step {
    uint64_t atMs;  // after the start: the first present at or after it runs the step
    std::function<void()> act;
    // When set, the step waits past atMs until it holds, and every step
    // after it is put off by as long as it waited.
    std::function<bool()> ready = nullptr;
  };

  void SetUp() override;
  void TearDown() override;

  // Replaces the content's first script (lines are ended with CR, as scripts are).
  void useStartup(const std::vector<std::string>& lines);
  // Runs the program until it ends by itself; a run still going at limitMs
  // after the start fails the test and is ended. Returns the exit status.
  int play(std::vector<Step> steps, uint64_t limitMs = 20000);
  // Milliseconds since the start of the run.
  static uint64_t elapsedMs();

  // Appends the steps that end the run as a player would: the window's
  // close box at atMs (once ready holds, when given), then the pause
  // dialog's Quit.
  static void endThroughPause(std::vector<Step>& steps, uint64_t atMs, std::function<bool()> ready = nullptr);
  // Clicks (press and release) at a frame point, as the mouse does.
  static void click(int32_t x, int32_t y);
  static void pressKey(uint32_t vk);
  // Space as the keyboard gives it: the key, then its character.
  static void pressSpace();
  // How far the loudest byte the device played from byte `from` on lies from silence.
  static int loudest(size_t from = 0);
  // The first script has come to a wait (the demo's, once it has put everything up).
  static bool firstScriptWaits();
  // The demo's greeting is over (played to its end or skipped): its queue
  // no longer runs and the title shows.
  static bool greeted();
  // Ends the background load of a file of the content in the next loop pass
  // (from an idle task, as the loader's own pump would), so that what a
  // picture shows does not wait on the loader's worker.
  static void finishBackgroundLoad(const std::string& file);

  // How the run answers message boxes (unset: the default button).
  host::headless::BoxAnswer answerBoxes;

  std::string content() const { return scratch_ / "content"; }
  std::string contentFile(const std::string& rel) const { return content() + "/" + rel; }
  // A file of the content directory, whole (empty when it cannot be read).
  std::string readContentFile(const std::string& rel) const;

 private:
  static int gameWithReplay();
  static void afterPass();

  static VXIdleTask* finisher_;
  static std::string finishing_;

  ScratchDir scratch_;
  std::string oldCwd_;
  std::vector<Step> steps_;
  size_t nextStep_ = 0;
  uint64_t limitMs_ = 0;
  bool overran_ = false;
  bool sceneryHurried_ = false;
};
