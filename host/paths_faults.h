// Test control of saving: fails a chosen step of writeFileAtomically (and of
// writeNewFile, which shares the writing steps) with a chosen errno, cuts a
// write short, or lets a test stop the process at that step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace host::writesteps {

enum class Step { CreateTemporary, Write, Sync, Close, Rename, SyncFolder };

struct Fault {
  int error = 0;             // non-zero: the step fails with this errno
  size_t limit = SIZE_MAX;   // Write: the most bytes this write call writes (0: none)
};

// Called before each step; before each write call for Write, with the bytes
// of the file written so far. A failed Close still closes the file.
using Hook = std::function<Fault(Step step, size_t written)>;
void setHook(Hook hook);   // an empty hook lets every step run as usual

}  // namespace host::writesteps
