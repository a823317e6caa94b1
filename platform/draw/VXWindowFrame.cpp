// The border and caption of child windows in modes 1 to 3, drawn on the
// frame buffer around their client areas, the caption's boxes, and the
// child system menu that the system-menu box (or the keyboard's '-') opens.
#include <algorithm>

#include "host/display.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWindowState.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// Lays out, draws and hit-tests a window's frame in its own client coordinates, where the caption
// has negative y. drawFrame paints caption, borders and boxes, then any open menu over them.
// captionPress turns a press on a box into a system command or opens the menu, and trackSystemMenu
// follows the mouse until it closes. One menu at most is open; its owner, hot item and covered
// pixels are shared through VXWindowStatics. The pixels must be saved before the menu is drawn,
// and closing puts them back.
VXWindowStatics& ws() { return vxWindowStatics(); }

constexpr int32_t kThinBorder = 1, kSizingBorder = 4, kCaption = 18;
constexpr int32_t kMenuWidth = 170, kMenuItem = 18, kMenuSeparator = 8, kMenuPad = 2;

// The parts of the caption in client coordinates (the caption lies above 0).
struct CaptionLayout {
  VXRect caption, menuBox, minBox, maxBox, title;
};

// Used for both drawing and hit-testing, so a box is pressed exactly where it is seen. In mode 3
// with a client width of 200 the boxes are 17 wide: menu 0 to 17, minimize 166 to 183, maximize
// 183 to 200, and the title takes 17 to 166.
CaptionLayout captionLayout(const VXWindow& w) {
  CaptionLayout l;
  const VXInsets in = w.insets();
  // Modes 0 and 1 have no caption and return the default rectangles; captionPress tests for that.
  if (in.caption == 0) return l;
  const int32_t width = host::clientRect(w.handle()).right, box = in.caption - 1, top = -in.caption;
  l.caption = VXRect(0, top, width, 0);
  // The boxes end at -1 and leave the caption's last row to the dark line that drawFrame puts
  // there.
  l.menuBox = VXRect(0, top, box, -1);
  int32_t right = width;
  if (w.mode() == 3) {
    l.maxBox = VXRect(right - box, top, right, -1);
    right -= box;
  }
  l.minBox = VXRect(right - box, top, right, -1);
  l.title = VXRect(box, top, right - box, -1);
  return l;
}

// Gives the raw value that fillPixels takes, worked out by the canvas itself for its own depth.
uint32_t pixel(VXWndCanvas& c, uint8_t r, uint8_t g, uint8_t b) { return c.pixelOf(c.colorRef(VXColor::rgb(r, g, b))); }

// Text inside the drawing already begun (drawText would begin one of its own,
// clipped to the client area).
void text(VXWndCanvas& c, int32_t x, int32_t baseline, const std::string& s, const VXColor& colour) {
  // Without a text hook captions and menu items are drawn with no text.
  if (gCanvasTextHooks.drawText) gCanvasTextHooks.drawText(c, c.font, x, baseline, s.c_str(), colour);
}

// The lines lie inside r, whose right and bottom are exclusive: a bottom of 10 puts the lower line
// on row 9.
void outline(VXWndCanvas& c, const VXRect& r, uint32_t px) {
  c.fillPixels(VXRect(r.left, r.top, r.right, r.top + 1), px);
  c.fillPixels(VXRect(r.left, r.bottom - 1, r.right, r.bottom), px);
  c.fillPixels(VXRect(r.left, r.top, r.left + 1, r.bottom), px);
  c.fillPixels(VXRect(r.right - 1, r.top, r.right, r.bottom), px);
}

// A raised grey box with a glyph: 0 the system menu's bar, 1 down (minimize),
// 2 up (maximize), 3 up and down (restore).
void drawBox(VXWndCanvas& c, const VXRect& r, int glyph) {
  const uint32_t face = pixel(c, 192, 192, 192), light = pixel(c, 255, 255, 255), dark = pixel(c, 64, 64, 64),
                 ink = pixel(c, 0, 0, 0);
  c.fillPixels(r, face);
  // The light edges stop one pixel short, so the dark ones own the top right and bottom left
  // corners.
  c.fillPixels(VXRect(r.left, r.top, r.right - 1, r.top + 1), light);
  c.fillPixels(VXRect(r.left, r.top, r.left + 1, r.bottom - 1), light);
  c.fillPixels(VXRect(r.left, r.bottom - 1, r.right, r.bottom), dark);
  c.fillPixels(VXRect(r.right - 1, r.top, r.right, r.bottom), dark);
  // Division truncates towards zero, so a caption box from -18 to -1 has its centre row at -9.
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  auto triangle = [&](int32_t tipY, int32_t dir) {  // dir 1 points down, -1 up
    // Four rows of 1, 3, 5 and 7 pixels, growing away from the tip.
    for (int32_t k = 0; k < 4; ++k) c.fillPixels(VXRect(cx - k, tipY - dir * k, cx + k + 1, tipY - dir * k + 1), ink);
  };
  switch (glyph) {
    case 0: c.fillPixels(VXRect(cx - 4, cy - 1, cx + 5, cy + 1), ink); break;
    case 1: triangle(cy + 2, 1); break;
    case 2: triangle(cy - 2, -1); break;
    default:
      // The tips lie five rows from the centre and point outwards, which leaves three clear rows
      // between the triangles.
      triangle(cy - 5, -1);
      triangle(cy + 5, 1);
      break;
  }
}

