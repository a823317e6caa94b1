// Problem reports on the standard error stream.
#include "host/report.h"

#include <cstdio>

namespace host {

void reportProblem(const std::string& text) {
  std::fprintf(stderr, "kestrl32: %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace host
