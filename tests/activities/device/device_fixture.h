// Fixture of the device tests: the stock classes' headless stage shown from
// (16, 16) as the game shows it, scripts run to completion, the device's
// stand-in content served by id (single resources can be left out), a world
// port over a scratch "KESTRL.DAT", recording play and stop hooks whose
// sounds end when the test says so, and a chosen random source.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/device/RTollbeck.h"
#include "activities/device/TollbeckWidgets.h"
#include "activities/stage_mouse.h"
#include "platform/files/files_test_util.h"
#include "tools/fixtures/DeviceContent.h"

namespace device_test {

using Lines = std::vector<std::string>;
using Ids = std::vector<int32_t>;

class DeviceTest : public StageMouseTest {
 public:
  static qvtools::DeviceContent content;
  static Ids played;                    // sound ids, in order
  static Ids stopped;                   // handles stopped
  static std::map<int32_t, std::unique_ptr<VXFunctor>> completions;  // by handle, of sounds playing
  static std::map<int32_t, int32_t> soundOf;                          // handle -> id
  static uint32_t randomValue;          // what the random source gives
  static int32_t nextHandle;
  // The level panels' confirmation, as a stand-in: the backgrounds asked
  // for, in order; answerDialog calls the newest one's callback with a value.
  static Ids dialogs;
  void answerDialog(int32_t value);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Content without the given resources.
  void leaveOut(const std::set<qvtools::DeviceResourceKey>& skipped) { content = qvtools::buildDeviceContent(skipped); }
  // Player "Robin" in the game: visits to IWS1 and HUB, in HUB, every seen* 0.
  void signIn();
  // A property of the active player (world port operands before the value).
  std::string player(const char* name, const std::vector<std::string>& args = {});
  void setPlayer(const char* name, const std::vector<std::string>& args, const std::string& value);
  void setPlayer(const char* name, const std::string& value) { setPlayer(name, {}, value); }

  // Runs "d=RTollbeck 2000 <code>" with handlers that say "closed" and
  // "selected <selectedLocation>", then `more`.
  void open(const std::string& code = "\"\"", const std::string& more = "", const std::string& onClosed = "",
            const std::string& onSelected = "");
  RTollbeck* device() { return dynamic_cast<RTollbeck*>(object("d")); }

  // The stage, where a stand-in's block lies.
  uint8_t shownAt(int32_t x, int32_t y) { return pixel(x, y); }
  // Whether the block of id shows at its own place (its colour at its centre).
  bool showing(int32_t id);
  // The blocks that show at their own places, ascending.
  Ids blocksShown();
  // A click at a stage point (the window is 16 pixels in).
  void clickAt(int32_t x, int32_t y);
  void click(int32_t id);
  // Keys as the frame gives them: a letter is typed text too.
  void type(const std::string& letters, uint32_t mods = 0);
  void key(uint32_t vk, const char* text = "");
  // Ends the sound of that handle (the last one started when -1): its
  // completion runs, as the mixer would run it.
  void finishSound(int32_t handle = -1);
  int32_t lastHandle() const { return nextHandle - 1; }
  // Runs the loop for ms, 100 ms a pass.
  void idleFor(uint64_t ms);
  // The presented colour of a stage point, 0xRRGGBB.
  uint32_t presented(int32_t x, int32_t y);

  ScratchDir scratch;
};

}  // namespace device_test
