// Test control of the files service: holds reads of one file until released,
// so a test can show that a slow medium never stalls the main loop.
#pragma once

#include <string>

namespace host::filegate {

// Reads of files whose last path component equals name (any letter case)
// wait until release(); an empty name holds nothing.
void hold(const std::string& name);
void release();
int waitingReads();      // reads waiting at the gate now
int heldReadsTotal();    // reads that have waited since the last hold()
// Counts the reads of files named name (any letter case) without holding them.
void watch(const std::string& name);
int watchedReads();

}  // namespace host::filegate
