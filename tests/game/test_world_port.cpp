// Settings and the data directory, the player data file, the world port's
// globals and the warning that can be silenced for good.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "game/CheckDialogs.h"
#include "game/PlayerDataFile.h"
#include "game/StartupChecks.h"
#include "host/headless/display_headless.h"
#include "platform/core/VXApp.h"
#include "shell_fixture.h"

namespace {

// Tests the settings lookup, the reading and composing of the player data file, the life of the
// world port's globals from start to shutdown, and the start checks that show warning boxes. The
// parser tests work on strings in memory, while the fixture tests call setDataFilePath before
// startUp and mostly compare the bytes left on disk after a save. A save happens at shutDown as
// well as at writeDataFile, so tests that count messages count both. Settings stay remembered
// until resetSettingsForTesting, and the headless backend keeps a growing list of boxes, so many
// checks compare against an earlier count.
const std::string kDefaultHeader =
    "Version\n5\ninformResolutionWarning\n1\ninformColorsWarning\n1\ninformWinGWarning\n1\n"
    "informDirectDrawSwitchFailedWarning\n1\ninformDirectDrawVersionWarning\n1\n"
    "informDirectDrawNotFoundWarning\n1\nGLOBAL_END\n";

using SettingsTest = ShellTest;

// The same call gives two answers. Without a settings file the directory is xdg/quorvane, which
// must exist by the time its path is returned; once writeIni has put a file in dir(), that
// directory is used. The reset in between is needed because the first answer is remembered.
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
    // The file of the previous case has to go, or the nullptr case would read that one instead of
    // running without settings.
    std::filesystem::remove(at("KESTRL.INI"));
    if (c.ini) writeIni(c.ini);
    EXPECT_EQ(cdDrive(), c.drive) << (c.ini ? c.ini : "no settings file");
  }
  resetSettingsForTesting();  // the next start reads the file afresh
  writeIni("UseDirectDraw=1\r\nDisplayFullScreen=x\r\n");
  EXPECT_EQ(readSettingInt("UseDirectDraw"), 1);
  // Text that is not a number, here x, reads as 0.
  EXPECT_EQ(readSettingInt("DisplayFullScreen"), 0);
}

TEST(DataFile, GlobalsPartOfTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    // Depends on the first two lines: format 4 is refused, 5 and 6 pass. It is separate from the
    // damage text, which is set for format 6 too.
    bool recognised;
    // Complete pairs only: the last name b without a value is not counted. "GLOBAL_END\r" is not
    // the end marker, so it is taken as a name with x as its value, which makes one pair.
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
    DataFileContents g = parseDataFile(p, c.bytes.size());
    EXPECT_EQ(g.recognised, c.recognised) << c.name;
    EXPECT_EQ(g.globals.size(), c.values) << c.name;
    // playersStart has to stay within the file even when nothing is recognised, since substr
    // throws past the end. A refused file, or one without an end of globals, puts it at the very
    // end, which leaves an empty rest.
    EXPECT_EQ(c.bytes.substr(g.playersStart), c.players) << c.name;
  }
}

// A piece holds at most 1023 characters, so 2000 come as 1023 and 977. The line feed ends the
// second piece and gives no empty line of its own. The last line counts without a line feed, and
// the fourth call reports the end.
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
  // The explicit length keeps the zero bytes, at which a plain literal would end. These 7 bytes
  // and the 1521 zeros make up the 1528-byte block; the line feed and carriage return in it must
  // be copied as data.
  std::string players("\x05\x00\x00\x00\n\r\x0b", 7);
  players += std::string(1521, '\0') + "playerName\nAna\r\nPLAYER_END\n";
  std::string old = "Version\n5\ninformColorsWarning\n0\nGLOBAL_END\n" + players;
  auto recordsOf = [](const std::string& file) {
    return parseDataFile(reinterpret_cast<const uint8_t*>(file.data()), file.size()).players;
  };
  // An empty value still takes a line of its own, so names and values stay in step. The old file's
  // informColorsWarning does not come along: only the records are taken from it.
  std::vector<uint8_t> out = composeDataFile({{"a", "1"}, {"b", ""}}, recordsOf(old));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Version\n5\na\n1\nb\n\nGLOBAL_END\n" + players);
  // Records of format 3 are not taken over, so what comes out is a file of format 5 with neither
  // globals nor players.
  out = composeDataFile({}, recordsOf("Version\n3\nGLOBAL_END\n" + players));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Version\n5\nGLOBAL_END\n");
}

