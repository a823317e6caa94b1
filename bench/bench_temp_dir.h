// A private temporary folder for a benchmark's files, removed when the
// benchmark binary ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

class BenchTempDir {
 public:
  BenchTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvbench.XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
  }
  ~BenchTempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BenchTempDir(const BenchTempDir&) = delete;
  BenchTempDir& operator=(const BenchTempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // The folder of this binary's run.
  static const BenchTempDir& get() {
    static BenchTempDir dir;
    return dir;
  }

 private:
  std::string path_;
};