// The menu's items from its top: each item's rectangle (client coordinates).
std::vector<VXRect> menuItemRects(const VXWindow& w) {
  // The result runs parallel to systemMenu(), so an index into one is valid for the other. The
  // first item covers rows 2 to 20, the second 20 to 38; the separator takes 92 to 100 and Close
  // 100 to 118.
  std::vector<VXRect> out;
  const VXRect m = w.systemMenuRect();
  int32_t y = m.top + kMenuPad;
  for (const VXSystemMenuItem& item : w.systemMenu()) {
    const int32_t h = item.command ? kMenuItem : kMenuSeparator;
    out.push_back(VXRect(m.left + kMenuPad, y, m.right - kMenuPad, y + h));
    y += h;
  }
  return out;
}

int32_t menuItemAt(const VXWindow& w, const VXPoint& p) {
  // Can return the index of a separator or a disabled item; trackSystemMenu sorts those out. The
  // padding around the items gives -1.
  std::vector<VXRect> rects = menuItemRects(w);
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(p)) return static_cast<int32_t>(i);
  return -1;
}

// A caption text without its mnemonic marks ("&").
std::string plain(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // "Mi&nimize" becomes "Minimize". Of a doubled mark one stays, so "A&&B" gives "A&B", and a
    // mark at the very end is kept.
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    out += caption[i];
  }
  return out;
}

void drawSystemMenu(VXWindow& w) {
  VXWndCanvas* c = w.canvas();
  const VXRect m = w.systemMenuRect();
  // The rectangle is empty unless w owns the open menu, so a call for another window draws
  // nothing.
  if (!c || m.isEmpty() || !c->beginDrawOutside(VXRegion(m))) return;
  const uint32_t face = pixel(*c, 192, 192, 192), dark = pixel(*c, 64, 64, 64), bar = pixel(*c, 0, 0, 128);
  c->fillPixels(m, face);
  outline(*c, m, dark);
  std::vector<VXRect> rects = menuItemRects(w);
  for (size_t i = 0; i < rects.size(); ++i) {
    const VXSystemMenuItem& item = w.systemMenu()[i];
    const VXRect& r = rects[i];
    if (!item.command) {
      c->fillPixels(VXRect(r.left + 2, (r.top + r.bottom) / 2, r.right - 2, (r.top + r.bottom) / 2 + 1), dark);
      continue;
    }
    const bool hot = ws().menuHot == static_cast<int32_t>(i);
    if (hot) c->fillPixels(r, bar);
    // Grey for a disabled item is tested before the highlight colour.
    text(*c, r.left + 8, r.bottom - 5, plain(item.caption),
         !item.enabled ? VXColor::rgb(128, 128, 128) : hot ? VXColor::rgb(255, 255, 255) : VXColor::rgb(0, 0, 0));
  }
  c->endDraw();
}

// The menu's rectangle in frame client coordinates, within the frame buffer.
host::Rect menuInFrame(const VXWindow& w, const VXRect& m, const host::display::Frame& fb) {
  // Both origins are taken in screen coordinates and subtracted to give a position within the
  // frame. The result is then clipped: a menu from 500 to 670 in a buffer 640 wide ends at 640.
  host::Point o = host::clientToScreen(w.handle(), {m.left, m.top});
  host::Point f = host::clientToScreen(host::frameWindow(), {0, 0});
  host::Rect r{o.x - f.x, o.y - f.y, o.x - f.x + m.width(), o.y - f.y + m.height()};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, fb.width);
  r.bottom = std::min(r.bottom, fb.height);
  return r;
}

void saveUnderMenu(const VXWindow& w, const VXRect& m) {
  VXWindowStatics& s = ws();
  // Emptied first, so that a failure below leaves an empty save, which uncoverMenu recognises, and
  // not an older one.
  s.menuSaved.clear();
  s.menuSavedRect = {};
  host::display::Frame fb;
  if (!host::display::frame(fb)) return;
  const host::Rect r = menuInFrame(w, m, fb);
  if (r.isEmpty()) return;
  s.menuSavedRect = r;
  // Rows are packed without the buffer's pitch; an unclipped menu of 170 by 120 stores 20400
  // pixels.
  for (int32_t y = r.top; y < r.bottom; ++y)
    s.menuSaved.insert(s.menuSaved.end(), fb.pixels + y * fb.pitch + r.left, fb.pixels + y * fb.pitch + r.right);
}

