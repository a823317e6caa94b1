// The X connection under the SDL window: Xlib ends the process when the
// connection breaks (the X server gone or restarted). Watched, the break is
// only noted, so the game can end through its normal shutdown.
#pragma once

#include <string>

struct SDL_Window;

namespace host::detail {

// True when the window is on X11 and the watch is installed.
bool watchX11Connection(SDL_Window* window);
bool x11ConnectionLost();
// The display's name as Xlib opened it (":0"), empty before a watch.
const std::string& x11DisplayName();

}  // namespace host::detail
