// Class libraries: loaded only from the library directory, only for plain
// names, each name once per run, and kept while objects of their classes live.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/object/RObject.h"

namespace {

class ClassLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    RClass::setAutoLoad(true);
    RClass::setLibraryDirectory(QV_TEST_LRN_DIR);
    RClass::forgetLibraryAttempts();
  }
  void TearDown() override {
    RClass::unloadLibraries(nullptr);
    RClass::setLibraryDirectory("");
    RClass::forgetLibraryAttempts();
  }
};

TEST_F(ClassLibraries, UnsafeNamesAreNeverLoaded) {
  const char* names[] = {"../lrn_fixtures/RPlugged", "./RPlugged", "RPlugged.x", "R Plugged", "RPlug-ged",
                         "/tmp/RPlugged", "RPlugged/", ""};
  for (const char* n : names) EXPECT_FALSE(RClass::find(n)) << n;
  EXPECT_EQ(RClass::lookup("RPlugged") != nullptr, true);  // the plain name still loads
}

TEST_F(ClassLibraries, LoadsByClassNameWithoutRegardToCase) {
  ASSERT_TRUE(RClass::find("rplugged"));
  EXPECT_NE(RClass::current()->library(), nullptr);
  RObject* o = RObject::create("RPlugged", kArgEnd);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->getProperty("origin"), "library");
  delete o;
}

TEST_F(ClassLibraries, StaysLoadedWhileAnObjectLives) {
  RObject* o = RObject::create("RPlugged", kArgEnd);
  ASSERT_NE(o, nullptr);
  RObject* copy = o->clone();
  delete o;
  RClass::unloadLibraries("RPlugged");
  RClass::unloadLibraries(nullptr);
  RClass::setAutoLoad(false);
  ASSERT_TRUE(RClass::find("RPlugged"));
  EXPECT_EQ(copy->getProperty("origin"), "library");  // its code is still there
  delete copy;
  RClass::unloadLibraries("RPlugged");
  EXPECT_FALSE(RClass::find("RPlugged"));
}

TEST_F(ClassLibraries, EachNameIsTriedOncePerRun) {
  std::filesystem::path empty = std::filesystem::temp_directory_path() / "qv_empty_lrn_dir";
  std::filesystem::create_directories(empty);
  RClass::setLibraryDirectory(empty.string());
  EXPECT_FALSE(RClass::find("RPlugged"));
  RClass::setLibraryDirectory(QV_TEST_LRN_DIR);
  EXPECT_FALSE(RClass::find("RPlugged"));  // already tried
  RClass::forgetLibraryAttempts();
  EXPECT_TRUE(RClass::find("RPlugged"));
  std::filesystem::remove(empty);
}

TEST_F(ClassLibraries, NoDirectoryNoLoading) {
  RClass::setLibraryDirectory("");
  EXPECT_FALSE(RClass::find("RPlugged"));
  RClass::loadLibrary(nullptr);
  EXPECT_FALSE(RClass::exists("RPlugged"));
}

TEST_F(ClassLibraries, LoadAllListsOnlyTheLibraryDirectory) {
  RClass::setAutoLoad(false);
  RClass::loadLibrary(nullptr);
  EXPECT_TRUE(RClass::find("RPlugged"));
  EXPECT_TRUE(RClass::find("RNotStray"));
  // A library without a class of its own name stays loaded; the search fails.
  EXPECT_FALSE(RClass::find("Stray"));
}

TEST_F(ClassLibraries, AutoLoadOff) {
  RClass::setAutoLoad(false);
  EXPECT_FALSE(RClass::find("RPlugged"));
}

}  // namespace
