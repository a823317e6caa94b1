// Environment variables.
#include "host/environment.h"

#include <cstdlib>

namespace host {

std::string environmentValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace host
