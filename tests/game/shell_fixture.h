// The game shell tests' fixture: a scratch directory made the current
// directory (with its own per-user data directory), the headless host, and
// the shell's and file layer's static state reset around each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/RWorldPort.h"
#include "game/Settings.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/files/VXIStream.h"
#include "platform/files/files_test_util.h"

inline std::string slurpFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void spillFile(const std::string& p, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A resource's text, read from the start of its stream to its end without
// the zero bytes that fill its last alignment unit; "(none)" for no stream.
inline std::string streamText(VXIStream* s) {
  if (!s) return "(none)";
  s->seek(0);
  std::string text;
  for (int32_t n; (n = s->fillBuffer()) > 0;) text.append(reinterpret_cast<const char*>(s->cursor), static_cast<size_t>(n));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// The same, and the stream deleted.
inline std::string takeText(VXIStream* s) {
  std::string text = streamText(s);
  delete s;
  return text;
}

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch_.path());
    setenv("XDG_DATA_HOME", (scratch_ / "xdg").c_str(), 1);
    resetSettingsForTesting();
    resetFileLayer();
    host::init(host::BackendKind::Headless);
  }
  void TearDown() override {
    if (RWorldPort::isStarted()) RWorldPort::shutDown();
    resetFileLayer();
    host::shutdown();
    resetSettingsForTesting();
    unsetenv("XDG_DATA_HOME");
    std::filesystem::current_path(oldCwd_);
  }
  std::string dir() const { return scratch_.path(); }
  std::string at(const std::string& rel) const { return scratch_ / rel; }
  // A writable settings file makes the current directory the data directory.
  void writeIni(const std::string& body = "") const {
    spillFile(at("KESTRL.INI"), "[Merrowick - CD]\r\n" + body);
  }

  ScratchDir scratch_;
  std::string oldCwd_;
};
