// Settings and the data directory, the player data file, the world port's
// globals and the warning that can be silenced for good.
#include <gtest/gtest.h>

#include "game/CheckDialogs.h"
#include "game/PlayerDataFile.h"
#include "game/StartupChecks.h"
#include "host/display_headless.h"
#include "platform/VXApp.h"
#include "shell_fixture.h"

namespace {

const std::string kDefaultHeader =
    "Version\n5\ninformResolutionWarning\n1\ninformColorsWarning\n1\ninformWinGWarning\n1\n"
    "informDirectDrawSwitchFailedWarning\n1\ninformDirectDrawVersionWarning\n1\n"
    "informDirectDrawNotFoundWarning\n1\nGLOBAL_END\n";

using SettingsTest = ShellTest;

TEST_F(SettingsTest, DataDirectoryIsHereOnlyWithAWritableSettingsFile) {
  EXPECT_EQ(dataDirectory(), at("xdg/quorvane/"));
  EXPECT_TRUE(std::filesystem::is_directory(at("xdg/quorvane")));
  EXPECT_EQ(dataFilePath(), at("xdg/quorvane/KESTRL.DAT"));
  resetSettingsForTesting();
  writeIni();
  EXPECT_EQ(dataDirectory(), dir() + "/");
}

TEST_F(SettingsTest, CdDriveDefaultsAndGainsItsSeparator) {
  struct Case {
    const char* ini;
    const char* drive;
  } cases[] = {
      {nullptr, "D:\\"},
      {"CDDrive=\r\n", "D:\\"},
      {"CDDrive=E:\r\n", "E:\\"},
      {"CDDrive=F:\\\r\n", "F:\\"},
      {"CDDrive=/media/disc/\r\n", "/media/disc/"},
  };
  for (const Case& c : cases) {
    resetSettingsForTesting();
    std::filesystem::remove(at("KESTRL.INI"));
    if (c.ini) writeIni(c.ini);
    EXPECT_EQ(cdDrive(), c.drive) << (c.ini ? c.ini : "no settings file");
  }
  resetSettingsForTesting();  // the next start reads the file afresh
  writeIni("UseDirectDraw=1\r\nDisplayFullScreen=x\r\n");
  EXPECT_EQ(readSettingInt("UseDirectDraw"), 1);
  EXPECT_EQ(readSettingInt("DisplayFullScreen"), 0);
}

TEST(DataFile, GlobalsPartOfTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool recognised;
    size_t values;
    std::string players;
  } cases[] = {
      {"empty", "", false, 0, ""},
      {"not a data file", "Hello\n5\nGLOBAL_END\nrest", false, 0, ""},
      {"old format", "Version\n4\na\n1\nGLOBAL_END\nrest", false, 0, ""},
      {"version line alone", "Version", false, 0, ""},
      {"plain", "Version\n5\na\n1\nb\n2\nGLOBAL_END\nrest\n", true, 2, "rest\n"},
      {"newer format", "Version\n6\nGLOBAL_END\n", true, 0, ""},
      {"no end of globals", "Version\n5\na\n1\nb", true, 1, ""},
      {"carriage returns stay", "Version\n5\nGLOBAL_END\r\nx", true, 1, ""},
  };
  for (const Case& c : cases) {
    auto* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
    DataFileGlobals g = readDataFileGlobals(p, c.bytes.size());
    EXPECT_EQ(g.recognised, c.recognised) << c.name;
    EXPECT_EQ(g.values.size(), c.values) << c.name;
    EXPECT_EQ(c.bytes.substr(g.playersStart), c.players) << c.name;
  }
}

TEST(DataFile, LongLinesComeInPieces) {
  std::string text(2000, 'x');
  text += "\nend";
  DataLineReader in(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::string a, b, c, d;
  EXPECT_TRUE(in.readLine(a));
  EXPECT_TRUE(in.readLine(b));
  EXPECT_TRUE(in.readLine(c));
  EXPECT_FALSE(in.readLine(d));
  EXPECT_EQ(a.size(), 1023u);
  EXPECT_EQ(b.size(), 977u);
  EXPECT_EQ(c, "end");
}

TEST(DataFile, PlayerRecordsOfTheOldFileAreKeptByteForByte) {
  std::string players("\x05\x00\x00\x00\n\r\x0b", 7);
  players += std::string(1521, '\0') + "playerName\nAna\r\nPLAYER_END\n";
  std::string old = "Version\n5\ninformColorsWarning\n0\nGLOBAL_END\n" + players;
  std::vector<uint8_t> oldBytes(old.begin(), old.end());
  std::vector<uint8_t> out = composeDataFile({{"a", "1"}, {"b", ""}}, &oldBytes);
  EXPECT_EQ(std::string(out.begin(), out.end()), "Version\n5\na\n1\nb\n\nGLOBAL_END\n" + players);
  std::string stale = "Version\n3\nGLOBAL_END\n" + players;
  std::vector<uint8_t> staleBytes(stale.begin(), stale.end());
  out = composeDataFile({}, &staleBytes);
  EXPECT_EQ(std::string(out.begin(), out.end()), "Version\n5\nGLOBAL_END\n");
}

using WorldPortTest = ShellTest;

TEST_F(WorldPortTest, FreshStartWritesTheSwitchesButNotInGame) {
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  std::string v = "unset";
  RWorldPort::getGlobalValue("informColorsWarning", v);
  EXPECT_EQ(v, "1");
  RWorldPort::getGlobalValue("inGame", v);
  EXPECT_EQ(v, "0");
  v = "untouched";
  RWorldPort::getGlobalValue("informcolorswarning", v);  // names are exact
  EXPECT_EQ(v, "untouched");
  RWorldPort::shutDown();
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), kDefaultHeader);
}