// What the menu covered comes back: the saved pixels, then the windows under
// it draw themselves again over them.
void uncoverMenu() {
  VXWindowStatics& s = ws();
  host::display::Frame fb;
  const host::Rect r = s.menuSavedRect;
  // The buffer may have changed size while the menu was open. Pixels go back only if the rectangle
  // still fits and the count matches; otherwise only the repaint below applies.
  if (!r.isEmpty() && host::display::frame(fb) && r.right <= fb.width && r.bottom <= fb.height &&
      s.menuSaved.size() == static_cast<size_t>(r.width()) * static_cast<size_t>(r.height())) {
    for (int32_t y = r.top; y < r.bottom; ++y)
      std::copy_n(s.menuSaved.data() + static_cast<size_t>(y - r.top) * r.width(), r.width(),
                  fb.pixels + y * fb.pitch + r.left);
    host::display::markDirty(r);
  }
  s.menuSaved.clear();
  s.menuSavedRect = {};
  // Window rectangles are compared in screen coordinates, so the saved rectangle is shifted by the
  // frame's origin. The test is strict: a window that only touches the edge is not redrawn.
  host::Point f = host::clientToScreen(host::frameWindow(), {0, 0});
  host::Rect screen{r.left + f.x, r.top + f.y, r.right + f.x, r.bottom + f.y};
  host::WindowId frame = host::frameWindow();
  for (host::WindowId k : host::childrenOf(frame)) {
    host::Rect kr = host::windowRect(k);
    if (kr.left < screen.right && screen.left < kr.right && kr.top < screen.bottom && screen.top < kr.bottom)
      host::invalidate(k, nullptr);
  }
}

}  // namespace

// Depends on the mode alone, so the constructor can ask before a window exists. In mode 2 a client
// area of 100 by 50 needs a window of 106 by 74.
VXInsets VXWindow::insetsFor(int32_t mode) {
  switch (mode) {
    case 1: return VXInsets{kThinBorder, kThinBorder, 0};
    case 2: return VXInsets{kThinBorder + 2, kThinBorder + 2, kCaption};
    case 3: return VXInsets{kSizingBorder, kSizingBorder, kCaption};
    default: return VXInsets{};
  }
}

void VXWindow::drawFrame() {
  if (mode_ == 0 || !handle_ || !canvas_ || isMinimized() || !host::isVisible(handle_)) return;
  VXRegion area;
  canvas_->frameRegion(area);
  // The frame lies outside the client area, where ordinary drawing is clipped away. Once this
  // succeeds there must be no return before endDraw().
  if (area.isEmpty() || !canvas_->beginDrawOutside(area)) return;
  VXWndCanvas& c = *canvas_;
  const VXInsets in = insets();
  const int32_t width = c.width(), height = c.height();
  const VXRect outer = in.around(VXRect(0, 0, width, height));
  const uint32_t dark = pixel(c, 64, 64, 64), face = pixel(c, 192, 192, 192), ink = pixel(c, 0, 0, 0);
  const bool active = ws().active == this;
  const CaptionLayout l = captionLayout(*this);
  if (in.caption) {
    c.fillPixels(l.caption, active ? pixel(c, 0, 0, 128) : pixel(c, 128, 128, 128));
    c.fillPixels(VXRect(0, -1, width, 0), dark);
    if (hasTitle_) text(c, l.title.left + 4, -5, title_, active ? VXColor::rgb(255, 255, 255) : VXColor::rgb(192, 192, 192));
  }
  // The border strips last, so that a long title never runs over them.
  if (mode_ == 1) {
    outline(c, outer, ink);
  } else {
    // The top strip ends where the caption begins, while the side strips run the full height and
    // so flank the caption too.
    c.fillPixels(VXRect(outer.left, outer.top, outer.right, -in.caption), face);
    c.fillPixels(VXRect(outer.left, height, outer.right, outer.bottom), face);
    c.fillPixels(VXRect(outer.left, outer.top, 0, outer.bottom), face);
    c.fillPixels(VXRect(width, outer.top, outer.right, outer.bottom), face);
    outline(c, outer, dark);
    // The sizing border gets a second line on its inner edge, one pixel outside caption and client
    // area.
    if (mode_ == 3) outline(c, VXRect(-1, -in.caption - 1, width + 1, height + 1), dark);
  }
  if (in.caption) {
    drawBox(c, l.menuBox, 0);
    drawBox(c, l.minBox, 1);
    if (mode_ == 3) drawBox(c, l.maxBox, isMaximized() ? 3 : 2);
  }
  c.endDraw();
  // Comes after endDraw() because the menu begins a drawing of its own, and last so that a redrawn
  // frame does not cover it.
  if (ws().menuOwner == this) drawSystemMenu(*this);
}