// One player record as the writer lays it out: the binary block (line feeds
// and "PLAYER_END" inside it are data), then name/value lines.
std::string playerRecord(const std::string& name, const std::string& extraLines = "") {
  std::string block(1528, '\x07');
  // The text is exactly 12 bytes long, so the block stays at 1528. A reader that searched for the
  // end line from the start of the record would stop at offset 101, in the middle of the block.
  block.replace(100, 12, "\nPLAYER_END\n");
  block[1527] = '\n';
  return block + "playerName\n" + name + "\n" + extraLines + "PLAYER_END\n";
}

// One record is 1528 + 11 + 4 + 11 = 1554 bytes, so three make 4662. The tests that cap files at
// 4000 bytes rely on this being larger.
const std::string kThreePlayers = playerRecord("Ana") + playerRecord("Ben") + playerRecord("Cai");

// A box's text (or what it should hold) without spaces and line ends: boxes
// wrap long lines at spaces and cut words longer than a line.
std::string unwrapped(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != ' ') out += c;
  return out;
}

std::string withCrLf(const std::string& text) {
  std::string out;
  // The three line feeds inside each binary block change as well, so the block grows from 1528 to
  // 1531 bytes and the records no longer lie where the reader expects them.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The over-long rows differ in what the pieces do to the pairs. 1024 characters leave a second
// piece of one character, which shifts names against values. 2500 give pieces of 1023, 1023 and
// 454, which together with the name a form two neat pairs, so the damage shows only in the line
// length. A value of exactly 1023 is still whole.
TEST(DataFile, WhatTheReaderDoesNotTakeWhole) {
  const std::string head = "Version\n5\ninformColorsWarning\n0\nGLOBAL_END\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* damage;  // a part of the reason; "" when the file is whole
  } cases[] = {
      {"three players", head + kThreePlayers, ""},
      {"no players", head, ""},
      {"empty", "", ""},
      {"a value of the longest length", "Version\n5\na\n" + std::string(1023, 'v') + "\nGLOBAL_END\n", ""},
      {"CR LF copy", withCrLf(head + kThreePlayers), "CR LF"},
      {"damaged Version line", "Versoin\n5\nGLOBAL_END\n" + kThreePlayers, "first line"},
      {"Version line alone", "Version\n", "ends after its first line"},
      {"older format", "Version\n4\nGLOBAL_END\n" + kThreePlayers, "format number \"4\""},
      {"newer format", "Version\n6\nGLOBAL_END\n" + kThreePlayers, "format number \"6\""},
      {"huge format number", "Version\n99999999999999999999999\nGLOBAL_END\n", "format number \"9999"},
      {"not a number", "Version\nfive\nGLOBAL_END\n", "format number \"five\""},
      {"damaged GLOBAL_END line", "Version\n5\na\n1\nGLOBAL_EDN\n" + kThreePlayers, "no \"GLOBAL_END\""},
      {"over-long global line", "Version\n5\na\n" + std::string(1024, 'v') + "\nGLOBAL_END\n", "longer than 1023"},
      {"over-long line, pairs in step", "Version\n5\na\n" + std::string(2500, 'v') + "\nGLOBAL_END\n",
       "longer than 1023"},
      {"a name without its value", "Version\n5\na\nGLOBAL_END\n" + kThreePlayers, "out of step"},
      {"over-long player line", head + playerRecord("Ana", "note\n" + std::string(3000, 'n') + "\n"),
       "longer than 1023"},
      {"cut in a block", head + playerRecord("Ana") + playerRecord("Ben").substr(0, 1000), "cut short"},
      {"cut in the lines", head + kThreePlayers.substr(0, kThreePlayers.size() - 4), "no \"PLAYER_END\""},
  };
  for (const Case& c : cases) {
    DataFileContents g = parseDataFile(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    // A whole file needs an exact comparison: find would match an empty part in any text and let a
    // false report pass.
    if (!*c.damage) EXPECT_EQ(g.damage, "") << c.name;
    else EXPECT_NE(g.damage.find(c.damage), std::string::npos) << c.name << ": " << g.damage;
  }
}

using WorldPortTest = ShellTest;

TEST_F(WorldPortTest, FreshStartWritesTheSwitchesButNotInGame) {
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  // The preset text shows whether the call wrote anything. A known name replaces it, while a name
  // in the wrong case leaves the variable as it was.
  std::string v = "unset";
  RWorldPort::getGlobalValue("informColorsWarning", v);
  EXPECT_EQ(v, "1");
  // This global can be read like the switches but does not reach the file: the header compared
  // after shutDown has no such line.
  RWorldPort::getGlobalValue("inGame", v);
  EXPECT_EQ(v, "0");
  v = "untouched";
  RWorldPort::getGlobalValue("informcolorswarning", v);  // names are exact
  EXPECT_EQ(v, "untouched");
  RWorldPort::shutDown();
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), kDefaultHeader);
}

