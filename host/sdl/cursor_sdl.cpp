// The cursor device of the SDL backend.
#include "host/sdl/cursor_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "host/detail/cursor_device.h"
#include "host/sdl/sdl_frame.h"
#include "host/windows.h"

namespace host::cursor::detail {
namespace {

// Makes SDL cursors from ARGB pictures or system shapes and passes them around as untyped
// pointers, which later come back to show and release. Every device call first checks that SDL's
// video system is running and otherwise does nothing or returns a neutral value. System shapes
// without a case of their own become the arrow.
SDL_SystemCursor sdlSystem(System s) {
  switch (s) {
    case System::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case System::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case System::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// Cursor objects may outlive the video system (static destructors at exit).
bool up() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

class SdlDevice final : public Device {
 public:
  void* makeImage(const Image& image, int32_t scale) override {
    if (!up()) return nullptr;
    // The hot spot grows with the picture: 32x32 at scale 2 becomes 64x64, and a hot spot at (5,3)
    // moves to (10,6).
    int32_t w = image.width * scale, h = image.height * scale;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Nearest-neighbour scaling keeps the picture's hard edges.
    for (int32_t y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      // Integer division repeats source pixels: at scale 3, output columns 0 to 2 show source
      // column 0 and columns 3 to 5 show column 1. Source rows are packed, while the surface's
      // rows are stepped by its pitch.
      const uint32_t* src = image.argb.data() + static_cast<size_t>(y / scale) * static_cast<size_t>(image.width);
      for (int32_t x = 0; x < w; ++x) row[x] = src[x / scale];
    }
    SDL_Cursor* c = SDL_CreateColorCursor(s, image.hotX * scale, image.hotY * scale);
    SDL_FreeSurface(s);
    return c;
  }
  void* makeSystem(System s) override { return up() ? SDL_CreateSystemCursor(sdlSystem(s)) : nullptr; }
  void release(void* native) override {
    if (native && up()) SDL_FreeCursor(static_cast<SDL_Cursor*>(native));
  }
  void show(void* native) override {
    if (!up()) return;
    if (native) SDL_SetCursor(static_cast<SDL_Cursor*>(native));
    else SDL_SetCursor(SDL_GetDefaultCursor());
  }
  void setVisible(bool visible) override {
    if (up()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  // A 640x480 frame in a 1500x1000 window gives min(2, 2) = 2. A window smaller than the frame
  // would give 0, which is raised to 1 so that a picture never scales to nothing.
  int32_t windowScale() override {
    if (!up()) return 1;
    SDL_Window* w = host::detail::sdlFrameWindow();
    Rect frame = clientRect(frameWindow());
    if (!w || frame.width() <= 0 || frame.height() <= 0) return 1;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // The stage is shown at the largest whole factor that fits the window.
    return std::max(1, std::min(ww / frame.width(), wh / frame.height()));
  }
};

}  // namespace

std::unique_ptr<Device> makeSdlDevice() { return std::make_unique<SdlDevice>(); }

}  // namespace host::cursor::detail
