// Helpers of the file and resource tests: a scratch directory that goes away
// with the test, and a reset of the file layer's static state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/files/VXResSource.h"
#include "platform/files/VXSearchPath.h"

// Gives tests real files on disk in a directory that lasts as long as the object, and returns the
// file layer's static state to a common start. A test writes its files through the directory
// object, then hands their paths or names to the file classes. Because that state outlives a
// fixture, the reset belongs both before and after a test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qvfiles.XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy.
    buf.push_back(0);
    path_ = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
  }
  ~ScratchDir() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  std::string write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path p = path_ + "/" + rel;
    std::filesystem::create_directories(p.parent_path());
    host::writeWholeFile(p.string(), bytes.data(), bytes.size());
    return p.string();
  }
  std::string write(const std::string& rel, const std::string& text) const {
    return write(rel, std::vector<uint8_t>(text.begin(), text.end()));
  }

 private:
  std::string path_;
};

// Bytes 0, 1, 2, ... (mod 251), so any window shows where it came from.
inline std::vector<uint8_t> patternBytes(size_t n, uint8_t seed = 0) {
  std::vector<uint8_t> v(n);
  // 251 shares no factor with power-of-two window sizes: with seed 0, offset 1024 holds 20, not 0.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i + seed) % 251);
  return v;
}

inline void resetFileLayer() {
  VXResSource::clearAll();
  VXFileCache::destroyAll();
  VXIStreamFile::closeLocated();
  VXIStreamDLL16::closeOpenFile();
  // Otherwise a file already reported in one test would raise no alert in the next.
  VXIStreamDLL16::forgetToldFiles();
  VXSearchPath::clear();
  VXSearchPath::setStrict(false);
  host::clearDriveMap();
}
