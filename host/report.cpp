// Problem reports on the standard error stream.
#include "host/report.h"

#include <cstdio>

namespace host {

void reportProblem(const std::string& text) { reportProblemFrom("kestrl32", text); }

void reportProblemFrom(const std::string& source, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", source.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace host
