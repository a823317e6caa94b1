// The pause box as SDL shows it on a real X server (run under Xvfb): Escape,
// the box's close button and Return all continue the game. A second thread
// finds the box on the server with its own connection and answers it the way
// a player would, with a key or the window manager's close request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "game/GameShell.h"
#include "host/sdl/sdl.h"
#include "host/host.h"
#include "platform/input/VXFrameInput.h"

// Last: Xlib's macros (None, Success, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

enum class Answer { Escape, Return, CloseButton };

bool isDialogNamed(Display* d, Window w, const char* name) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, w, &attrs) || attrs.map_state != IsViewable) return false;
  XTextProperty title{};  // SDL names its boxes in UTF-8, which XFetchName does not return
  bool named = XGetWMName(d, w, &title) && title.value &&
               std::string(reinterpret_cast<const char*>(title.value), title.nitems) == name;
  if (title.value) XFree(title.value);
  if (!named) return false;
  Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool isDialog = XGetWindowProperty(d, w, type, 0, 1, False, XA_ATOM, &actual, &format, &count, &after, &data) ==
                      Success &&
                  data && count == 1 && reinterpret_cast<Atom*>(data)[0] == dialog;
  if (data) XFree(data);
  return isDialog;
}

Window findBox(Display* d, const char* name) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i)
      if (isDialogNamed(d, children[i], name)) found = children[i];
    if (children) XFree(children);
  }
  return found;
}

void sendKey(Display* d, Window w, KeySym sym) {
  for (int type : {KeyPress, KeyRelease}) {
    XEvent e{};
    e.xkey.type = type;
    e.xkey.display = d;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.same_screen = True;
    e.xkey.keycode = XKeysymToKeycode(d, sym);
    XSendEvent(d, w, False, 0, &e);  // no mask: to the client that made the window
  }
}

void sendClose(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSendEvent(d, w, False, 0, &e);
}

// Waits up to ten seconds for the box and answers it; false when none came.
bool answerTheBox(Answer answer) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  Window box = 0;
  for (int i = 0; i < 200 && !box; ++i) {
    box = findBox(d, "Quorvane");
    if (!box) usleep(50 * 1000);
  }
  if (box) {
    usleep(200 * 1000);  // let the box reach its event loop
    if (answer == Answer::CloseButton) sendClose(d, box);
    else sendKey(d, box, answer == Answer::Escape ? XK_Escape : XK_Return);
    XFlush(d);
  }
  XCloseDisplay(d);
  return box != 0;
}

TEST(PauseBoxOnX, EscapeTheCloseButtonAndReturnContinue) {
  ASSERT_TRUE(XInitThreads());
  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl));
  vxInstallInput();
  ASSERT_TRUE(buildShell(3));
  struct Case {
    const char* name;
    Answer answer;
    PauseCause cause;
  };
  const Case cases[] = {
      {"Escape", Answer::Escape, PauseCause::Escape},
      {"close button", Answer::CloseButton, PauseCause::CloseRequest},
      {"Return", Answer::Return, PauseCause::Escape},
  };
  for (const Case& c : cases) {
    bool shown = false;
    std::thread player([&] { shown = answerTheBox(c.answer); });
    showPauseDialog(c.cause);  // returns when the box is answered
    player.join();
    ASSERT_TRUE(shown) << c.name << ": no box appeared (SDL's boxes need X core fonts, Debian's xfonts-base)";
    ASSERT_FALSE(pauseDialogShown()) << c.name << " ended the game";
  }
  teardownShell();
  host::shutdown();
}

}  // namespace
