// How the plug-in tells its host's user about a problem: one line on the
// standard error stream, "Vellory: ...". Nothing the plug-in reads or writes
// fails silently.
#pragma once

#include <string>

#include "host/report.h"

namespace vellory {

inline void reportPlugProblem(const std::string& text) { host::reportProblemFrom("Vellory", text); }

}  // namespace vellory