TEST_F(WorldPortTest, StoredValuesReplaceTheDefaultsAndPlayersSurvive) {
  std::string tail = playerRecord("Ana");
  spillFile(at("KESTRL.DAT"), "Version\n5\ninformWinGWarning\n0\nunknown\nvalue\nGLOBAL_END\n" + tail);
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  std::string v;
  RWorldPort::getGlobalValue("informWinGWarning", v);
  EXPECT_EQ(v, "0");
  // One switch comes from the file and the other is changed while running; both have to be in the
  // saved file.
  RWorldPort::setGlobalValue("informColorsWarning", "0");
  RWorldPort::shutDown();
  std::string expected = kDefaultHeader;
  // The lengths cover the name, a line feed and one digit: 19 + 2 = 21 here and 17 + 2 = 19 for
  // the next.
  expected.replace(expected.find("informColorsWarning\n1"), 21, "informColorsWarning\n0");
  expected.replace(expected.find("informWinGWarning\n1"), 19, "informWinGWarning\n0");
  // A value no global takes is kept, after the known ones.
  expected.replace(expected.find("GLOBAL_END"), 10, "unknown\nvalue\nGLOBAL_END");
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), expected + tail);
}

// Runs the function with writes capped at limit bytes a file (as on a full
// disk: writes past it fail with EFBIG).
template <typename F>
void withFileSizeLimit(rlim_t limit, F f) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit capped = old;
  // Only the soft limit is lowered, since a process may raise that again up to the hard limit
  // without special rights.
  capped.rlim_cur = limit;
  // By default SIGXFSZ ends the process; with the signal ignored, the write fails instead. So it
  // is ignored before the cap is set and restored only after the cap is lifted.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &capped);
  // The cap covers every regular file the process writes meanwhile, including the temporary one
  // behind CaptureStderr, so the captured messages have to stay below it too.
  f();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
}

// The search goes on one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(WorldPortTest, AFailedSaveKeepsTheOldFileAndTellsThePlayerOnce) {
  const std::string old = "Version\n5\nGLOBAL_END\n" + kThreePlayers;
  struct Case {
    const char* name;
    // A name of 250 characters is still valid, but a suffix such as .tmp-a1B2c3 adds 11, and 261
    // exceeds the usual limit of 255.
    std::string file;
    rlim_t sizeLimit;
  } cases[] = {
      // A name so long that no temporary name fits beside it.
      {"no temporary file", std::string(250, 'k'), RLIM_INFINITY},
      {"disk full", "KESTRL.DAT", 4000},
  };
  for (const Case& c : cases) {
    std::string path = at(c.file);
    spillFile(path, old);
    RWorldPort::setDataFilePath(path);
    RWorldPort::startUp();
    // Taken after startUp, which has nothing to report for a whole file, so the one extra box must
    // come from the failed saves.
    size_t boxes = host::headless::boxes().size();
    testing::internal::CaptureStderr();
    withFileSizeLimit(c.sizeLimit, [] {
      EXPECT_FALSE(RWorldPort::writeDataFile());
      EXPECT_FALSE(RWorldPort::writeDataFile());
      // Shutting down tries to save once more. That makes three failures and three lines on
      // stderr, but still a single box.
      RWorldPort::shutDown();
    });
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "was not saved"), 3u) << c.name << ": " << said;
    ASSERT_EQ(host::headless::boxes().size(), boxes + 1) << c.name;
    const host::headless::BoxRecord& box = host::headless::boxes().back();
    EXPECT_EQ(unwrapped(box.text).rfind(unwrapped("Your progress could not be saved in " + path), 0), 0u) << c.name << ": " << box.text;
    EXPECT_EQ(slurpFile(path), old) << c.name;
    // A failed save also has to clean up after itself: no half-written temporary file may stay
    // beside the data file.
    for (auto& e : std::filesystem::directory_iterator(dir()))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << c.name << ": " << e.path();
    std::filesystem::remove(path);
  }
}

