// The millisecond clock. Headless: simulated, set and advanced by tests.
#pragma once

#include <cstdint>

namespace host {

uint64_t nowMs();            // milliseconds since the program started, monotonic
void sleepMs(uint32_t ms);   // give the machine back; headless: advances the clock
void idleYield();            // end of an idle pass: SDL rests about 1 ms when no input waits

}  // namespace host