TEST_F(WorldPortTest, StoredValuesReplaceTheDefaultsAndPlayersSurvive) {
  std::string tail = std::string("\x01\x02\n\0", 4) + "PLAYER_END\n";
  spillFile(at("KESTRL.DAT"), "Version\n5\ninformWinGWarning\n0\nunknown\nvalue\nGLOBAL_END\n" + tail);
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  std::string v;
  RWorldPort::getGlobalValue("informWinGWarning", v);
  EXPECT_EQ(v, "0");
  RWorldPort::setGlobalValue("informColorsWarning", "0");
  RWorldPort::shutDown();
  std::string expected = kDefaultHeader;
  expected.replace(expected.find("informColorsWarning\n1"), 21, "informColorsWarning\n0");
  expected.replace(expected.find("informWinGWarning\n1"), 19, "informWinGWarning\n0");
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), expected + tail);
}

TEST_F(WorldPortTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  // A name so long that no temporary name fits beside it.
  std::string path = at(std::string(250, 'k'));
  spillFile(path, "Version\n5\nGLOBAL_END\nold players\n");
  RWorldPort::setDataFilePath(path);
  RWorldPort::startUp();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RWorldPort::writeDataFile());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not saved"), std::string::npos) << said;
  EXPECT_EQ(slurpFile(path), "Version\n5\nGLOBAL_END\nold players\n");
}

using WarningTest = ShellTest;

TEST_F(WarningTest, TextResourcesAreTheProgramsOwn) {
  std::string text;
  int32_t n = loadTextResource(1016, text);
  EXPECT_EQ(n, static_cast<int32_t>(text.size()));
  EXPECT_EQ(text, "Quorvane requires at least 640x480 resolution.  For more information on available display "
                  "settings, please see your video card documentation.");
  loadTextResource(999, text);
  EXPECT_EQ(text, "TEXT resource 999 not found.");
}

TEST_F(WarningTest, SilencedWarningStaysSilencedOnTheNextStart) {
  SystemFacts big;
  big.screenWidth = 800;
  big.screenHeight = 600;
  int32_t answer = kWarningSilence;
  host::headless::answerBoxes([&](const host::headless::BoxRecord&) { return answer; });
  for (int start = 0; start < 2; ++start) {
    RWorldPort::setDataFilePath(at("KESTRL.DAT"));
    RWorldPort::startUp();
    int32_t mode = 0;
    EXPECT_TRUE(runSystemChecks(big, mode)) << start;
    EXPECT_EQ(mode, 3);
    RWorldPort::shutDown();
  }
  ASSERT_EQ(host::headless::boxes().size(), 1u) << host::headless::boxes().back().text;
  EXPECT_EQ(host::headless::boxes()[0].caption, "Quorvane");
  EXPECT_EQ(host::headless::boxes()[0].text.rfind("The graphics in Quorvane", 0), 0u);
  // Quit ends the start; the colour warning was never silenced.
  answer = kWarningQuit;
  big.screenWidth = 640;
  big.screenHeight = 480;
  big.bitsPerPixel = 32;
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  int32_t mode = 0;
  EXPECT_FALSE(runSystemChecks(big, mode));
  EXPECT_EQ(host::headless::boxes().size(), 2u);
}

TEST_F(WarningTest, FatalMessagesUseTheStopIcon) {
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  SystemFacts small;
  small.screenHeight = 400;
  int32_t mode = 0;
  EXPECT_FALSE(runSystemChecks(small, mode));
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].flags & 0xF0u, 0x10u);
  EXPECT_EQ(host::headless::boxes()[0].text.rfind("Quorvane requires at least 640x480", 0), 0u);
}

TEST_F(WarningTest, FactsComeFromTheHostAndTheSettings) {
  struct Case {
    const char* ini;
    std::vector<host::Size> modes;
    bool offered;
    int32_t mode;
    bool requested;
  } cases[] = {
      {"UseDirectDraw=0\r\n", {{640, 480}}, false, 3, false},
      {"UseDirectDraw=1\r\nDisplayFullScreen=1\r\n", {{640, 480}}, true, 5, true},
      {"UseDirectDraw=1\r\nDisplayFullScreen=0\r\n", {{640, 480}}, true, 3, true},
  };
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  for (const Case& c : cases) {
    resetSettingsForTesting();  // each case is a start of its own
    writeIni(c.ini);
    host::headless::setDisplayModes(c.modes);
    host::headless::setScreenSize(640, 480);
    SystemFacts f = gatherSystemFacts();
    EXPECT_EQ(f.directDrawModeOffered, c.offered) << c.ini;
    EXPECT_TRUE(f.soundDeviceOpens);
    EXPECT_EQ(f.bitsPerPixel, 8);
    int32_t mode = 0;
    EXPECT_TRUE(runSystemChecks(mode)) << c.ini;
    EXPECT_EQ(mode, c.mode) << c.ini;
    EXPECT_EQ(gDirectDrawRequested, c.requested) << c.ini;
    EXPECT_EQ(gDirectDrawDeclined, !c.requested) << c.ini;
  }
  gDirectDrawRequested = false;
  gDirectDrawDeclined = true;
}

}  // namespace
