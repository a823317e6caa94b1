// Area levels: whole-line reading of the pairs file, the level lookup, the
// script members, and names that may not leave the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/stock/RPreData.h"
#include "host/files.h"
#include "engine/script/script_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Line i holds the pair "1 i", so after a parse area i has level i and a wrong lookup shows at
// once. numbered(3) gives "1 1", "1 2" and "1 3".
std::string numbered(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "1 " + std::to_string(i) + "\n";
  return text;
}

// A pair belongs to an area by its line number, not by its first number, which only decides
// whether the level counts. In "12 10\n1 3\n" area 1 has level 10 and area 2 has level 3.
TEST(RPreDataTable, LinesBecomeAreaLevels) {
  struct Row {
    const char* what;
    std::string text;
    int32_t area, level;
  };
  const Row rows[] = {
      {"third line", "1 1\n1 2\n1 4\n", 3, 4},
      {"first number 0 means no level", "1 1\n0 4\n", 2, 0},
      {"a long line is one area", "12 10\n1 3\n", 1, 10},
      {"a long line does not shift the next", "12 10\n1 3\n", 2, 3},
      {"no blank: the missing number is 0", "7\n1 3\n", 1, 0},
      {"no blank keeps later lines", "7\n1 3\n", 2, 3},
      {"CR LF line ends", "1 5\r\n1 6\r\n", 2, 6},
      {"last line without a line end", "1 5\n1 6", 2, 6},
      {"empty line is an area without a level", "\n1 6\n", 2, 6},
      {"negative level", "1 -3\n", 1, -3},
      {"area 50", numbered(50), 50, 50},
      {"area 51", numbered(60), 51, 0},
      {"area 0", numbered(5), 0, 0},
      {"negative area", numbered(5), -1, 0},
      {"huge numbers clamp", "99999999999 99999999999\n", 1, 2147483647},
  };
  // The table is static, so the rows share it and each parse has to replace what the row before
  // left. The first row gives area 2 level 2, and the second row then expects 0 there.
  for (const Row& r : rows) {
    RPreData::parseTable(r.text.data(), r.text.size());
    EXPECT_EQ(RPreData::levelOf(r.area), r.level) << r.what;
  }
}

TEST(RPreDataTable, LinesAfterTheFiftiethAreIgnored) {
  std::string text = numbered(50) + std::string(5000, '9') + "\n" + numbered(100);
  RPreData::parseTable(text.data(), text.size());
  for (int32_t a = 1; a <= RPreData::kAreas; ++a) ASSERT_EQ(RPreData::levelOf(a), a);
}

TEST(RPreDataPaths, NamesStayInTheDataDirectory) {
  RPreData::setDataDirectory("data");
  EXPECT_EQ(RPreData::resolve("levels.txt"), "data/levels.txt");
  EXPECT_EQ(RPreData::resolve("sub\\levels.txt"), "data/sub\\levels.txt");
  // Two dots are refused only as a whole path component, so a name that merely begins with them
  // stays usable. The refused names below give the empty string, and a backslash separates
  // components just as a slash does.
  EXPECT_EQ(RPreData::resolve("..levels"), "data/..levels");
  for (const char* bad : {"", "/etc/passwd", "\\x.txt", "C:\\x.txt", "c:x.txt", "..", "../x.txt", "a/../../x.txt",
                          "a\\..\\x.txt", "a/.."})
    EXPECT_EQ(RPreData::resolve(bad), "") << bad;
  EXPECT_EQ(RPreData::resolve(nullptr), "");
  // An empty directory falls back to the current one. This also undoes the static "data" setting
  // for the tests that follow.
  RPreData::setDataDirectory("");
  EXPECT_EQ(RPreData::dataDirectory(), ".");
}

// Counts the entries of /proc/self/fd, which needs Linux. The iteration holds a descriptor of its
// own that is counted too, so only the difference between two calls means anything.
int openDescriptors() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}

// Gives each test an empty data directory with a "sub" folder in it. The directory setting is
// static, so TearDown puts it back to "." before the folders go.
class PreDataTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    RPreData::setDataDirectory(dir.string());
  }
  void TearDown() override {
    ScriptTest::TearDown();
    RPreData::setDataDirectory(".");
    fs::remove_all(dir);
    fs::remove_all(outside);
  }
  void write(const fs::path& p, const std::string& text) { host::writeWholeFile(p.string(), text.data(), text.size()); }

  fs::path dir = fs::absolute("predata_data");
  // A sibling of the data directory, so that "../predata_outside" leads to it from there.
  fs::path outside = fs::absolute("predata_outside");
};

