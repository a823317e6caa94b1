// Choosing and starting a backend: SDL (the real program) or headless (tests).
#pragma once

namespace host {

enum class BackendKind { Sdl, Headless };

bool init(BackendKind kind);   // false when the backend cannot start
void shutdown();               // destroys every window, closes the backend
BackendKind backendKind();

}  // namespace host
