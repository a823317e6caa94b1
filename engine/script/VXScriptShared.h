// What every interpreter shares: the interpreter list and idle task, the
// tick, the pending change, the script stack and the side-output sinks.
// Internal to the interpreter's source files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/VXScript.h"
#include "engine/script/VXSymbolTable.h"

class VXIdleTask;

// The state of one waiting `play ... }`: the functors the object holds share
// it; when the last of them goes without having run (the object was deleted
// or dropped it), the wait ends all the same.
struct VXPlayWait {
  VXScript* script = nullptr;  // cleared when the interpreter stops waiting for it
  int32_t live = 0;
  bool fired = false;
  void fire();
};

struct VXScriptShared {
  bool runToCompletion = false;
  std::vector<VXScript*> interpreters;  // loaded interpreters, in creation order
  VXIdleTask* idleTask = nullptr;
  bool tick = false;
  bool ticked = false;                  // a first pass has set lastTick
  uint64_t lastTick = 0;
  VXScript* pending = nullptr;          // the interpreter that requested a change
  std::optional<std::string> pendingName;  // owned copy of the target name
  int32_t pendingEntry = 0;
  std::vector<std::string> scriptStack;
  int32_t lastRestType = -1;
  VXScript::Sink saySink, alertSink;
  // The records a continuous run or a run-to-completion delivery executes in
  // one go before it gives the loop back: a safety valve against a loop that
  // never rests (a `for` with step 0).
  int32_t runBudget = 1 << 22;
  int32_t deliveryDepth = 0;            // event deliveries in progress, one inside another
};

inline constexpr int32_t kMaxNestedDeliveries = 16;

// The script stack keeps the latest callers only: past this many names the
// oldest goes, so that a script that calls itself over and over (a loop made
// of calls) runs in bounded memory.
inline constexpr size_t kMaxScriptStack = 256;

inline VXScriptShared& vxScriptShared() {
  static VXScriptShared shared;
  return shared;
}

inline void vxPushCaller(std::string name) {
  std::vector<std::string>& stack = vxScriptShared().scriptStack;
  if (stack.size() >= kMaxScriptStack) stack.erase(stack.begin(), stack.end() - (kMaxScriptStack - 1));
  stack.push_back(std::move(name));
}

// A run within one pass or one delivery ends at these statuses, at a change,
// and (so that it can never hang) when the script waits or rests.
inline bool VXScript::loopEnds() const {
  return status_ == kStatusStep || status_ == kStatusHalted || status_ == kStatusRefused || !running_ || waiting_ ||
         rested_ || vxScriptShared().pending;
}

// Operand k of the list at code word a: null past the list's end.
inline VXScriptValue* VXScript::operand(uint16_t a, int32_t k) const {
  const std::vector<int16_t>& w = program_.words;
  const size_t first = a;
  if (first + static_cast<size_t>(k) >= w.size()) return nullptr;
  for (int32_t i = 0; i <= k; ++i)
    if (w[first + static_cast<size_t>(i)] < 0) return nullptr;
  return VXSymbolTable::global().at(w[first + static_cast<size_t>(k)]);
}

