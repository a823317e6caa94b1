// The cursor service: handles, the shown cursor and the display counter over
// the backend's cursor device (headless: the defaults, which do nothing).
#include <map>

#include "host/detail/sdl_services.h"
#include "host/detail/backend.h"
#include "host/cursor.h"
#include "host/detail/cursor_device.h"
#include "host/host.h"

namespace host::cursor {
namespace {

// Keeps one process-wide state that maps handles to pictures and makes each native cursor only
// when it is first shown. Calls reach the backend through device(), which creates the device on
// first use and registers the reset that later drops it together with the cursors.
constexpr int32_t kMaxSide = 256;
constexpr int kSystemCount = 4;

struct Entry {
  Image image;
  void* native = nullptr;
  int32_t scale = 0;  // the scale native was made at (0: not made yet)
};

struct State {
  std::unique_ptr<detail::Device> device;
  std::map<Handle, Entry> images;
  void* system[kSystemCount] = {};
  bool systemMade[kSystemCount] = {};
  Shown shown;
  int32_t count = 0;
  int32_t shownScale = 1;
};

State& st() {
  static auto* s = new State;  // late cursor destructors may still call in
  return *s;
}

// reset() leaves this counter alone, so a handle from before a reset is unknown afterwards instead
// of naming a newer cursor.
Handle g_nextHandle = 1;

void reset() {
  State& s = st();
  // Native cursors go back to the device that made them, so this must run before the device itself
  // is destroyed.
  if (s.device) {
    for (auto& [h, e] : s.images) s.device->release(e.native);
    for (void* n : s.system) s.device->release(n);
  }
  s.images.clear();
  s.device.reset();
  for (int i = 0; i < kSystemCount; ++i) {
    s.system[i] = nullptr;
    s.systemMade[i] = false;
  }
  s.shown = Shown{};
  s.count = 0;
  s.shownScale = 1;
}

detail::Device& device() {
  State& s = st();
  if (!s.device) {
    host::detail::addServiceReset(reset);
    if (backendKind() == BackendKind::Sdl && host::detail::sdlServices().cursorDevice) s.device = host::detail::sdlServices().cursorDevice();
    else s.device = std::make_unique<detail::Device>();
  }
  return *s.device;
}

void* systemNative(System sys) {
  State& s = st();
  int i = static_cast<int>(sys);
  // The separate flag remembers the attempt, so a null result from makeSystem is kept and not
  // asked for again.
  if (!s.systemMade[i]) {
    s.system[i] = device().makeSystem(sys);
    s.systemMade[i] = true;
  }
  return s.system[i];
}

bool usable(const Image& im) {
  if (im.width <= 0 || im.height <= 0 || im.width > kMaxSide || im.height > kMaxSide) return false;
  if (im.argb.size() != static_cast<size_t>(im.width) * static_cast<size_t>(im.height)) return false;
  // The hot spot counts from 0: a 32 pixel wide picture takes hotX 0 to 31.
  return im.hotX >= 0 && im.hotY >= 0 && im.hotX < im.width && im.hotY < im.height;
}

}  // namespace

Handle create(const Image& image) {
  if (!usable(image)) return 0;
  device();
  Handle h = g_nextHandle++;
  st().images[h].image = image;
  return h;
}

void destroy(Handle h) {
  State& s = st();
  auto it = s.images.find(h);
  if (it == s.images.end()) return;
  // The arrow replaces the shown cursor before its native picture is released, so the device is
  // not left showing a freed one.
  if (s.shown.isImage && s.shown.image == h) showSystem(System::Arrow);
  device().release(it->second.native);
  s.images.erase(it);
}

bool isLive(Handle h) { return st().images.count(h) != 0; }

void showSystem(System sys) {
  State& s = st();
  device().show(systemNative(sys));
  s.shown = Shown{false, sys, 0};
  s.shownScale = 1;
}

void showImage(Handle h) {
  State& s = st();
  auto it = s.images.find(h);
  if (it == s.images.end()) return showSystem(System::Arrow);
  Entry& e = it->second;
  // The window may have been resized since the picture was made.
  int32_t scale = device().windowScale();
  // An entry starts at scale 0. With a window scale of 2 the first show makes the picture, the
  // next reuses it, and a change to 3 makes it anew.
  if (e.scale != scale) {
    device().release(e.native);
    e.native = device().makeImage(e.image, scale);
    e.scale = scale;
  }
  device().show(e.native);
  s.shown = Shown{true, System::Arrow, h};
  s.shownScale = scale;
}

int32_t displayCounter(bool show) {
  State& s = st();
  // The count has no limits here: two hides from 0 give -2, and it takes two shows to make the
  // cursor visible again.
  s.count += show ? 1 : -1;
  device().setVisible(s.count >= 0);
  return s.count;
}

Shown shown() { return st().shown; }
int32_t displayCount() { return st().count; }
bool visible() { return st().count >= 0; }
int32_t liveCursors() { return static_cast<int32_t>(st().images.size()); }
int32_t scaleOfShown() { return st().shownScale; }

}  // namespace host::cursor
