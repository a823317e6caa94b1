// The shell's global script commands and the first script "Startup.mps".
#pragma once

#include <cstdint>

class VXIStream;
class VXScript;

// Registers the commands, switches the interpreter to run-to-completion
// event handling and creates the first script. True when "Startup.mps" was
// loaded (it is then running); otherwise one alert naming the file has
// been shown and no script runs.
bool registerGlobalCommands();
// Only the commands (tests).
void registerShellCommands();
VXScript* firstScript();
// A whole-file stream over name when the file search path finds it.
VXIStream* openScriptStream(const char* name);
// Deletes the first script's interpreter and closes the scripts' output file.
void shutdownCommands();

// A pseudo-random integer in [0, n): 0 when n < 1; when the draw equals
// exclude, the next value (wrapping to 0) instead.
int64_t randomBelow(int64_t n, int64_t exclude);
