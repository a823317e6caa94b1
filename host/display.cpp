// The frame buffer, its palette and dirty area, and the present that hands
// the dirty parts that changed since the last present to the backend's
// presenter.
#include "host/detail/sdl_services.h"
#include "host/display.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "host/detail/backend.h"
#include "host/detail/changed_groups.h"
#include "host/detail/display_presenter.h"
#include "host/host.h"
#include "host/region.h"
#include "host/windows.h"

namespace host::display {
namespace {

// The static colours of an 8-bit screen.
const Rgb kStatic[20] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {164, 200, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// More changed rectangles than this in one present are shown as their dirty
// boxes (an upload costs about a microsecond however small it is).
constexpr size_t kMostChangedRects = 512;

struct State {
  WindowId frame = 0;
  Size size;
  std::vector<uint8_t> pixels;
  Rgb palette[256];
  uint32_t table[256] = {};
  RegionHandle dirty = nullptr;
  bool full = true;
  bool drawn = false;  // something was drawn since the buffer was made
  std::unique_ptr<detail::Presenter> presenter;
  BackendKind presenterKind = BackendKind::Headless;
  std::vector<Rect> boxes;
  // What the presenter was last given, index by index: a present converts
  // only the parts of the dirty boxes that differ from it.
  std::vector<uint8_t> shown;
  std::vector<Rect> changed;
  host::detail::GroupScratch scratch;

  State() {
    systemPalette(palette);
    rebuildTable();
    dirty = regionCreate(Rect{});
  }
  void rebuildTable() {
    for (int i = 0; i < 256; ++i)
      table[i] = 0xFF000000u | (uint32_t(palette[i].r) << 16) | (uint32_t(palette[i].g) << 8) | palette[i].b;
  }
};

State& st() {
  static State* s = new State;  // lives to the end of the process
  return *s;
}

void hookPresent(bool outputChanged);
Point hookWindowToFrame(Point p) {
  State& s = st();
  return s.presenter ? s.presenter->windowToFrame(p, s.size) : p;
}
// The next frame starts from a cleared buffer.
void hookFrameClosed() {
  if (st().presenter) st().presenter->frameClosed();
  st().frame = 0;
  st().size = Size{};
}

// The presenter for the running backend, made on first use.
detail::Presenter* presenter() {
  State& s = st();
  BackendKind k = backendKind();
  if (!s.presenter || s.presenterKind != k) {
    s.presenter = k == BackendKind::Sdl ? (host::detail::sdlServices().presenter ? host::detail::sdlServices().presenter() : detail::makeHeadlessPresenter()) : detail::makeHeadlessPresenter();
    s.presenterKind = k;
    host::detail::DisplayHooks& h = host::detail::displayHooks();
    h.present = hookPresent;
    h.windowToFrame = hookWindowToFrame;
    h.frameClosed = hookFrameClosed;
  }
  return s.presenter.get();
}

// Keeps the buffer the size of the frame's client area.
bool sync() {
  State& s = st();
  WindowId f = frameWindow();
  if (!f) {
    s.frame = 0;
    return false;
  }
  Rect c = clientRect(f);
  int32_t w = std::max(c.width(), 0), h = std::max(c.height(), 0);
  if (f != s.frame || w != s.size.w || h != s.size.h) {
    s.frame = f;
    s.size = {w, h};
    s.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    s.full = true;
    s.drawn = false;
  }
  presenter();
  return true;
}

// Whether any index is not 0, eight at a time (each pass asks until the
// first frame is drawn).
bool holdsOtherThanZero(const std::vector<uint8_t>& pixels) {
  const size_t words = pixels.size() / 8;
  uint64_t any = 0;
  for (size_t i = 0; i < words && !any; i += 64) {
    const size_t end = std::min(words, i + 64);
    for (size_t k = i; k < end; ++k) {
      uint64_t w;
      std::memcpy(&w, pixels.data() + k * 8, 8);
      any |= w;
    }
  }
  for (size_t i = words * 8; i < pixels.size(); ++i) any |= pixels[i];
  return any != 0;
}

void hookPresent(bool outputChanged) {
  State& s = st();
  // A buffer that still holds only the index it was made with (drawn into
  // or not: a new stage paints itself black) would only show black before
  // the first real frame.
  if (!sync()) return;
  if (!s.drawn) {
    s.drawn = holdsOtherThanZero(s.pixels);
    if (!s.drawn) return;
  }
  bool any = s.full || !regionIsEmpty(s.dirty);
  if (!any && !outputChanged) return;
  s.changed.clear();
  if (s.shown.size() != s.pixels.size()) s.full = true;
  if (s.full) {
    s.shown = s.pixels;
  } else {
    s.boxes.clear();
    regionBoxes(s.dirty, s.boxes);
    const ptrdiff_t pitch = s.size.w;
    for (const Rect& b : s.boxes) {
      if (b.isEmpty() || b.left < 0 || b.top < 0 || b.right > s.size.w || b.bottom > s.size.h) continue;
      const ptrdiff_t at = b.top * pitch + b.left;
      host::detail::copyChangedGroups(s.pixels.data() + at, pitch, s.shown.data() + at, pitch, b, s.changed, s.scratch);
    }
    // Changes scattered all over (a dither, noise) would hand the presenter
    // hundreds of slivers, each an upload of its own: the dirty boxes
    // themselves go instead.
    if (s.changed.size() > kMostChangedRects) s.changed = s.boxes;
  }
  detail::PresentJob job;
  job.pixels = s.pixels.data();
  job.pitch = s.size.w;
  job.size = s.size;
  job.table = s.table;
  job.dirty = &s.changed;
  job.full = s.full;
  job.outputChanged = outputChanged;
  presenter()->present(job);
  s.full = false;
  regionSetRect(s.dirty, Rect{});
}

}  // namespace

bool frame(Frame& out) {
  out = Frame{};
  if (!sync()) return false;
  State& s = st();
  out.pixels = s.pixels.empty() ? nullptr : s.pixels.data();
  out.pitch = s.size.w;
  out.width = s.size.w;
  out.height = s.size.h;
  return out.pixels != nullptr;
}

void markDirty(const Rect& r) {
  State& s = st();
  Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.size.w), std::min(r.bottom, s.size.h)};
  if (c.isEmpty() || s.full) return;
  regionAddRect(s.dirty, c);
}

