// The SDL backend: windows, display, audio, cursors, system sounds and movie
// sound through SDL2. A program installs it once, before host::init with
// BackendKind::Sdl; without it that init fails.
#pragma once

namespace host::sdl {

void install();

}  // namespace host::sdl
