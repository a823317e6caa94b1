// The file search path: listed and unlisted directories, the strict switch,
// names that name their place, and letter case.
#include <gtest/gtest.h>

#include "files_test_util.h"
#include "platform/files/VXSearchPath.h"

namespace {

// Fills VXSearchPath with directories and checks which full path resolve returns for a requested
// name. A directory added with true is listed once at that moment, while one added with false is
// checked on disk at each request. The strict switch decides whether a name found nowhere gives an
// empty string or a path in the last directory. The list and the switch are shared by the whole
// process, so they are reset around each test.
class SearchPath : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    dir.write("scripts/Startup.mps", "s");
    dir.write("RSC/Menu.RSC", "m");
    scripts = dir.path() + "\\scripts";
    rsc = dir.path() + "\\RSC";
  }
  void TearDown() override { resetFileLayer(); }
  ScratchDir dir;
  std::string scripts, rsc;
};

TEST_F(SearchPath, StrictListedDirectories) {
  VXSearchPath::setStrict(true);
  VXSearchPath::add(scripts.c_str(), true);
  VXSearchPath::add(rsc.c_str(), true);
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"Menu.RSC", rsc + "\\Menu.RSC"},
      {"menu.rsc", rsc + "\\menu.rsc"},  // spelled as requested
      {"STARTUP.MPS", scripts + "\\STARTUP.MPS"},
      {"other.rsc", ""},
      {"D:\\RSC\\menu.rsc", "D:\\RSC\\menu.rsc"},
      {"RSC\\menu.rsc", "RSC\\menu.rsc"},
      {"", ""},
      {nullptr, ""},
  };
  // Names that already hold a drive or a directory come back unchanged, with no search and no
  // check that the file exists; D: is not even mapped here.
  for (const Case& c : cases) EXPECT_EQ(VXSearchPath::resolve(c.name), c.expected) << (c.name ? c.name : "null");
}

// The resolved path opens the file whatever the letter case of the request.
TEST_F(SearchPath, ResolvedNamesOpenInAnyCase) {
  VXSearchPath::setStrict(true);
  VXSearchPath::add(rsc.c_str(), true);
  for (const char* name : {"menu.rsc", "MENU.rsc"}) {
    host::FileHandle h = host::openRead(VXSearchPath::resolve(name));
    EXPECT_NE(h, host::kNoFile) << name;
    host::closeFile(h);
  }
}

TEST_F(SearchPath, LaxModeFallsBackToTheLastDirectoryUnchecked) {
  // Neither directory holds nowhere.rsc, so the last one added is used. The order of these two
  // calls therefore decides the result.
  VXSearchPath::add(scripts.c_str(), false);
  VXSearchPath::add(rsc.c_str(), false);
  EXPECT_EQ(VXSearchPath::resolve("nowhere.rsc"), rsc + "\\nowhere.rsc");
  EXPECT_EQ(VXSearchPath::resolve("startup.mps"), scripts + "\\startup.mps");  // unlisted: status read
  EXPECT_EQ(VXSearchPath::resolve("menu.rsc"), rsc + "\\menu.rsc");
}

TEST_F(SearchPath, ListingIsASnapshot) {
  VXSearchPath::setStrict(true);
  VXSearchPath::add(rsc.c_str(), true);
  // Written after the listing was taken, so the listed entry cannot know of it.
  dir.write("RSC/late.rsc", "l");
  EXPECT_EQ(VXSearchPath::resolve("late.rsc"), "");
  VXSearchPath::add(rsc.c_str(), false);  // an unlisted entry looks at the disk
  EXPECT_EQ(VXSearchPath::resolve("late.rsc"), rsc + "\\late.rsc");
}

TEST_F(SearchPath, NoDirectoriesReturnsTheName) {
  EXPECT_EQ(VXSearchPath::resolve("menu.rsc"), "menu.rsc");
  // Empty and null directories are ignored and do not count as entries, so the path stays as empty
  // as before.
  VXSearchPath::add("", true);
  VXSearchPath::add(nullptr, true);
  EXPECT_EQ(VXSearchPath::count(), 0);
  VXSearchPath::add((dir.path() + "\\RSC\\").c_str(), false);
  EXPECT_EQ(VXSearchPath::resolve("x"), rsc + "\\x");  // no doubled "\"
}

}  // namespace