void markAllDirty() {
  State& s = st();
  s.drawn = true;
  s.full = true;
}

void setPalette(int first, int count, const Rgb* entries) {
  State& s = st();
  if (!entries || first < 0 || count <= 0 || first >= 256) return;
  count = std::min(count, 256 - first);
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (!(s.palette[first + i] == entries[i])) {
      s.palette[first + i] = entries[i];
      changed = true;
    }
  }
  if (!changed) return;
  s.rebuildTable();
  s.full = true;
}

void palette(Rgb out[256]) { std::memcpy(out, st().palette, sizeof(Rgb) * 256); }

void systemPalette(Rgb out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = Rgb{};
  for (int i = 0; i < 10; ++i) {
    out[i] = kStatic[i];
    out[246 + i] = kStatic[10 + i];
  }
}

void present() { hookPresent(false); }

bool modeAvailable(int32_t w, int32_t h) { return w > 0 && h > 0 && presenter()->modeAvailable(w, h); }
bool setExclusiveMode(int32_t w, int32_t h) { return w > 0 && h > 0 && presenter()->setExclusiveMode(w, h); }

void convertIndexed(const uint8_t* src, int32_t srcPitch, uint32_t* dst, int32_t dstPitchBytes, int32_t w, int32_t h,
                    const uint32_t table[256]) {
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint32_t* d = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(y) * dstPitchBytes);
    int32_t x = 0;
    // Eight pixels an iteration, their indices taken from two 4-byte loads
    // instead of eight byte loads: the table loads alone set the pace.
    if constexpr (std::endian::native == std::endian::little) {
      for (; x + 8 <= w; x += 8) {
        uint32_t a, b;
        std::memcpy(&a, s + x, 4);
        std::memcpy(&b, s + x + 4, 4);
        d[x] = table[a & 0xFF];
        d[x + 1] = table[(a >> 8) & 0xFF];
        d[x + 2] = table[(a >> 16) & 0xFF];
        d[x + 3] = table[a >> 24];
        d[x + 4] = table[b & 0xFF];
        d[x + 5] = table[(b >> 8) & 0xFF];
        d[x + 6] = table[(b >> 16) & 0xFF];
        d[x + 7] = table[b >> 24];
      }
    }
    for (; x < w; ++x) d[x] = table[s[x]];
  }
}

namespace detail {

void convertBox(const PresentJob& job, const Rect& box, uint32_t* dst, int32_t dstPitchBytes, const uint32_t table[256]) {
  if (!insideFrame(job, box)) return;
  const uint8_t* src = job.pixels + static_cast<ptrdiff_t>(box.top) * job.pitch + box.left;
  convertIndexed(src, job.pitch, dst, dstPitchBytes, box.width(), box.height(), table);
}

}  // namespace detail

Placement place(Size frame, Size output) {
  Placement p;
  if (frame.w <= 0 || frame.h <= 0 || output.w <= 0 || output.h <= 0) return p;
  int32_t scale = std::min(output.w / frame.w, output.h / frame.h);
  int32_t w = frame.w, h = frame.h;
  if (scale >= 1) {
    w = frame.w * scale;
    h = frame.h * scale;
  } else {
    // Smaller than the frame: fit keeping the aspect ratio.
    scale = 1;
    if (static_cast<int64_t>(output.w) * frame.h <= static_cast<int64_t>(output.h) * frame.w) {
      w = output.w;
      h = static_cast<int32_t>(static_cast<int64_t>(frame.h) * output.w / frame.w);
    } else {
      h = output.h;
      w = static_cast<int32_t>(static_cast<int64_t>(frame.w) * output.h / frame.h);
    }
  }
  p.scale = scale;
  int32_t x = (output.w - w) / 2, y = (output.h - h) / 2;
  p.dest = Rect{x, y, x + w, y + h};
  return p;
}

Point outputToFrame(const Placement& p, Size frame, Point o) {
  int32_t dw = p.dest.width(), dh = p.dest.height();
  if (dw <= 0 || dh <= 0) return o;
  auto map = [](int32_t v, int32_t origin, int32_t span, int32_t size) {
    int64_t rel = static_cast<int64_t>(v - origin) * size;
    // Floor division so points left of or above the picture stay outside.
    return static_cast<int32_t>(rel >= 0 ? rel / span : -((-rel + span - 1) / span));
  };
  return Point{map(o.x, p.dest.left, dw, frame.w), map(o.y, p.dest.top, dh, frame.h)};
}

}  // namespace host::display
