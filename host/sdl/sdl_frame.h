// The SDL backend's window and renderer, for the display service's presenter.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace host::detail {

SDL_Window* sdlFrameWindow();      // null while no frame is open
SDL_Renderer* sdlFrameRenderer();

}  // namespace host::detail
