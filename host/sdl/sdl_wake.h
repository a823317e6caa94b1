// Waking the SDL backend's main loop from another thread: an event of the
// backend's own that ends a wait for input and is otherwise ignored.
#pragma once

namespace host::detail {

// Safe from any thread; does nothing while no SDL backend runs. Wakes that
// come before the loop took the last one are folded into it.
void sdlWakeLoop();

}  // namespace host::detail
