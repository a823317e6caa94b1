// Cursor objects, the one current cursor, engine-wide hiding and the host's
// display count.
#include "platform/input/VXCursor.h"

#include "platform/core/VXApp.h"
#include "platform/input/VXCursorImage.h"
#include "platform/files/VXResLibrary.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

VXCursor::ImageLoader g_loader = nullptr;
bool g_hidden = false;

// The current cursor; null once the program has ended (none is current).
VXCursor*& currentSlot() {
  static VXCursor* c = VXCursor::defaultCursor();
  return c;
}

host::cursor::System systemFor(int16_t id) {
  switch (id) {
    case -4: return host::cursor::System::Cross;
    case -3: return host::cursor::System::IBeam;
    case -2: return host::cursor::System::Wait;
    default: return host::cursor::System::Arrow;
  }
}

// The program's own (or a library's) "CURSOR" resource through a handle the
// cursor keeps; false leaves the handle for the caller to free.
bool loadResource(int16_t id, VXResLibrary* library, VXResHandle*& handle, host::cursor::Image& out) {
  handle = new VXResHandle(id, "CURSOR", library);
  const uint8_t* data = nullptr;
  if (handle->status() != VXResHandle::kOk || handle->lock(&data) != VXResHandle::kOk) return false;
  VXCursorImageResult r = vxReadCursorImage(data, static_cast<size_t>(handle->size() > 0 ? handle->size() : 0));
  handle->unlock();
  if (!r.ok) return false;
  out = std::move(r.image);
  return true;
}

}  // namespace

VXCursor::VXCursor() = default;

VXCursor::VXCursor(int32_t id, VXResLibrary* library) : id_(static_cast<int16_t>(static_cast<uint16_t>(id))) {
  if (id_ < 0) return;
  host::cursor::Image image;
  bool loaded = g_loader ? g_loader(id_, library, image) : loadResource(id_, library, resource_, image);
  if (loaded) image_ = host::cursor::create(image);
  if (image_) return;
  id_ = -1;
  delete resource_;
  resource_ = nullptr;
}

VXCursor::~VXCursor() {
  VXWindow::forgetCursor(this);
  delete resource_;
  host::cursor::destroy(image_);
  image_ = 0;
  // A derived cursor has already left (leaveCurrent); here only the base's
  // own deselect can run.
  if (currentSlot() == this) makeCurrent(nullptr);
}

void VXCursor::leaveCurrent() {
  if (currentSlot() == this) makeCurrent(nullptr);
}

void VXCursor::showOnHost() const {
  if (image_) host::cursor::showImage(image_);
  else host::cursor::showSystem(systemFor(id_));
}

void VXCursor::select(VXWndCanvas* canvas) {
  VXWindow* active = VXWindow::activeWindow();
  if (active && active->canvas() != canvas) return;
  showOnHost();
  setVisible(!g_hidden);
}

VXCursor* VXCursor::defaultCursor() {
  static VXCursor* d = new VXCursor;  // never destroyed: late destructors may make it current
  return d;
}

VXCursor* VXCursor::current() {
  VXCursor* c = currentSlot();
  return c == defaultCursor() ? nullptr : c;
}

void VXCursor::makeCurrent(VXCursor* cursor) {
  VXCursor* target = cursor ? cursor : defaultCursor();
  VXCursor* previous = currentSlot();
  if (previous && previous != target) previous->deselect();
  currentSlot() = target;
  if (!cursor)
    if (VXWindow* w = VXWindow::activeWindow()) target->select(w->canvas());
}

void VXCursor::setCurrentFor(VXCursor* cursor, VXWndCanvas* canvas) {
  if (!cursor) return makeCurrent(nullptr);
  if (currentSlot() == cursor) return;
  makeCurrent(cursor);
  if (canvas) canvas->setCursor(cursor);  // the canvas records it (no-op when it already has)
  cursor->select(canvas);
}

void VXCursor::hideAll() {
  if (g_hidden) return;
  g_hidden = true;
  if (VXCursor* c = currentSlot()) c->hide();
}

void VXCursor::showAll() {
  if (!g_hidden) return;
  g_hidden = false;
  if (VXCursor* c = currentSlot()) c->show();
}

bool VXCursor::hiddenByEngine() { return g_hidden; }

void VXCursor::setVisible(bool visible) {
  int32_t target = visible ? 0 : -1;
  int32_t count = host::cursor::displayCounter(visible);
  while (count > target) count = host::cursor::displayCounter(false);
  while (count < target) count = host::cursor::displayCounter(true);
}

void VXCursor::shutdown() { currentSlot() = nullptr; }

void VXCursor::setImageLoader(ImageLoader loader) { g_loader = loader; }

namespace {

void trackCurrent() {
  if (VXCursor* c = currentSlot()) c->track();
}
void refreshCurrent() {
  if (VXCursor* c = currentSlot()) c->refresh();
}
// While the engine keeps the cursor hidden, other programs still see it.
void hiddenByEngineHook(bool showSystemCursor) {
  if (g_hidden) VXCursor::setVisible(showSystemCursor);
}
void showForWindow(VXCursor* c) { (c ? c : VXCursor::defaultCursor())->showOnHost(); }
void makeDefaultCurrent() { VXCursor::makeCurrent(nullptr); }

[[maybe_unused]] const bool g_cursorHooksInstalled = vxInstallCursors();

}  // namespace

bool vxInstallCursors() {
  gAppHooks.cursorTrack = trackCurrent;
  gAppHooks.cursorRefresh = refreshCurrent;
  gAppHooks.cursorHiddenByEngine = hiddenByEngineHook;
  gWindowHooks.showCursor = showForWindow;
  gWindowHooks.makeDefaultCursorCurrent = makeDefaultCurrent;
  gWindowHooks.setCursorCurrentFor = VXCursor::setCurrentFor;
  return true;
}