TEST_F(WorldPortTest, AFileTheReaderDoesNotTakeWholeIsCopiedAsideBeforeItIsReplaced) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CR LF copy", withCrLf("Version\n5\ninformColorsWarning\n0\nGLOBAL_END\n" + kThreePlayers)},
      {"damaged Version line", "Vers\n5\nGLOBAL_END\n" + kThreePlayers},
      {"damaged GLOBAL_END line", "Version\n5\nGLOBAL_EN\n" + kThreePlayers},
      {"over-long line", "Version\n5\n" + std::string(1100, 'x') + "\n1\nGLOBAL_END\n" + kThreePlayers},
      {"format number out of range", "Version\n-5\nGLOBAL_END\n" + kThreePlayers},
  };
  const std::string data = at("KESTRL.DAT"), bad = at("KESTRL.DAT.bad");
  for (const Case& c : cases) {
    spillFile(data, c.bytes);
    // Taken before startUp here, because the start itself already finds and reports the damage.
    size_t boxes = host::headless::boxes().size();
    testing::internal::CaptureStderr();
    RWorldPort::setDataFilePath(data);
    RWorldPort::startUp();
    // Checked before shutDown: the copy has to exist before any save replaces the original.
    EXPECT_EQ(slurpFile(bad), c.bytes) << c.name;
    RWorldPort::shutDown();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("kestrl32: the player data file " + data + " is damaged ("), 0u) << c.name << ": " << said;
    // A single line means that the save at shutDown neither reports the damage again nor makes a
    // second copy.
    EXPECT_EQ(count(said, "\n"), 1u) << c.name << ": " << said;
    EXPECT_NE(said.find("copied to " + bad + "\n"), std::string::npos) << c.name << ": " << said;
    ASSERT_EQ(host::headless::boxes().size(), boxes + 1) << c.name;
    EXPECT_NE(unwrapped(host::headless::boxes().back().text).find(unwrapped("kept as " + bad)), std::string::npos) << c.name;
    EXPECT_EQ(slurpFile(bad), c.bytes) << c.name;
    EXPECT_EQ(slurpFile(data).rfind("Version\n5\ninformResolutionWarning\n1\n", 0), 0u) << c.name;
    // Frees the name for the next case, whose copy would otherwise go to KESTRL.DAT.bad.1.
    std::filesystem::remove(bad);
  }
}

TEST_F(WorldPortTest, CopiesAsideTakeTheFirstFreeNameAndNeverReplaceOne) {
  const std::string data = at("KESTRL.DAT"), damaged = "Version\n4\nGLOBAL_END\n" + kThreePlayers;
  spillFile(at("KESTRL.DAT.bad"), "first");
  spillFile(at("KESTRL.DAT.bad.2"), "third");
  // A link to nothing still occupies its name, though exists() follows it and answers no. A copy
  // written through it would create the file "nowhere", which the last check rules out.
  std::filesystem::create_symlink("nowhere", at("KESTRL.DAT.bad.3"));
  // Taken at first are .bad, .bad.2 and .bad.3, so the first copy goes to .bad.1. The second round
  // finds that one taken as well and moves on to .bad.4.
  for (const char* expected : {"KESTRL.DAT.bad.1", "KESTRL.DAT.bad.4"}) {
    // Needed in each round, as the save at shutDown has replaced the damaged file with a whole
    // one.
    spillFile(data, damaged);
    RWorldPort::setDataFilePath(data);
    RWorldPort::startUp();
    RWorldPort::shutDown();
    EXPECT_EQ(slurpFile(at(expected)), damaged) << expected;
  }
  EXPECT_EQ(slurpFile(at("KESTRL.DAT.bad")), "first");
  EXPECT_EQ(slurpFile(at("KESTRL.DAT.bad.2")), "third");
  EXPECT_TRUE(std::filesystem::is_symlink(at("KESTRL.DAT.bad.3")));
  EXPECT_FALSE(std::filesystem::exists(at("nowhere")));
}

