// Atomic replacement keeps the old file on failure and the new one on success.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/paths.h"

namespace {

std::string slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AtomicWrite, ReplacesOrKeepsTheOldFile) {
  std::string dir = testing::TempDir() + "/qv-atomic-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string path = dir + "/KESTRL.DAT";
  std::string err;
  ASSERT_TRUE(host::writeFileAtomically(path, "Version\n5\n", 10, err)) << err;
  EXPECT_EQ(slurp(path), "Version\n5\n");
  ASSERT_TRUE(host::writeFileAtomically(path, "second", 6, err)) << err;
  EXPECT_EQ(slurp(path), "second");
  // No temporary files are left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  if (geteuid() != 0) {  // root may write anywhere
    chmod(dir.c_str(), 0500);
    EXPECT_FALSE(host::writeFileAtomically(path, "third", 5, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(slurp(path), "second");
    chmod(dir.c_str(), 0700);
  }
  EXPECT_FALSE(host::writeFileAtomically(dir + "/missing/x.dat", "x", 1, err));
  std::filesystem::remove_all(dir);
}

TEST(Paths, WritableAndDataDirectory) {
  std::string dir = testing::TempDir() + "/qv-paths-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string ini = dir + "/KESTRL.INI";
  EXPECT_FALSE(host::isWritableFile(ini));
  std::ofstream(ini) << "[x]\n";
  EXPECT_TRUE(host::isWritableFile(ini));
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(host::userDataDirectory(), dir + "/quorvane");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/quorvane"));
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

}  // namespace
