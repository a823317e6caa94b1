// The SDL presenter: the frame's dirty parts go into a streaming texture,
// which is drawn at the largest whole scale that fits, centred on black.
#include "host/sdl/display_sdl.h"

#include <SDL.h>

#include "host/detail/display_presenter.h"
#include "host/sdl/sdl_frame.h"
#include <set>

#include "host/ending.h"

namespace host {
namespace {

// Keeps one streaming texture of the frame's size, tied to the renderer that made it. Presenting
// converts the changed boxes from palette indexes to ARGB in that texture, then redraws the whole
// output from it. Mouse points travel the other way through a placement computed afresh from the
// current sizes. Renderer and window are looked up on each call, because they turn null when the
// display is lost or the frame closed.
class SdlPresenter final : public display::detail::Presenter {
 public:
  ~SdlPresenter() override { frameClosed(); }

  void present(const display::detail::PresentJob& job) override {
    SDL_Renderer* r = detail::sdlFrameRenderer();
    if (!r || job.size.w <= 0 || job.size.h <= 0) return;
    bool full = job.full;
    // A texture works only with its own renderer and has a fixed size, so a change of either means
    // a new one.
    if (r != renderer_ || !texture_ || job.size.w != texSize_.w || job.size.h != texSize_.h) {
      frameClosed();
      renderer_ = r;
      texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, job.size.w, job.size.h);
      // texture_ stays null here, so the next call tries again.
      if (!texture_) return;
      texSize_ = job.size;
      // A new texture has no defined contents; uploading only the dirty boxes would leave the rest
      // undefined.
      full = true;
    }
    if (full) upload(job, Rect{0, 0, job.size.w, job.size.h});
    else
      for (const Rect& d : *job.dirty) upload(job, d);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    placement_ = display::place(job.size, Size{ow, oh});
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // The back buffer is undefined after each present, so the borders are cleared every time, even
    // if only a small box changed.
    SDL_RenderClear(r);
    SDL_Rect dst{placement_.dest.left, placement_.dest.top, placement_.dest.width(), placement_.dest.height()};
    SDL_RenderCopy(r, texture_, nullptr, &dst);
    SDL_RenderPresent(r);
    // Counting reads every pixel of the frame, so it is done only while a frame limit is set.
    if (detail::frameLimitSet()) detail::framePresented(coloursShown(job));
  }

  // Window points are in window units; the output may have more pixels.
  Point windowToFrame(Point p, Size frame) override {
    SDL_Window* w = detail::sdlFrameWindow();
    SDL_Renderer* r = detail::sdlFrameRenderer();
    if (!w || !r) return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ww <= 0 || wh <= 0) return p;
    // With an 800-wide window and a 1600-wide output, x 100 becomes 200. The product is taken in
    // 64 bits so it cannot overflow before the division.
    Point o{static_cast<int32_t>(static_cast<int64_t>(p.x) * ow / ww), static_cast<int32_t>(static_cast<int64_t>(p.y) * oh / wh)};
    return display::outputToFrame(display::place(frame, Size{ow, oh}), frame, o);
  }

  bool modeAvailable(int32_t w, int32_t h) override {
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w == w && m.h == h) return true;
    }
    return false;
  }

  bool setExclusiveMode(int32_t w, int32_t h) override {
    SDL_Window* win = detail::sdlFrameWindow();
    if (!win || !modeAvailable(w, h)) return false;
    SDL_DisplayMode want{}, got{};
    want.w = w;
    want.h = h;
    // SDL may answer with a larger mode, so anything but the exact size is refused.
    if (!SDL_GetClosestDisplayMode(0, &want, &got) || got.w != w || got.h != h) return false;
    // The mode has to be set before going full screen, which then uses it.
    if (SDL_SetWindowDisplayMode(win, &got) != 0) return false;
    if (SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN) != 0) return false;
    // The desktop flag includes the plain full-screen bit, so masking with it and comparing tells
    // a real mode switch from a desktop-sized window.
    return (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
  }

  void frameClosed() override {
    // SDL destroys textures along with their renderer, so a texture whose renderer is no longer
    // current is only forgotten.
    if (texture_ && renderer_ == detail::sdlFrameRenderer()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
    texSize_ = Size{};
  }

 private:
  // How many different colours the whole frame shows.
  static int coloursShown(const display::detail::PresentJob& job) {
    bool seen[256] = {};
    for (int32_t y = 0; y < job.size.h; ++y) {
      const uint8_t* row = job.pixels + static_cast<size_t>(y) * static_cast<size_t>(job.pitch);
      for (int32_t x = 0; x < job.size.w; ++x) seen[row[x]] = true;
    }
    std::set<uint32_t> colours;
    // Distinct table values are counted, not indexes: two used indexes with the same colour count
    // once.
    for (int i = 0; i < 256; ++i)
      if (seen[i]) colours.insert(job.table[i]);
    return static_cast<int>(colours.size());
  }

  void upload(const display::detail::PresentJob& job, const Rect& d) {
    if (!display::detail::insideFrame(job, d)) return;
    SDL_Rect rect{d.left, d.top, d.width(), d.height()};
    void* pixels = nullptr;
    int pitch = 0;
    // The lock returns a pointer to the box's own top left pixel, not the texture's.
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
    display::detail::convertBox(job, d, static_cast<uint32_t*>(pixels), pitch, job.table);
    SDL_UnlockTexture(texture_);
  }

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texSize_;
  display::Placement placement_;
};

}  // namespace

namespace display::detail {
std::unique_ptr<Presenter> makeSdlPresenter() { return std::make_unique<SdlPresenter>(); }
}  // namespace display::detail
}  // namespace host
