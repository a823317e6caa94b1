// The global commands: random numbers over the whole integer range, the
// scripts' output file and its safe names, the intersection test, fonts
// and the transition commands.
#include <gtest/gtest.h>

#include <map>

#include "engine/script/VXRandom.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/script/VXSymbolTable.h"
#include "game/FontCache.h"
#include "game/GlobalCommands.h"
#include "game/RResourcePort.h"
#include "game/ScriptOutputFile.h"
#include "game/ShellSeams.h"
#include "shell_fixture.h"

namespace {

// Calls the global commands by name, as a script does, and checks the results, files and hook
// calls they leave behind. SetUp empties the command registry and fills it again, and run reads a
// command's answer from the symbol table's kEntryResult entry. The output file, fonts, seams,
// symbols and registry are shared static state, so TearDown resets them before the base fixture
// goes.
class CommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Must come before the commands run: it makes the scratch directory the data directory, where
    // the tests then look for their output files.
    writeIni();
    VXSymbolTable::global().init();
    VXScriptCommand::clearRegistry();
    registerShellCommands();
  }
  void TearDown() override {
    ScriptOutputFile::close();
    FontCache::shutdown();
    shellSeams() = ShellSeams{};
    VXSymbolTable::global().clear();
    VXScriptCommand::clearRegistry();
    ShellTest::TearDown();
  }
  // An unknown command fails the test but does not end it. The value means something only for
  // commands that set a result; other callers ignore it.
  static int32_t run(const char* name, const std::vector<std::string>& args) {
    EXPECT_TRUE(VXScriptCommand::call(name, args)) << name;
    return VXSymbolTable::global().at(kEntryResult)->asInt();
  }
};

TEST_F(CommandTest, RandomNumberStaysInItsRange) {
  EXPECT_EQ(run("RandomNumber", {"5", "5"}), 5);
  for (int i = 0; i < 200; ++i) {
    // The bounds may come in either order.
    int32_t r = run("RandomNumber", {"9", "1"});
    EXPECT_TRUE(r >= 1 && r <= 9) << r;
    // A third operand is a value to leave out: 1 to 2 without 1 leaves only 2.
    EXPECT_EQ(run("RandomNumber", {"1", "2", "1"}), 2);
    // The widest range does not overflow its count.
    int32_t wide = run("RandomNumber", {"-2147483648", "2147483647"});
    (void)wide;
    // The same at the top of the integer range, where adding one to the upper bound would
    // overflow.
    int32_t upper = run("RandomNumber", {"2147483646", "2147483647", "2147483647"});
    EXPECT_EQ(upper, 2147483646);
  }
  std::map<int32_t, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[run("RandomNumber", {"1", "3", "3"})];
  EXPECT_EQ(seen.size(), 2u);
  // About 2000 ones and 1000 twos are expected, so asking for more than one and a half times as
  // many leaves room for chance.
  EXPECT_GT(seen[1], seen[2] * 3 / 2);  // 3 becomes 1: twice as likely as 2
}

TEST_F(CommandTest, RandomBelowUsesTheWholeWideRange) {
  VXRandom::seed(7);
  bool high = false;
  // Each even draw has one chance in two of reaching the upper half, so 64 misses in a row would
  // mean the high bit is never set. Excluding -1 excludes nothing.
  for (int i = 0; i < 64 && !high; ++i) high = randomBelow(int64_t{1} << 32, -1) >= (int64_t{1} << 31);
  EXPECT_TRUE(high);
  EXPECT_EQ(randomBelow(0, -1), 0);
  EXPECT_EQ(randomBelow(1, 0), 0);  // the only value, excluded, wraps to itself
}