TEST_F(WorldPortTest, ADamagedFileFoundAtASaveIsCopiedAsideFirst) {
  const std::string data = at("KESTRL.DAT"), damaged = withCrLf("Version\n5\nGLOBAL_END\n" + kThreePlayers);
  RWorldPort::setDataFilePath(data);
  RWorldPort::startUp();
  // The damage appears only after the start, so the save itself has to examine the file it is
  // about to replace.
  spillFile(data, damaged);
  EXPECT_TRUE(RWorldPort::writeDataFile());
  EXPECT_EQ(slurpFile(at("KESTRL.DAT.bad")), damaged);
  EXPECT_EQ(slurpFile(data), kDefaultHeader);
  // This save meets the whole file written just before, so it must not make another copy.
  RWorldPort::shutDown();
  EXPECT_FALSE(std::filesystem::exists(at("KESTRL.DAT.bad.1")));
}

TEST_F(WorldPortTest, ADamagedFileThatCannotBeCopiedIsNotReplaced) {
  const std::string data = at("KESTRL.DAT"), damaged = withCrLf("Version\n5\nGLOBAL_END\n" + kThreePlayers);
  spillFile(data, damaged);
  size_t boxes = host::headless::boxes().size();
  testing::internal::CaptureStderr();
  // The damaged file is longer than 4000 bytes, so its copy fails, while a file of defaults would
  // fit easily. The refused save is therefore due to the missing copy and not to the cap.
  withFileSizeLimit(4000, [&] {
    RWorldPort::setDataFilePath(data);
    RWorldPort::startUp();
    EXPECT_FALSE(RWorldPort::writeDataFile());
    RWorldPort::shutDown();
  });
  std::string said = testing::internal::GetCapturedStderr();
  // Reported once each by startUp, writeDataFile and shutDown, while the player sees one box.
  EXPECT_EQ(count(said, "cannot be copied aside"), 3u) << said;
  EXPECT_EQ(host::headless::boxes().size(), boxes + 1);
  EXPECT_EQ(slurpFile(data), damaged);
  // The part of the copy that did fit must not remain, or it would pass for a complete one.
  EXPECT_FALSE(std::filesystem::exists(at("KESTRL.DAT.bad")));
}

TEST_F(WorldPortTest, StartUpRemovesTheWritersLeftoversOnly) {
  const std::string whole = "Version\n5\nGLOBAL_END\n" + kThreePlayers;
  spillFile(at("KESTRL.DAT"), whole);
  const std::vector<std::string> leftovers = {"KESTRL.DAT.tmp-a1B2c3", "KESTRL.DAT.tmp-ZZZZZZ"};
  // Only the data file's exact name followed by .tmp- and six letters or digits counts as a
  // leftover. These names miss that by three or seven characters, a dot, another file name or
  // lower case.
  const std::vector<std::string> kept = {"KESTRL.DAT.bad", "KESTRL.DAT.bad.1", "KESTRL.DAT.backup",
                                         "KESTRL.DAT.tmp-abc", "KESTRL.DAT.tmp-a1B2c3d", "KESTRL.DAT.tmp-a1.2c3",
                                         "OTHER.DAT.tmp-a1B2c3", "kestrl.dat.tmp-a1B2c3"};
  for (const std::string& name : leftovers) spillFile(at(name), whole);
  for (const std::string& name : kept) spillFile(at(name), whole);
  // "folder" and "linked" have six letters and so match the name pattern; they must stay because
  // they are not regular files.
  std::filesystem::create_directory(at("KESTRL.DAT.tmp-folder"));
  std::filesystem::create_symlink("KESTRL.DAT.bad", at("KESTRL.DAT.tmp-linked"));
  testing::internal::CaptureStderr();
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  std::string said = testing::internal::GetCapturedStderr();
  for (const std::string& name : leftovers) {
    EXPECT_FALSE(std::filesystem::exists(at(name))) << name;
    EXPECT_NE(said.find("removed " + at(name) + ", left by an interrupted save"), std::string::npos) << said;
  }
  for (const std::string& name : kept) EXPECT_EQ(slurpFile(at(name)), whole) << name;
  EXPECT_TRUE(std::filesystem::is_directory(at("KESTRL.DAT.tmp-folder")));
  EXPECT_TRUE(std::filesystem::is_symlink(at("KESTRL.DAT.tmp-linked")));
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), whole);
}

using WarningTest = ShellTest;

