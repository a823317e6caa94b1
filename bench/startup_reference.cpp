// The bare SDL program the start-up and quit benchmarks (bench_startup)
// measure the game against: it opens the display mode the game plays in (a
// borderless window over the desktop, full screen on the desktop, a renderer
// with vsync, a streaming texture of the 640x480 stage), presents one frame
// with a picture in it, says so on stderr as the game's frame limit does,
// and ends with SDL_Quit.
#include <SDL.h>

#include <cstdint>
#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect desk{0, 0, 640, 480};
  SDL_GetDisplayBounds(0, &desk);
  SDL_Window* window = SDL_CreateWindow("reference", desk.x, desk.y, desk.w, desk.h,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowWindow(window);
  SDL_Texture* stage = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  void* pixels = nullptr;
  int pitch = 0;
  if (stage && SDL_LockTexture(stage, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < 480; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < 640; ++x) row[x] = 0xFF000000u | static_cast<uint32_t>((x ^ y) & 0xFF) * 0x010101u;
    }
    SDL_UnlockTexture(stage);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  int ow = 640, oh = 480;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  int scale = SDL_max(1, SDL_min(ow / 640, oh / 480));
  SDL_Rect dest{(ow - 640 * scale) / 2, (oh - 480 * scale) / 2, 640 * scale, 480 * scale};
  SDL_RenderCopy(renderer, stage, nullptr, &dest);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "reference: presented frame 1\n");
  SDL_Quit();
  return 0;
}
