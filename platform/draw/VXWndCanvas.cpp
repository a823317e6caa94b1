// The window canvas: draws into the host frame buffer at the window's place,
// clipped to the part of the window that shows, and marks what it drew.
#include "platform/draw/VXWndCanvas.h"

#include "host/display.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWindow.h"

namespace {

// The window's client origin in frame client coordinates.
VXPoint originInFrame(host::WindowId w) {
  host::WindowId f = host::frameWindow();
  // Both origins are taken on the screen and subtracted: a client origin at (250, 180) and a frame
  // origin at (200, 100) give (50, 80).
  host::Point a = host::clientToScreen(w, {0, 0}), b = host::clientToScreen(f, {0, 0});
  return VXPoint(a.x - b.x, a.y - b.y);
}

}  // namespace

// The frame buffer holds palette indices, so a window canvas has 8 bits.
VXWndCanvas::VXWndCanvas(VXWindow* window) : VXCanvas(8), window_(window) {
  host::display::Frame fb;
  host::display::frame(fb);  // the frame buffer exists from the first window on
}

VXWndCanvas::~VXWndCanvas() { flipChain_.clear(0); }

int32_t VXWndCanvas::width() const {
  // A client rectangle starts at 0, so its right edge is the width. It is asked for each time and
  // so follows resizing.
  return window_ ? host::clientRect(window_->handle()).right : 0;
}
int32_t VXWndCanvas::height() const {
  return window_ ? host::clientRect(window_->handle()).bottom : 0;
}

// The frame buffer in this window's client coordinates.
VXRect VXWndCanvas::frameBufferBounds() const {
  host::display::Frame fb;
  if (!window_ || !host::display::frame(fb)) return VXRect::empty();
  VXPoint o = originInFrame(window_->handle());
  // The origin is negated because the frame buffer is seen from the window: a 640 by 480 buffer
  // and a window at (50, 80) give (-50, -80, 590, 400).
  return VXRect(-o.x, -o.y, fb.width - o.x, fb.height - o.y);
}

VXRect VXWndCanvas::readableBounds() const {
  VXRect r(0, 0, width(), height());
  r.intersect(frameBufferBounds());
  return r;
}

void VXWndCanvas::visibleRegion(VXRegion& out) const {
  out.clear();
  if (!window_) return;
  host::WindowId w = window_->handle();
  if (!host::isVisible(w) || host::isMinimized(w)) return;
  VXRect r = readableBounds();
  if (r.isEmpty()) return;
  out.setFromRect(r);
  // Covering windows are cut out last, from a region already limited to the client area and the
  // frame buffer.
  subtractWindowsAbove(out);
}

void VXWndCanvas::frameRegion(VXRegion& out) const {
  out.clear();
  if (!window_) return;
  host::WindowId w = window_->handle();
  if (!host::isVisible(w) || host::isMinimized(w)) return;
  host::Rect wr = host::windowRect(w);
  host::Point c = host::clientToScreen(w, {0, 0});
  // Measured from the client origin, so a border 4 wide and a caption reaching 20 up start at (-4,
  // -20).
  VXRect outer(wr.left - c.x, wr.top - c.y, wr.right - c.x, wr.bottom - c.y);
  outer.intersect(frameBufferBounds());
  if (outer.isEmpty()) return;
  out.setFromRect(outer);
  // Taking out the client area leaves only the ring of border and caption.
  out.subtract(VXRegion(VXRect(0, 0, width(), height())));
  subtractWindowsAbove(out);
}

// Visible siblings above this window cover it.
void VXWndCanvas::subtractWindowsAbove(VXRegion& out) const {
  host::WindowId w = window_->handle();
  host::WindowId parent = host::parentOf(w);
  std::vector<host::WindowId> kids = host::childrenOf(parent);
  // childrenOf is read from bottom to top: windows listed after this one lie above it. For A,
  // this, B, C only B and C are subtracted, and only if visible.
  bool above = false;
  host::Point mine = host::clientToScreen(w, {0, 0});
  for (host::WindowId k : kids) {
    if (k == w) {
      above = true;
      continue;
    }
    if (!above || !host::isVisible(k)) continue;
    host::Rect kr = host::windowRect(k);
    // The sibling's whole outer rectangle covers, borders included, shifted into this window's
    // client coordinates.
    VXRegion cover(VXRect(kr.left - mine.x, kr.top - mine.y, kr.right - mine.x, kr.bottom - mine.y));
    out.subtract(cover);
  }
}

bool VXWndCanvas::surface(VXDrawSurface& s) const {
  host::display::Frame fb;
  if (!window_ || !host::display::frame(fb)) return false;
  VXPoint o = originInFrame(window_->handle());
  // The surface is the whole frame buffer, not a copy; the origin moves client coordinates to the
  // window's place in it. Clipping is therefore what keeps drawing inside the window.
  s.bits = fb.pixels;
  s.pitch = fb.pitch;
  s.originX = o.x;
  s.originY = o.y;
  s.depth = 8;
  return true;
}

