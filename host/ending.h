// The request to end the program now, without asking the player: a
// terminate signal (SIGTERM, SIGINT, SIGHUP), the display connection lost,
// or the frame limit a test set with QV_QUIT_AFTER_FRAMES. Such a request
// takes the normal shutdown (the player data file is written) and the exit
// status 0; the window's close box still asks through the pause box.
#pragma once

#include <cstdint>

namespace host {

enum class EndCause : uint8_t { None, Signal, DisplayLost, FrameLimit };

// The cause of the request once one arrived, else None. Kept until
// host::init starts a backend again.
EndCause endRequested();

namespace detail {
// SIGTERM, SIGINT and SIGHUP only note the request (the SDL backend
// installs this); the backend's pump hands it on.
void installEndSignals();
void restoreEndSignals();
// SDL shows its message boxes from a forked child (X11) or a forked helper
// program (Wayland) and waits for it. Between these two calls a terminate
// signal also ends that child, so the box returns (as if it could not show:
// its text goes to stderr, its default button is taken) and the shutdown
// runs. A box opened once the end was asked for returns so at once.
void beginForkedBox();
void endForkedBox();
// Notes a request from a backend (safe from a signal handler).
void requestEnd(EndCause cause);
// A request not yet handed to the input translator, once (for pumps).
EndCause takePendingEnd();
// Notes the cause when none is noted yet, without a pending hand-on (the
// translator, for a request that arrived as input).
void noteEnd(EndCause cause);
void resetEnd();
// The SDL presenter counts the frames it put on the screen: with
// QV_QUIT_AFTER_FRAMES=N the Nth asks to end (start-up tests use it), and
// the line that says so tells how many colours that frame showed.
void framePresented(int colours);
// What framePresented needs counted now (each frame then costs a pass over it).
bool frameLimitSet();
}  // namespace detail

}  // namespace host
