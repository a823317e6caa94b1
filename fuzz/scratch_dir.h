// A private directory for one fuzz target run, removed again at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The path lives to the very end of the process (the removal at exit runs
// after the destructors of statics made later).
inline std::string*& fuzzScratchSlot() {
  static std::string* path = nullptr;
  return path;
}

// "/tmp/<stem>XXXXXX", made at the first call; empty when it cannot be made.
inline const std::string& fuzzScratchDir(const char* stem) {
  std::string*& p = fuzzScratchSlot();
  if (!p) {
    p = new std::string(std::string("/tmp/") + stem + "XXXXXX");
    if (!mkdtemp(p->data())) {
      p->clear();
    } else {
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(*fuzzScratchSlot(), ec);
      });
    }
  }
  return *p;
}
