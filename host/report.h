// Problems the program reports to the person running it (a line on the
// terminal): failures that must not stop the game but must not pass silently.
#pragma once

#include <string>

namespace host {

// Writes "kestrl32: " + text + "\n" to the standard error stream.
void reportProblem(const std::string& text);
// The same for another part or product: source + ": " + text + "\n".
void reportProblemFrom(const std::string& source, const std::string& text);

}  // namespace host