bool VXWndCanvas::begin(const VXRegion* limit, bool useOwnClip) {
  VXDrawSurface s;
  // On failure no drawing has started, so the caller has nothing to finish.
  if (!surface(s)) return false;
  VXRegion visible;
  visibleRegion(visible);
  startDrawing(s, &visible, limit, useOwnClip);
  return true;
}

int32_t VXWndCanvas::beginDrawOutside(const VXRegion& area) {
  VXDrawSurface s;
  if (!surface(s)) return 0;
  // The visible region is not consulted, so this can draw over other windows; the frame buffer's
  // bounds are the one limit added to area.
  VXRegion inside(frameBufferBounds());
  inside.intersect(area);
  startDrawing(s, &inside, nullptr, false);
  return 1;
}

// What was drawn shows at the next present.
void VXWndCanvas::finish() {
  if (isDrawing()) {
    const VXDrawSurface& s = drawSurface();
    // The touched rectangles and the origin must be read before stopDrawing. They are in client
    // coordinates, so (0, 0, 10, 10) in a window at (50, 80) marks (50, 80, 60, 90).
    for (const VXRect& r : touched())
      host::display::markDirty(host::Rect{r.left + s.originX, r.top + s.originY, r.right + s.originX, r.bottom + s.originY});
  }
  stopDrawing();
}

int32_t VXWndCanvas::beginDraw() { return begin(nullptr, true) ? 1 : 0; }

int32_t VXWndCanvas::endDraw() {
  finish();
  return 1;
}

int32_t VXWndCanvas::beginDrawClipped(const VXRegion* region, int32_t) { return begin(region, false) ? 1 : 0; }

void VXWndCanvas::endDrawClipped() { finish(); }

void VXWndCanvas::fillBackground(const VXColor& colour) {
  // The colour is kept even when nothing is filled now, because the window procedure's background
  // erase reads it later.
  backgroundColor = colour;
  if (colour.index == -2 || !window_ || host::isMinimized(window_->handle())) return;
  if (!begin(nullptr, false)) return;
  VXRect all(0, 0, width(), height());
  fillPixels(all, pixelOf(colorRef(colour)));
  // The drawing must end before the repaint is requested, since the paint handlers may begin their
  // own on this canvas.
  finish();
  host::Rect r = all.toHost();
  host::invalidate(window_->handle(), &r);
  host::updateWindow(window_->handle());
}

// The screen shows one palette: the last one realised.
void VXWndCanvas::applyPalette(const VXPaletteEntry* entries) {
  if (!entries) return;
  // Passing the canvas's own palette skips the copy and paletteChanged and just puts the colours
  // back on the screen.
  if (entries != palette_) {
    for (int i = 0; i < 256; ++i) palette_[i] = entries[i];
    paletteChanged();
  }
  host::display::Rgb rgb[256];
  for (int i = 0; i < 256; ++i) rgb[i] = host::display::Rgb{entries[i].red, entries[i].green, entries[i].blue};
  host::display::setPalette(0, 256, rgb);
}

void VXWndCanvas::releasePalette() {}

void VXWndCanvas::setCursor(VXCursor* cursor) {
  if (!cursor) {
    cursor_ = nullptr;
    VXWindow* active = VXWindow::activeWindow();
    // The default cursor is made current only if this canvas belongs to the active window;
    // otherwise another window's cursor is showing.
    if (active && active->canvas() == this && gWindowHooks.makeDefaultCursorCurrent)
      gWindowHooks.makeDefaultCursorCurrent();
    return;
  }
  if (cursor == cursor_) return;
  // Stored before the hook is called, so a hook that asks cursor() gets the new one.
  cursor_ = cursor;
  if (gWindowHooks.setCursorCurrentFor) gWindowHooks.setCursorCurrentFor(cursor, this);
}

namespace {
bool flipMode() { return gDirectDrawActive && gApp && gApp->displayMode() == 5; }
}  // namespace

bool VXWndCanvas::attachBackBuffer(VXMemCanvas* canvas) {
  if (!canvas || !flipMode()) return false;
  // Only a canvas that asked for video memory becomes a back buffer.
  if (!(canvas->surfaceFlags() & 2) || !canvas->hasPixels()) return false;
  // Attaching a canvas twice keeps one entry and still succeeds. Order matters, as flip shows the
  // first entry.
  if (!flipChain_.contains(canvas)) flipChain_.append(canvas);
  return true;
}

void VXWndCanvas::detachBackBuffer(VXMemCanvas* canvas) {
  if (!canvas || !flipMode()) return;
  flipChain_.remove(canvas);
}

// Shows the first back buffer's picture on the whole window.
void VXWndCanvas::flip() {
  if (!flipMode()) return;
  VXMemCanvas* back = flipChain_.firstItem();
  if (!back) return;
  // The copy starts at (0, 0) with the back buffer's own size, so the picture is not scaled to the
  // window.
  copyBits(*back, 0, 0, back->width(), back->height(), 0, 0, kRopSrcCopy, nullptr);
}
