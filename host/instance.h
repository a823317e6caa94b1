// One running copy per user and product: an exclusive lock file and a raise
// socket in the per-user runtime directory.
#pragma once

#include <string>

namespace host {

// Takes the lock named by key. False when another copy holds it; that copy is
// then asked to restore and raise its window, and raised (when given) says
// whether it took the request within a second.
bool acquireInstance(const std::string& key, bool* raised = nullptr);
void releaseInstance();

// True once for each raise request another copy sent since the last call;
// each asking copy is answered.
bool takeRaiseRequest();

// The directory used (for tests): $XDG_RUNTIME_DIR, else /tmp/quorvane-<uid>, mode 0700.
void setRuntimeDirForTesting(const std::string& dir);
// In a forked test child: forget the parent's lock and socket without touching them.
void forgetInstanceForTesting();

}  // namespace host
