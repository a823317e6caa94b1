// The scene port tests' fixture: the game built as its start-up builds it
// (content from one resource file, the shell with its stage, the sound
// hooks, the global commands and the first script, the timer task) on the
// headless backend, with a pause dialog whose buttons show. The test's
// clock starts at a whole second; loop passes come every 10 ms, and every
// line the script says to debug.txt is noted with the time it appeared.
//
// The content, "RSC/scene.rsc": "WAVE" 7 and 9 loop one constant level each
// (7 lies 100 above silence, so a played byte minus 128 is the volume; 9
// lies 60 above it); "ASEQ" 5 and 6 are stage pictures of one index each
// (20 and 30) with a square of index 40 at (100, 100)-(140, 140); "RRGB" 5
// and 6 give index 20 and 40 different colours; "ASEQ" 8 is a small
// animation at (300, 60); "clip.smk" is a movie.
#pragma once

#include <string>
#include <vector>

#include "game/PauseDialog.h"
#include "shell_fixture.h"

class RObject;

constexpr uint8_t kLevel7 = 228, kLevel9 = 188;

class SceneTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game whose first script runs `lines` at once and then waits;
  // the first pass runs them. Procedures may follow the lines.
  void start(const std::string& lines);
  // The shutdown as the game runs it.
  void stop();

  static uint64_t now();             // ms since the start
  void pass();                       // one loop pass at the present time
  void runTo(uint64_t ms);           // passes every 10 ms up to ms after the start
  // What was said since the last look: "MS line", or the lines alone.
  std::vector<std::string> heard();
  std::vector<std::string> said();

  static RObject* object(const char* variable);
  // The volume the music plays at now (-1: none), and the loudest byte of
  // the last 100 ms the device played (a looped sound ends each pass with
  // silence to the end of the device's unit, so a single byte may be 128).
  static int musicVolume();
  static int loudestLately();

  bool started_ = false;

 private:
  void collect();
  size_t seen_ = 0;
  std::vector<std::pair<uint64_t, std::string>> lines_;
};

// A pause dialog that shows its buttons; the test closes it with
// onPauseDialogButton.
class ShowingDialog final : public PauseDialog {
 public:
  void setScreenCursor(int32_t) override {}
  void addGraphic(int32_t) override {}
  bool addButton(int32_t, int32_t) override { return true; }
};
