// The window model shared by both backends: windows, z-order, focus,
// capture, the message queue, invalidation and key state.
#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "host/detail/backend.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/windows.h"

namespace host {
namespace {

// Keeps all windows in one process-wide State, where ids count up from 1 and 0 means no window.
// Only the frame has a counterpart in the backend; child windows are records holding a rectangle
// relative to their parent's client area. Posted messages gather in one queue, getMessage or
// peekMessage takes them out after pumping the backend, and dispatchMessage hands them to the
// window's proc. Quit and paint are not queued but made from flags once the queue has nothing to
// give. Window procs can destroy windows, so a Win pointer must be looked up again after
// sendMessage.
struct Win {
  WindowId parent = 0;
  Rect rect;
  Insets nc;
  WindowProc proc = nullptr;
  std::string title;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  uintptr_t words[2] = {0, 0};
  std::vector<WindowId> children;  // bottom to top
  bool invalid = false;
  Rect invalidRect;
};

// resetWindows replaces this as a whole, so a new field needs a default that suits a fresh start.
struct State {
  std::map<WindowId, Win> windows;
  WindowId nextId = 1;
  WindowId frame = 0;
  WindowId focus = 0;
  WindowId capture = 0;
  bool foreground = true;
  bool quitPosted = false;
  std::deque<Message> queue;
  bool keys[256] = {};
  // Modifiers stored in the message taken last; keyDownAtMessage answers from these, not from the
  // live keys.
  uint32_t lastMessageMods = 0;
  Point cursor;
  uint32_t buttons = 0;
  std::vector<uint32_t> icon;
  int32_t iconW = 0, iconH = 0;
};

State& st() {
  static State* s = new State;  // lives to the end of the process
  return *s;
}

// Null for 0 and for destroyed windows. Creating other windows leaves the pointer good, since map
// nodes do not move; erasing this one does not.
Win* find(WindowId w) {
  auto it = st().windows.find(w);
  return it == st().windows.end() ? nullptr : &it->second;
}

uint32_t currentMods() {
  const State& s = st();
  return (s.keys[kVkShift] ? kModShift : 0) | (s.keys[kVkControl] ? kModCtrl : 0) | (s.keys[kVkMenu] ? kModAlt : 0);
}

// Bounding box of both, which may cover ground in neither: (0,0,10,10) and (20,5,30,15) give
// (0,0,30,15). An empty side is skipped so that its corner does not stretch the result.
Rect unite(const Rect& a, const Rect& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The first visible window with an invalid area, the frame first.
bool pendingPaint(Message& out) {
  for (auto& [id, w] : st().windows) {
    // The invalid flag is only read here, so the same window is reported again until validate
    // clears it.
    if (w.invalid && isVisible(id)) {
      out = Message{};
      out.window = id;
      out.id = kMsgPaint;
      out.time = messageTime();
      return true;
    }
  }
  return false;
}

bool takeQueued(Message& out, bool remove, uint32_t minId, uint32_t maxId) {
  auto& q = st().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    // Both bounds are inclusive, and 0, 0 switches the filter off.
    if ((minId == 0 && maxId == 0) || (it->id >= minId && it->id <= maxId)) {
      out = *it;
      if (remove) q.erase(it);
      return true;
    }
  }
  return false;
}

void noteTaken(const Message& m) { st().lastMessageMods = m.mods; }

}  // namespace

namespace detail {

std::vector<void (*)()>& serviceResets() {
  static auto* v = new std::vector<void (*)()>;  // lives to the end of the process
  return *v;
}
void addServiceReset(void (*reset)()) {
  if (std::find(serviceResets().begin(), serviceResets().end(), reset) == serviceResets().end())
    serviceResets().push_back(reset);
}

void resetWindows() {
  // The services reset first, while the old windows can still be looked up. The windows are then
  // dropped without kMsgDestroy.
  for (void (*reset)() : serviceResets()) reset();
  State& s = st();
  s = State{};
}
void setCursorPos(Point p) { st().cursor = p; }
void setAsyncKey(uint32_t vk, bool down) {
  if (vk < 256) st().keys[vk] = down;
}
void setMouseButton(int button, bool down) {
  static const uint32_t vks[3] = {kVkLButton, kVkRButton, kVkMButton};
  if (button < 0 || button > 2) return;
  // Button 2 gives bit 4. The state is kept twice, here for mouseButtons and in keys for
  // asyncKeyDown, and both must change together.
  uint32_t bit = 1u << button;
  st().buttons = down ? (st().buttons | bit) : (st().buttons & ~bit);
  st().keys[vks[button]] = down;
}
void setForegroundState(bool fg) { st().foreground = fg; }
void setMinimizedState(bool minimized) {
  if (Win* f = find(st().frame)) f->minimized = minimized;
}

}  // namespace detail

WindowId createWindow(const WindowDesc& d) {
  State& s = st();
  if (d.parent != 0 && !find(d.parent)) return 0;
  if (d.parent == 0 && s.frame != 0) return 0;  // one top-level window
  WindowId id = s.nextId++;
  Win w;
  w.parent = d.parent;
  w.rect = d.rect;
  // The frame's insets stay zero, so its client area starts at the corner of its rectangle.
  if (d.parent != 0) w.nc = d.nonClient;
  w.proc = d.proc;
  w.title = d.title;
  if (d.parent == 0) {
    if (!detail::backend()->openFrame(d.title, d.rect, d.frameKind)) return 0;
    // An icon set before any frame existed is applied now.
    if (!s.icon.empty()) detail::backend()->setFrameIcon(s.icon.data(), s.iconW, s.iconH);
    s.frame = id;
  }
  // The record and the parent's child list must be in place before kMsgCreate, because the proc
  // may already call functions that look the window up.
  s.windows.emplace(id, std::move(w));
  if (d.parent != 0) find(d.parent)->children.push_back(id);
  sendMessage(id, kMsgCreate, 0, 0);
  return id;
}

void destroyWindow(WindowId id) {
  Win* w = find(id);
  if (!w) return;
  // A copy is walked, because each child's destruction erases it from the parent's own list.
  std::vector<WindowId> kids = w->children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) destroyWindow(*it);
  sendMessage(id, kMsgDestroy, 0, 0);
  // The handler may have destroyed the window itself, so the old pointer cannot be trusted.
  w = find(id);
  if (!w) return;
  State& s = st();
  if (Win* p = find(w->parent)) std::erase(p->children, id);
  // Focus passes to the parent silently: neither focus message is sent.
  if (s.focus == id) s.focus = w->parent;
  if (s.capture == id) s.capture = 0;
  // Messages still queued for the window go with it, so none is handed out for a dead id.
  std::erase_if(s.queue, [id](const Message& m) { return m.window == id; });
  bool wasFrame = id == s.frame;
  s.windows.erase(id);
  if (wasFrame) {
    // The frame is forgotten before the hook and the backend run, so frameWindow already returns 0
    // for them.
    s.frame = 0;
    s.focus = 0;
    if (detail::displayHooks().frameClosed) detail::displayHooks().frameClosed();
    detail::backend()->closeFrame();
  }
}