TEST_F(WarningTest, TextResourcesAreTheProgramsOwn) {
  std::string text;
  int32_t n = loadTextResource(1016, text);
  EXPECT_EQ(n, static_cast<int32_t>(text.size()));
  EXPECT_EQ(text, "Quorvane requires at least 640x480 resolution.  For more information on available display "
                  "settings, please see your video card documentation.");
  // The same string is used again, which shows that the call replaces the old text. A missing
  // resource gives a readable message in place of an empty box.
  loadTextResource(999, text);
  EXPECT_EQ(text, "TEXT resource 999 not found.");
}

TEST_F(WarningTest, SilencedWarningStaysSilencedOnTheNextStart) {
  SystemFacts big;
  big.screenWidth = 800;
  big.screenHeight = 600;
  int32_t answer = kWarningSilence;
  // The reply is captured by reference, so the later change to Quit takes effect without a new
  // handler.
  host::headless::answerBoxes([&](const host::headless::BoxRecord&) { return answer; });
  for (int start = 0; start < 2; ++start) {
    RWorldPort::setDataFilePath(at("KESTRL.DAT"));
    RWorldPort::startUp();
    int32_t mode = 0;
    EXPECT_TRUE(runSystemChecks(big, mode)) << start;
    EXPECT_EQ(mode, 3);
    RWorldPort::shutDown();
  }
  // One box over both starts: the answer of the first was saved at shutDown and read back by the
  // second.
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

TEST_F(WarningTest, LongMessagesAreWrappedToFitTheScreen) {
  SystemFacts noSound;
  noSound.soundDeviceOpens = false;  // the sound-driver message, 295 characters
  SystemFacts noSwitch;
  noSwitch.useDirectDraw = 1;  // the display-mode message, 108 characters
  noSwitch.directDrawPresent = true;
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return 0; });  // Continue
  // Each set of facts gets a start of its own and raises one box, in this order, so the first box
  // is the sound message and the second the display one.
  for (const SystemFacts& facts : {noSound, noSwitch}) {
    RWorldPort::setDataFilePath(at("KESTRL.DAT"));
    RWorldPort::startUp();
    int32_t mode = 0;
    runSystemChecks(facts, mode);
    RWorldPort::shutDown();
  }
  ASSERT_EQ(host::headless::boxes().size(), 2u);
  const std::string& sound = host::headless::boxes()[0].text;
  const std::string& display = host::headless::boxes()[1].text;
  EXPECT_EQ(sound.rfind("Quorvane could not access the sound driver", 0), 0u) << sound;
  EXPECT_EQ(display.rfind("Quorvane cannot switch to the optimal display mode.", 0), 0u) << display;
  for (const std::string& text : {sound, display}) {
    size_t start = 0, lines = 0;
    // Walks the lines by their line feeds; the last one ends at the end of the text, and end + 1
    // then stops the loop.
    while (start <= text.size()) {
      size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_LE(end - start, 60u) << text.substr(start, end - start);
      ++lines;
      start = end + 1;
    }
    // At 60 characters a line, 295 need at least 5 lines and 108 at least 2. The loop works on
    // copies, so the text is told apart by content.
    EXPECT_GE(lines, text == sound ? 5u : 2u) << text;
  }
}

TEST_F(WarningTest, FatalMessagesUseTheStopIcon) {
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  SystemFacts small;
  small.screenHeight = 400;
  int32_t mode = 0;
  EXPECT_FALSE(runSystemChecks(small, mode));
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  // The mask keeps bits 4 to 7, which hold the icon, so the check does not depend on which buttons
  // the box has.
  EXPECT_EQ(host::headless::boxes()[0].flags & 0xF0u, 0x10u);
  EXPECT_EQ(host::headless::boxes()[0].text.rfind("Quorvane requires at least 640x480", 0), 0u);
}

TEST_F(WarningTest, FactsComeFromTheHostAndTheSettings) {
  struct Case {
    const char* ini;
    std::vector<host::Size> modes;
    // The display lists 640x480 in each case, yet the mode counts as offered only with
    // UseDirectDraw=1. Mode 5 also needs DisplayFullScreen=1; without it the mode stays 3 although
    // DirectDraw is requested.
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
  // These globals outlive the test, so they go back to the state that other headless tests start
  // from.
  gDirectDrawRequested = false;
  gDirectDrawDeclined = true;
}

}  // namespace
