// The millisecond clock. Headless: simulated, set and advanced by tests.
#pragma once

#include <cstdint>

namespace host {

uint64_t nowMs();            // milliseconds since the program started, monotonic
void sleepMs(uint32_t ms);   // give the machine back; headless: advances the clock
// The end of an idle pass: waits for input at most ms milliseconds, and at
// least the short rest (about 1 ms) that keeps a busy loop from spinning.
// Headless: returns at once and keeps the clock (see headless::idleWaits).
void idleWait(uint32_t ms);

}  // namespace host
