// A scratch install folder of the sibling product for one test, with the
// test set written by our own writer (tools/fixtures/SiblingFiles.h).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fixtures/SiblingFiles.h"

namespace vellory_test {

constexpr int32_t kFixtureTime = 1700000000;   // Tue Nov 14 22:13:20 2023 UTC

inline std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_EQ(sibling_write_file(path.c_str(), bytes.data(), bytes.size()), 0) << path;
}

struct SiblingTree {
  std::string root, install, users;
  // tag tells two trees of one test apart.
  explicit SiblingTree(bool withTestSet = true, const std::string& tag = "") {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    root = testing::TempDir() + "/vellory-" + std::to_string(getpid()) + "-" + t->test_suite_name() + "-" + t->name() +
           tag;
    std::filesystem::remove_all(root);
    install = root + "/tamberlyn";
    users = install + "/Users";
    std::filesystem::create_directories(users);
    if (withTestSet) {
      EXPECT_EQ(sibling_write_test_set(users.c_str(), kFixtureTime), 0);
    }
  }
  ~SiblingTree() {
    chmod(users.c_str(), 0755);
    std::filesystem::remove_all(root);
  }
  std::string at(const std::string& name) const { return users + "/" + name; }
  // The names in the Users folder, sorted (temporaries would show here).
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(users)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A full variables image of free records made at kFixtureTime, used count 0.
inline std::vector<uint8_t> freshImage() {
  std::vector<uint8_t> img(SIBLING_FILE_BYTES);
  sibling_fresh_image(img.data(), SIBLING_SLOTS, kFixtureTime);
  return img;
}

}  // namespace vellory_test