VXRect VXWindow::systemMenuRect() const {
  // An empty rectangle stands for a closed menu.
  if (ws().menuOwner != this) return VXRect::empty();
  // With six commands and one separator the height is 4 + 6 * 18 + 8 = 120.
  int32_t h = 2 * kMenuPad;
  for (const VXSystemMenuItem& item : systemMenu_) h += item.command ? kMenuItem : kMenuSeparator;
  return VXRect(0, 0, kMenuWidth, h);
}

VXWindow* VXWindow::systemMenuOwner() { return ws().menuOwner; }

void VXWindow::openSystemMenu() {
  if (systemMenu_.empty() || !handle_ || isHidden()) return;
  // There is one saved area and one hot item for all windows, so another window's menu must close
  // before they are reused.
  if (ws().menuOwner && ws().menuOwner != this) ws().menuOwner->closeSystemMenu();
  // Set before systemMenuRect() is asked, which gives an empty rectangle to anyone but the owner.
  ws().menuOwner = this;
  ws().menuHot = -1;
  host::setCapture(handle_);  // every mouse message comes here until the menu closes
  // Must precede the drawing, or the menu itself would be saved as the background.
  saveUnderMenu(*this, systemMenuRect());
  drawSystemMenu(*this);
}

void VXWindow::closeSystemMenu() {
  if (ws().menuOwner != this) return;
  // Cleared before uncoverMenu(), so that windows repainting themselves do not draw the menu
  // again.
  ws().menuOwner = nullptr;
  ws().menuHot = -1;
  // Releases only a capture this window holds, and leaves one that was taken through captureMouse.
  if (host::captureWindow() == handle_ && !ws().engineCapture) host::releaseCapture();
  uncoverMenu();
}

bool VXWindowImpl::captionPress(VXWindow* w, VXPoint p) {
  // Returns true when the press was used up by a box; false leaves it to the caller, as for a
  // press on the title.
  const CaptionLayout l = captionLayout(*w);
  if (l.caption.isEmpty()) return false;
  if (l.menuBox.contains(p)) {
    w->openSystemMenu();
    return true;
  }
  uint32_t cmd = 0;
  if (l.minBox.contains(p)) cmd = host::kScMinimize;
  else if (w->mode() == 3 && l.maxBox.contains(p)) cmd = w->isMaximized() ? host::kScRestore : host::kScMaximize;
  if (!cmd) return false;
  sysCommand(w, host::kMsgSysCommand, cmd, 0);
  // Drawn again because maximizing or restoring changes the glyph in the maximize box.
  w->drawFrame();
  return true;
}

void VXWindowImpl::trackSystemMenu(VXWindow* w, uint32_t msg, intptr_t lparam) {
  VXPoint p(host::lparamX(lparam), host::lparamY(lparam));
  // Non-client messages carry screen coordinates. The point is converted, and the message is
  // shifted to its client counterpart by keeping its distance from the move message, so that one
  // switch serves both kinds.
  if (msg >= host::kMsgNcMouseMove && msg <= host::kMsgNcLast) {
    host::Point c = host::screenToClient(w->handle(), {p.x, p.y});
    p = VXPoint(c.x, c.y);
    msg = msg - host::kMsgNcMouseMove + host::kMsgMouseMove;
  }
  const int32_t at = menuItemAt(*w, p);
  // Separators have command 0 and, like disabled items, can be neither highlighted nor chosen.
  const bool choosable = at >= 0 && w->systemMenu()[static_cast<size_t>(at)].command &&
                         w->systemMenu()[static_cast<size_t>(at)].enabled;
  switch (msg) {
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonDblClk:
      // Moving outside only clears the highlight; it takes a press to close the menu.
      if (msg != host::kMsgMouseMove && !w->systemMenuRect().contains(p)) {
        w->closeSystemMenu();  // a press outside the menu closes it
        return;
      }
      // Redraws only when the highlighted item changes, not on each mouse move.
      if (ws().menuHot != (choosable ? at : -1)) {
        ws().menuHot = choosable ? at : -1;
        drawSystemMenu(*w);
      }
      return;
    case host::kMsgLButtonUp: {
      // The menu stays open here, so the release that ends the opening press on the menu box,
      // which lies above the menu, does not close it.
      if (!choosable) return;
      const uint32_t cmd = w->systemMenu()[static_cast<size_t>(at)].command;
      // Closed before the command runs, so the command finds the menu's capture released and the
      // covered pixels restored. w is not touched after the command.
      w->closeSystemMenu();
      sysCommand(w, host::kMsgSysCommand, cmd, 0);
      return;
    }
    default: return;  // right and middle buttons do nothing here
  }
}