TEST_F(PreDataTest, ScriptReadsLevelsChecksAndCutsTheFile) {
  write(dir / "levels.txt", "1 1\n0 4\n1 4\n");
  // fileExists reports what the last checkFile found, so it is 0 at first although the file is on
  // disk. Area 3 reads 4, area 2 reads 0 because its first number is 0, and a read without an area
  // gives 0. The second cutFile finds no file and the script still reaches "done".
  run("d=RPreData levels.txt\nget d fileExists e\nsay e\nplay d checkFile\nget d fileExists e\nsay e\n"
      "get d areaLevel 3 v\nget d areaLevel 2 w\nget d areaLevel x\nsay v w x\n"
      "play d cutFile\nplay d checkFile\nget d fileExists e\nsay e\nplay d cutFile\nsay done");
  EXPECT_EQ(lines, (Lines{"0", "1", "4 0 0", "0", "done"}));
  EXPECT_FALSE(fs::exists(dir / "levels.txt"));
  EXPECT_FALSE(RPreData::readFileOpen());
}

TEST_F(PreDataTest, TableIsClassWideAndLoadedOnFirstRead) {
  write(dir / "a.txt", "1 7\n");
  write(dir / "b.txt", "1 8\n");
  // Both objects are made before the first read. If creation loaded the table, x would already be
  // 8.
  run("a=RPreData a.txt\nb=RPreData b.txt\nget a areaLevel 1 x\nget b areaLevel 1 y\nget a areaLevel 1 z\n"
      "say x y z");
  EXPECT_EQ(lines, (Lines{"7 8 8"}));  // a's later read sees the table that b loaded
}

TEST_F(PreDataTest, MissingFileGivesLevelZero) {
  run("d=RPreData none.txt\nget d areaLevel 1 v\nplay d checkFile\nget d fileExists e\nsay v e");
  EXPECT_EQ(lines, (Lines{"0 0"}));
}

TEST_F(PreDataTest, LoadsCloseThePreviousReadFile) {
  write(dir / "levels.txt", "1 2\n");
  RPreData::loadTable("levels.txt");
  // Counted after a first load because the read file stays open after loading. Each of the 20
  // further loads must close the file before it, or the count would grow.
  const int before = openDescriptors();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RPreData::loadTable("levels.txt"), 1);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_TRUE(RPreData::readFileOpen());
  EXPECT_EQ(RPreData::levelOf(1), 2);
  RPreData d("levels.txt", 2);
  d.cutFile();
  EXPECT_FALSE(RPreData::readFileOpen());
}

TEST_F(PreDataTest, UnsafeNamesNeitherReadNorDeleteOutside) {
  fs::create_directories(outside);
  write(outside / "victim.txt", "1 9\n");
  const std::string up = "../" + outside.filename().string() + "/victim.txt";
  // One name climbs out of the directory and the other is absolute. Had either been read, area 1
  // would have level 9.
  for (const std::string& name : {up, (outside / "victim.txt").string()}) {
    RPreData d(name.c_str(), 0);
    EXPECT_EQ(RPreData::levelOf(1), 0) << name;
    d.checkFile();
    EXPECT_EQ(d.exists(), 0) << name;
    d.cutFile();
    EXPECT_TRUE(fs::exists(outside / "victim.txt")) << name;
  }
  RPreData sub("sub", 2);  // a directory in the data directory is not deleted
  sub.cutFile();
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  // The counterpart to the refused names: a path into a subfolder is accepted, and mode 0 loads it
  // in the constructor.
  write(dir / "sub" / "in.txt", "1 3\n");
  RPreData inner("sub/in.txt", 0);
  EXPECT_EQ(RPreData::levelOf(1), 3);
}

TEST_F(PreDataTest, WriteModeWritesPairsAndAnyDestructorClosesIt) {
  {
    RPreData w("out.txt", 1);
    EXPECT_TRUE(RPreData::writeFileOpen());
    // writePair is static and writes to the one class-wide output file, which the constructor
    // opened in mode 1. The text is compared only after the block, when the destructor has closed
    // the file.
    RPreData::writePair(1, 3);
    RPreData::writePair(0, 0);
  }
  EXPECT_FALSE(RPreData::writeFileOpen());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(host::readWholeFile((dir / "out.txt").string(), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1 3\n0 0\n");
  RPreData bad("../out.txt", 1);
  EXPECT_FALSE(RPreData::writeFileOpen());
}

TEST_F(PreDataTest, LongFileNamesAreKeptWhole) {
  const std::string name = std::string(40, 'n') + ".txt";
  write(dir / name, "1 6\n");
  RPreData d(name.c_str(), 0);
  EXPECT_EQ(d.fileName(), name);
  EXPECT_EQ(RPreData::levelOf(1), 6);
}

}  // namespace