bool isWindow(WindowId w) { return find(w) != nullptr; }
WindowId frameWindow() { return st().frame; }
WindowId parentOf(WindowId w) {
  Win* x = find(w);
  return x ? x->parent : 0;
}

void setWindowWord(WindowId id, int index, uintptr_t value) {
  if (Win* w = find(id); w && index >= 0 && index < 2) w->words[index] = value;
}
uintptr_t windowWord(WindowId id, int index) {
  Win* w = find(id);
  return (w && index >= 0 && index < 2) ? w->words[index] : 0;
}

void showWindow(WindowId id, Show how) {
  Win* w = find(id);
  if (!w) return;
  bool isFrame = id == st().frame;
  bool wasVisible = w->visible;
  switch (how) {
    case Show::Hide: w->visible = false; break;
    case Show::Show:
    // Plain showing leaves the minimized and maximized flags as they were; only the three cases
    // below change them.
    case Show::ShowNoActivate: w->visible = true; break;
    case Show::Minimize: w->visible = true; w->minimized = true; w->maximized = false; break;
    case Show::Restore: w->visible = true; w->minimized = false; w->maximized = false; break;
    case Show::Maximize: w->visible = true; w->minimized = false; w->maximized = true; break;
  }
  if (isFrame) {
    detail::backend()->showFrame(how);
    // The first showing makes the program the active application.
    if (!wasVisible && w->visible && how != Show::ShowNoActivate && how != Show::Minimize) {
      st().foreground = true;
      // Posted, not sent, so the activation reaches the proc through the message loop after this
      // call has returned.
      postMessage(id, kMsgActivateApp, 1, 0);
    }
  }
  if (wasVisible != w->visible) {
    // Copied before sending, since w must not be read afterwards.
    const bool visible = w->visible;
    const WindowId parent = w->parent;
    sendMessage(id, kMsgShowWindow, visible ? 1 : 0, 0);  // the window may be gone after this
    if (!visible && st().capture == id) st().capture = 0;
    if (visible) invalidate(id, nullptr);
    else if (parent) invalidate(parent, nullptr);
  }
}

