// The process's environment variables.
#pragma once

#include <string>

namespace host {

std::string environmentValue(const char* name);   // "" when unset

}  // namespace host
