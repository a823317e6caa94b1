// The files service: case-insensitive content paths, the drive map, listing,
// identity and the basic operations.
#include <gtest/gtest.h>

#include "files_test_util.h"
#include "host/files.h"

namespace {

// Writes two small files with mixed-case names into a scratch directory and asks the host file
// functions for them under other spellings. A path goes through nativePath, which swaps a mapped
// drive letter for its directory and corrects each component to the case on disk; the opening,
// listing, identity and rename calls are given such inexact paths as well. Handles from openRead
// and createFile are closed by the test that opened them.
class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("RSC/Menu.RSC", "menu");
    dir.write("Scripts/Startup.mps", "start");
  }
  // The drive map is not part of the fixture object, so a mapping made by one test would still be
  // there for the next unless it is cleared here.
  void TearDown() override { host::clearDriveMap(); }
  ScratchDir dir;
};

TEST_F(HostFiles, ContentPathsResolveEachComponentIgnoringCase) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {dir / "RSC/Menu.RSC", dir / "RSC/Menu.RSC"},
      {dir / "rsc/menu.rsc", dir / "RSC/Menu.RSC"},
      {dir.path() + "\\rsc\\MENU.rsc", dir / "RSC/Menu.RSC"},
      {dir / "scripts\\startup.MPS", dir / "Scripts/Startup.mps"},
      {dir / "rsc/missing.rsc", dir / "RSC/missing.rsc"},  // a missing leaf stays as given
  };
  // With the missing leaf, the directory part is still corrected, from "rsc" to "RSC"; only the
  // last component keeps the caller's spelling.
  for (const Case& c : cases) EXPECT_EQ(host::nativePath(c.path), c.expected) << c.path;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(host::readWholeFile(dir.path() + "\\RSC\\menu.rsc", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "menu");
}

TEST_F(HostFiles, DriveLettersMapToMountDirectories) {
  host::mapDrive('d', dir.path());
  EXPECT_EQ(host::nativePath("D:\\rsc\\menu.rsc"), dir / "RSC/Menu.RSC");
  EXPECT_EQ(host::nativePath("d:/Scripts/startup.mps"), dir / "Scripts/Startup.mps");
  EXPECT_EQ(host::nativePath("E:\\rsc\\menu.rsc"), "");  // unmapped drive
  EXPECT_EQ(host::openRead("E:\\rsc\\menu.rsc"), host::kNoFile);
  host::FileHandle h = host::openRead("D:\\RSC\\MENU.RSC");
  EXPECT_NE(h, host::kNoFile);
  EXPECT_EQ(host::fileSize(h), 4);
  host::closeFile(h);
}

TEST_F(HostFiles, ListingHoldsFilesOnly) {
  dir.write("RSC/b.rsc", "b");
  std::filesystem::create_directories(dir / "RSC/sub");
  // The comparison depends on order: "Menu.RSC" comes first because an upper-case M (77) sorts
  // before a lower-case b (98) in byte order. The "sub" directory must not appear.
  EXPECT_EQ(host::listFiles(dir / "rsc"), (std::vector<std::string>{"Menu.RSC", "b.rsc"}));
  EXPECT_TRUE(host::listFiles(dir / "nowhere").empty());
  EXPECT_EQ(host::openRead(dir / "RSC/sub"), host::kNoFile);  // a directory is not a file
  EXPECT_FALSE(host::deletePath(dir / "RSC/sub"));
}

TEST_F(HostFiles, CreateWriteRenameDeleteAndIdentity) {
  host::FileHandle h = host::createFile(dir / "rsc/new.bin");
  ASSERT_NE(h, host::kNoFile);
  EXPECT_EQ(host::writeFile(h, "abcdef", 6), 6);
  EXPECT_TRUE(host::seekFile(h, 2));
  char buf[8] = {};
  // Six bytes were written and the position is 2, so a request for eight gets four. The zeroed
  // buffer supplies the terminator that the string comparison needs.
  EXPECT_EQ(host::readFile(h, buf, 8), 4);
  EXPECT_STREQ(buf, "cdef");
  // A read at an offset leaves the position alone; past the end it reads nothing.
  char at[8] = {};
  EXPECT_TRUE(host::seekFile(h, 1));
  EXPECT_EQ(host::readFileAt(h, 3, at, 8), 3);
  EXPECT_STREQ(at, "def");
  EXPECT_EQ(host::readFileAt(h, 9, at, 2), 0);
  // A negative offset is an error, -1, unlike an offset past the end, which gives 0.
  EXPECT_EQ(host::readFileAt(h, -1, at, 2), -1);
  // The position is still 1 after three reads at an offset, so the next plain read gives "bc".
  EXPECT_EQ(host::readFile(h, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "bc");
  host::FileIdentity a, b, c;
  EXPECT_TRUE(host::fileIdentity(h, a));
  host::closeFile(h);
  EXPECT_TRUE(host::pathIdentity(dir / "RSC/NEW.BIN", b));
  // The identity taken from the open handle must equal the one taken later from a path in other
  // letter case.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(host::pathIdentity(dir / "rsc/menu.rsc", c));
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(host::renamePath(dir / "rsc/new.bin", dir / "RSC/renamed.bin"));
  host::FileStatus st;
  EXPECT_TRUE(host::statPath(dir / "rsc/RENAMED.bin", st));
  EXPECT_EQ(st.size, 6);
  EXPECT_TRUE(host::deletePath(dir / "rsc/renamed.BIN"));
  EXPECT_FALSE(host::statPath(dir / "RSC/renamed.bin", st));
}

TEST_F(HostFiles, ClosedHandleOperationsFail) {
  char b[4];
  EXPECT_EQ(host::readFile(host::kNoFile, b, 4), -1);
  EXPECT_EQ(host::readFileAt(host::kNoFile, 0, b, 4), -1);
  EXPECT_EQ(host::writeFile(host::kNoFile, b, 4), -1);
  EXPECT_FALSE(host::seekFile(host::kNoFile, 0));
  EXPECT_EQ(host::fileSize(host::kNoFile), 0);
  host::closeFile(host::kNoFile);
}

}  // namespace