bool isVisible(WindowId id) {
  // Climbs to the top-level window, and one hidden ancestor is enough for false. Id 0 finds
  // nothing and is false as well.
  for (Win* w = find(id); w; w = find(w->parent)) {
    if (!w->visible) return false;
    if (w->parent == 0) return true;
  }
  return false;
}
bool isMinimized(WindowId id) {
  Win* w = find(id);
  return w && w->minimized;
}
bool isMaximized(WindowId id) {
  Win* w = find(id);
  return w && w->maximized;
}

void moveWindow(WindowId id, const Rect& r, bool repaint) {
  Win* w = find(id);
  if (!w) return;
  Rect old = w->rect;
  w->rect = r;
  const WindowId parent = w->parent;  // w may be gone once the messages are handled
  if (id == st().frame) detail::backend()->moveFrame(r);
  // Move and size are reported separately and only on change: going from (0,0,100,50) to
  // (10,0,110,50) sends just kMsgMove, as the width is still 100.
  if (old.left != r.left || old.top != r.top) sendMessage(id, kMsgMove, 0, pointLParam(r.left, r.top));
  if (old.width() != r.width() || old.height() != r.height())
    sendMessage(id, kMsgSize, kSizeRestored, pointLParam(r.width(), r.height()));
  if (repaint) {
    invalidate(id, nullptr);
    if (parent) invalidate(parent, nullptr);
  }
}

Rect windowRect(WindowId id) {
  Win* w = find(id);
  if (!w) return {};
  Point o = clientToScreen(id, {0, 0});
  // clientToScreen has added the window's own insets, so they come off again to reach the outer
  // corner.
  o.x -= w->nc.left;
  o.y -= w->nc.top;
  return {o.x, o.y, o.x + w->rect.width(), o.y + w->rect.height()};
}
Rect clientRect(WindowId id) {
  Win* w = find(id);
  if (!w) return {};
  // Insets wider than the window give an empty area, not a negative one: width 10 with 6 on either
  // side is 0.
  return {0, 0, std::max(0, w->rect.width() - w->nc.left - w->nc.right),
          std::max(0, w->rect.height() - w->nc.top - w->nc.bottom)};
}
Point clientToScreen(WindowId id, Point p) {
  // Adds offset and insets at each level. A child at left 10 with inset 2, in a frame at 100, has
  // client x 0 at screen x 112.
  for (Win* w = find(id); w; w = find(w->parent)) {
    p.x += w->rect.left + w->nc.left;
    p.y += w->rect.top + w->nc.top;
  }
  return p;
}
bool inClientArea(WindowId id, Point screen) {
  Rect c = clientRect(id);
  return c.contains(screenToClient(id, screen));
}
Point screenToClient(WindowId id, Point p) {
  Point o = clientToScreen(id, {0, 0});
  return {p.x - o.x, p.y - o.y};
}

void bringToTop(WindowId id) {
  Win* w = find(id);
  if (!w) return;
  if (Win* p = find(w->parent)) {
    // The end of the list is the top, so erasing and appending raises the window without
    // disturbing the order of its siblings.
    std::erase(p->children, id);
    p->children.push_back(id);
    invalidate(id, nullptr);
  } else if (id == st().frame) {
    detail::backend()->raiseFrame();
  }
}

static WindowId hitChild(WindowId id, Point client) {
  Win* w = find(id);
  if (!w) return 0;
  // Walks from top to bottom, so the uppermost sibling wins where two overlap. The point is
  // shifted into the child's client space before going deeper: x 50 over a child at left 40 with
  // inset 3 becomes 7.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Win* c = find(*it);
    if (!c || !c->visible) continue;
    if (c->rect.contains(client)) {
      WindowId deeper = hitChild(*it, {client.x - c->rect.left - c->nc.left, client.y - c->rect.top - c->nc.top});
      return deeper ? deeper : *it;
    }
  }
  return 0;
}