// The second operand of OpenFile is "0" to start empty or "1" to append. For WriteToFile its mere
// presence adds the line feed, so even "0" does.
TEST_F(CommandTest, OutputFileWritesTextAndOptionalLineFeeds) {
  run("OpenFile", {"out.txt", "0"});
  run("WriteToFile", {"abc", "0"});
  run("WriteToFile", {"abc"});
  run("CloseFile", {});
  EXPECT_EQ(slurpFile(at("out.txt")), "abc\nabc");
  run("OpenFile", {"out.txt", "1"});
  run("WriteToFile", {"+", "x"});
  run("OpenFile", {"out.txt", "1"});  // closes and reopens
  run("WriteToFile", {"end"});
  run("CloseFile", {});
  EXPECT_EQ(slurpFile(at("out.txt")), "abc\nabc+\nend");
  run("OpenFile", {"out.txt", "0"});
  run("OpenFile", {"out.txt", "0"});
  run("CloseFile", {});
  EXPECT_EQ(slurpFile(at("out.txt")), "");
  run("WriteToFile", {"nothing open"});
  std::filesystem::create_directories(at("scripts"));
  // The backslash and the capital S must still lead to the existing "scripts" directory.
  run("OpenFile", {"Scripts\\log.txt", "0"});
  run("WriteToFile", {"here"});
  run("CloseFile", {});
  EXPECT_EQ(slurpFile(at("scripts/log.txt")), "here");
}

TEST_F(CommandTest, OutputFileRefusesUnsafeNames) {
  spillFile(at("KESTRL.DAT"), "Version\n5\nGLOBAL_END\n");
  const char* refused[] = {"", "../escape.txt", "sub/../../x", "/tmp/abs.txt", "\\abs.txt", "C:\\x.txt",
                           "KESTRL.DAT", "kestrl.ini", "rsc/Kestrl.Dat", "dir/"};
  for (const char* name : refused) {
    testing::internal::CaptureStderr();
    run("OpenFile", {name, "0"});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ScriptOutputFile::isOpen()) << name;
    EXPECT_NE(said.find("refused"), std::string::npos) << name;
    // After a refused open this write must land nowhere; the two comparisons below show that the
    // data and settings files kept their bytes.
    run("WriteToFile", {"overwritten"});
  }
  EXPECT_EQ(slurpFile(at("KESTRL.DAT")), "Version\n5\nGLOBAL_END\n");
  EXPECT_EQ(slurpFile(at("KESTRL.INI")), "[Merrowick - CD]\r\n");
}

TEST_F(CommandTest, IntersectTestNeedsTwoDisplayObjects) {
  VXSymbolTable& table = VXSymbolTable::global();
  // Both names exist here but neither object is a display object, so the answer is 0, as for a
  // missing name.
  table.setObjectNamed("a", RObject::create("RResourcePort"));
  table.setObjectNamed("b", RObject::create("RResourcePort"));
  EXPECT_EQ(run("IntersectTest", {"a", "b"}), 0);
  EXPECT_EQ(run("IntersectTest", {"a", "missing"}), 0);
  EXPECT_EQ(run("IntersectTest", {"missing", "b"}), 0);
}

TEST_F(CommandTest, SubstituteFontTakesFourForms) {
  run("SubstituteFont", {"10", "20"});
  run("SubstituteFont", {"10", "Geneva", "1", "12"});   // replaces the first
  run("SubstituteFont", {"Geneva", "1", "12", "20"});
  run("SubstituteFont", {"Chicago", "0", "9", "Geneva", "1", "12"});
  // Four calls leave three entries, because the first two share the source 10.
  EXPECT_EQ(FontCache::substitutionCount(), 3);
}

TEST_F(CommandTest, StartTransitionSavesAndStopsWhatPlays) {
  // Static because the hooks are lambdas without captures; cleared because it outlives a single
  // run of the test.
  static std::vector<std::string> calls;
  calls.clear();
  shellSeams().pauseMusic = [] { calls.push_back("pauseMusic"); };
  shellSeams().stopAllSounds = [] { calls.push_back("stopAllSounds"); };
  shellSeams().resumeMusic = [] { calls.push_back("resumeMusic"); };
  RWorldPort::setDataFilePath(at("KESTRL.DAT"));
  RWorldPort::startUp();
  RWorldPort::setGlobalValue("informColorsWarning", "0");
  run("StartTransition", {});
  // The value is already in the file while the world port is still running, so StartTransition
  // itself wrote it.
  EXPECT_NE(slurpFile(at("KESTRL.DAT")).find("informColorsWarning\n0\n"), std::string::npos);
  run("EndTransition", {});
  EXPECT_EQ(calls, (std::vector<std::string>{"pauseMusic", "stopAllSounds", "resumeMusic"}));
}

}  // namespace
