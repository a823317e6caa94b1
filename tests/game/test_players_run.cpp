// Players across whole runs, headless and wired as the program wires them:
// a run signs a player in, answers and saves at "StartTransition"; the next
// run finds the player as it was left.
#include <gtest/gtest.h>

#include "app/Wiring.h"
#include "engine/script/VXScriptCommand.h"
#include "game/GameMain.h"
#include "platform/core/VXEntry.h"
#include "shell_fixture.h"

namespace {

// Stays empty unless the script reaches "TestSnapshotDataFile", so the finds below also fail when
// the first run stops early.
std::string gSavedMidRun;

// Runs as a script command between "StartTransition" and "quit", so the text it keeps is what was
// on disk before the run began to shut down.
int32_t snapshotDataFile(VXWord) {
  gSavedMidRun = slurpFile(dataFilePath());
  return 0;
}

class PlayersRunTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    app::installModules();
    writeIni("UseDirectDraw=0\r\n");
    VXStaticFunctor snapshot(snapshotDataFile);
    VXScriptCommand::registerCommand("TestSnapshotDataFile", &snapshot);
    gSavedMidRun.clear();
  }
  void TearDown() override {
    VXScriptCommand::clearRegistry();
    ShellTest::TearDown();
  }
  // Plays one whole program run in this process: the script replaces the previous one, settings
  // are reset, and the module start and stop passes bracket gameMain(). The data file is left
  // alone, which is how a second call can find the first one's player.
  int run(const std::string& script) {
    spillFile(at("scripts/Startup.mps"), script);
    resetSettingsForTesting();
    vxRunModuleStartPass();
    int status = gameMain();
    vxRunModuleStopPass();
    return status;
  }
};

TEST_F(PlayersRunTest, AGameSavedAtATransitionComesBackInTheNextRun) {
  EXPECT_EQ(run("w=RWorldPort\r"
                "play w addIntProperty \"stars\"\r"
                "play w activatePlayer \"Ana\"\r"
                "set w stars 3\r"
                "play w correctGuess \"IWS1\"\r"
                "play w correctGuess \"IWS1\"\r"
                "play w incorrectGuess \"IWS1\"\r"
                "StartTransition\r"
                "TestSnapshotDataFile\r"
                "quit\r"),
            0);
  EXPECT_NE(gSavedMidRun.find("playerName\nAna\n"), std::string::npos);
  EXPECT_NE(gSavedMidRun.find("stars\n3\nPLAYER_END\n"), std::string::npos);
  // "stars" is added again before the player is activated, as in the first run.
  EXPECT_EQ(run("w=RWorldPort\r"
                "play w addIntProperty \"stars\"\r"
                "get w playersCount p\r"
                "play w activatePlayer \"Ana\"\r"
                "get w stars s\r"
                "get w wsTotalGuessCount \"IWS1\" n\r"
                "get w wsTotalCorrectGuessCount \"IWS1\" c\r"
                "get w currentLocation l\r"
                "say p s n c l\r"
                "quit\r"),
            0);
  // In the order of "say": 1 player, 3 stars, 3 guesses (2 correct + 1 incorrect), 2 correct, then
  // the location.
  EXPECT_EQ(slurpFile(at("debug.txt")), "1 3 3 2 HUB\n");
}

}  // namespace