std::vector<WindowId> childrenOf(WindowId id) {
  Win* w = find(id);
  return w ? w->children : std::vector<WindowId>{};
}

WindowId windowFromPoint(Point screen) {
  WindowId f = st().frame;
  if (!isVisible(f)) return 0;
  Rect fr = windowRect(f);
  if (!fr.contains(screen)) return 0;
  WindowId c = hitChild(f, {screen.x - fr.left, screen.y - fr.top});
  return c ? c : f;
}

void setTitle(WindowId id, const std::string& title) {
  Win* w = find(id);
  if (!w) return;
  w->title = title;
  if (id == st().frame) detail::backend()->setFrameTitle(title);
}

void setFrameIcon(const uint32_t* argb, int32_t w, int32_t h) {
  State& s = st();
  // A side above 1024 counts as no icon, just like null or an empty size.
  if (!argb || w <= 0 || h <= 0 || w > 1024 || h > 1024) {
    s.icon.clear();
    s.iconW = s.iconH = 0;
    return;
  }
  // The pixels are copied because a later createWindow needs them after the caller's array may be
  // gone.
  s.icon.assign(argb, argb + static_cast<size_t>(w) * static_cast<size_t>(h));
  s.iconW = w;
  s.iconH = h;
  if (s.frame) detail::backend()->setFrameIcon(s.icon.data(), w, h);
}

void setFocus(WindowId id) {
  State& s = st();
  if (id != 0 && !find(id)) return;
  if (s.focus == id) return;
  WindowId old = s.focus;
  // Stored before either message goes out, so focusWindow called from a handler already gives the
  // new window.
  s.focus = id;
  if (old) sendMessage(old, kMsgKillFocus, id, 0);
  if (id) sendMessage(id, kMsgSetFocus, old, 0);
}
WindowId focusWindow() { return st().focus; }
void setCapture(WindowId id) {
  if (find(id)) st().capture = id;
}
void releaseCapture() { st().capture = 0; }
WindowId captureWindow() { return st().capture; }
bool isForeground() { return st().foreground; }
void setForeground() { detail::backend()->raiseFrame(); }

// Stamps time, cursor and modifiers at posting. The window is not checked here; dispatchMessage
// drops messages for ids that no longer exist.
void postMessage(WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  Message m;
  m.window = w;
  m.id = msg;
  m.wparam = wparam;
  m.lparam = lparam;
  m.time = messageTime();
  m.x = st().cursor.x;
  m.y = st().cursor.y;
  m.mods = currentMods();
  st().queue.push_back(m);
}
// Only a flag, so messages already queued are still delivered before the quit.
void postQuitMessage(int) { st().quitPosted = true; }

// Calls the proc directly and returns its result; the queue is not involved. A window without a
// proc gets the default handling.
intptr_t sendMessage(WindowId id, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  Win* w = find(id);
  if (!w) return 0;
  WindowProc p = w->proc;
  return p ? p(id, msg, wparam, lparam) : defWindowProc(id, msg, wparam, lparam);
}

bool getMessage(Message& out) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The first round passes false and looks at what is there; later rounds pass true. Each round
    // tries the queue, then quit, then paint.
    detail::backend()->pump(attempt > 0);
    if (takeQueued(out, true, 0, 0)) {
      noteTaken(out);
      return true;
    }
    if (st().quitPosted) {
      st().quitPosted = false;
      out = Message{};
      out.id = kMsgQuit;
      return false;
    }
    if (pendingPaint(out)) {
      noteTaken(out);
      return true;
    }
    // Headless gives up after the second round and returns false with a blank message, whereas a
    // real quit carries kMsgQuit.
    if (backendKind() == BackendKind::Headless && attempt > 0) break;
    // The loop's increment makes this 1 again, so the next round also passes true and the loop has
    // no limit.
    if (attempt > 0) attempt = 0;  // SDL: keep waiting until something arrives
  }
  out = Message{};
  return false;
}

bool peekMessage(Message& out, bool remove, uint32_t minId, uint32_t maxId) {
  detail::backend()->pump(false);
  if (takeQueued(out, remove, minId, maxId)) {
    if (remove) noteTaken(out);
    return true;
  }
  // Quit shows up only in an unfiltered peek, and here the result is true, unlike in getMessage.
  bool anyRange = minId == 0 && maxId == 0;
  if (anyRange && st().quitPosted) {
    if (remove) st().quitPosted = false;
    out = Message{};
    out.id = kMsgQuit;
    return true;
  }
  if ((anyRange || (minId <= kMsgPaint && maxId >= kMsgPaint)) && pendingPaint(out)) {
    if (remove) noteTaken(out);
    return true;
  }
  return false;
}

bool messageWaiting() {
  Message paint;
  return !st().queue.empty() || st().quitPosted || pendingPaint(paint);
}

void removeMessages(uint32_t minId, uint32_t maxId) {
  // Here 0, 0 is no wildcard and matches id 0 alone. Pending quit and paint are flags and stay.
  std::erase_if(st().queue, [=](const Message& m) { return m.id >= minId && m.id <= maxId; });
}

intptr_t dispatchMessage(const Message& m) {
  if (!find(m.window)) return 0;
  intptr_t r = sendMessage(m.window, m.id, m.wparam, m.lparam);
  // Clears the area even when the proc did not, as the same paint would otherwise come back
  // forever.
  if (m.id == kMsgPaint) validate(m.window);
  return r;
}

void translateMessage(const Message&) {}

intptr_t defWindowProc(WindowId id, uint32_t msg, uintptr_t wparam, intptr_t) {
  switch (msg) {
    case kMsgPaint: validate(id); return 0;
    case kMsgEraseBackground: return 1;
    case kMsgSysCommand:
      // The low four bits are masked off before comparing, so 0xF021 is looked up as 0xF020.
      switch (wparam & 0xFFF0) {
        case kScMinimize: showWindow(id, Show::Minimize); break;
        case kScRestore: showWindow(id, Show::Restore); break;
        case kScMaximize: showWindow(id, Show::Maximize); break;
        // kMsgClose has no default action, so the window stays unless its own proc acts on it.
        case kScClose: postMessage(id, kMsgClose, 0, 0); break;
        default: break;
      }
      return 0;
    default: return 0;
  }
}

size_t queuedMessageCount() { return st().queue.size(); }

void invalidate(WindowId id, const Rect* r) {
  Win* w = find(id);
  if (!w) return;
  Rect all = clientRect(id);
  Rect add = r ? *r : all;
  // Clips to the client area: with a client of 100 by 50, (-5,10,120,60) becomes (0,10,100,50). If
  // nothing is left, no paint is due.
  add.left = std::max(add.left, 0);
  add.top = std::max(add.top, 0);
  add.right = std::min(add.right, all.right);
  add.bottom = std::min(add.bottom, all.bottom);
  if (add.isEmpty()) return;
  w->invalidRect = w->invalid ? unite(w->invalidRect, add) : add;
  w->invalid = true;
}
void validate(WindowId id) {
  if (Win* w = find(id)) {
    w->invalid = false;
    w->invalidRect = {};
  }
}
bool updateRect(WindowId id, Rect& out) {
  Win* w = find(id);
  if (!w || !w->invalid) return false;
  out = w->invalidRect;
  return true;
}
void updateWindow(WindowId id) {
  Win* w = find(id);
  // A hidden window keeps its invalid area and is painted once it can be seen.
  if (!w || !w->invalid || !isVisible(id)) return;
  sendMessage(id, kMsgPaint, 0, 0);
  validate(id);
}

bool asyncKeyDown(uint32_t vk) { return vk < 256 && st().keys[vk]; }
bool keyDownAtMessage(uint32_t vk) {
  uint32_t m = st().lastMessageMods;
  // Only the three modifiers are taken from the message; other keys give their present state.
  switch (vk) {
    case kVkShift: return m & kModShift;
    case kVkControl: return m & kModCtrl;
    case kVkMenu: return m & kModAlt;
    default: return asyncKeyDown(vk);
  }
}
Point cursorPos() { return st().cursor; }
uint32_t mouseButtons() { return st().buttons; }
// The cast wraps after about 49.7 days, so compare stamps by unsigned difference.
uint32_t messageTime() { return static_cast<uint32_t>(nowMs()); }

}  // namespace host
