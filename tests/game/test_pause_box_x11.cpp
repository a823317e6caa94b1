// The pause box as SDL shows it on a real X server (run under Xvfb): Escape,
// the box's close button and Return all continue the game. A second process
// finds the box on the server with its own connection and answers it the way
// a player would, with a key or the window manager's close request.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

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

bool boxStillThere(Display* d, Window w) {
  XWindowAttributes attrs;
  return XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable;
}

void answer(Display* d, Window box, Answer a) {
  if (a == Answer::CloseButton) sendClose(d, box);
  else sendKey(d, box, a == Answer::Escape ? XK_Escape : XK_Return);
  XFlush(d);
}

// The answering side runs in its own process, forked before the test starts
// SDL: SDL shows its boxes from a forked child of its own, and a thread of ours
// inside Xlib or malloc at that moment could leave that child stuck on a lock.
// For each box in turn it waits up to thirty seconds, reports on the pipe
// whether the box came, answers it, and answers again while it stays up.
void answerBoxes(const std::vector<Answer>& answers, int reportFd) {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a box gone mid-answer is fine
  Display* d = XOpenDisplay(nullptr);
  for (Answer a : answers) {
    Window box = 0;
    for (int i = 0; d && i < 600 && !box; ++i) {
      box = findBox(d, "Quorvane");
      if (!box) usleep(50 * 1000);
    }
    const char found = box ? 1 : 0;
    if (write(reportFd, &found, 1) != 1 || !box) break;
    usleep(200 * 1000);  // let the box reach its event loop
    for (int tries = 0; tries < 20 && boxStillThere(d, box); ++tries) {
      answer(d, box, a);
      for (int i = 0; i < 20 && boxStillThere(d, box); ++i) usleep(50 * 1000);
    }
  }
  if (d) XCloseDisplay(d);
}

TEST(PauseBoxOnX, EscapeTheCloseButtonAndReturnContinue) {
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
  std::vector<Answer> answers;
  for (const Case& c : cases) answers.push_back(c.answer);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t player = fork();
  ASSERT_GE(player, 0);
  if (player == 0) {
    close(report[0]);
    answerBoxes(answers, report[1]);
    _exit(0);
  }
  close(report[1]);

  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl));
  vxInstallInput();
  ASSERT_TRUE(buildShell(3));
  for (const Case& c : cases) {
    showPauseDialog(c.cause);  // returns when the box is answered
    char shown = 0;
    ASSERT_EQ(read(report[0], &shown, 1), 1) << c.name << ": the answering process ended early";
    ASSERT_TRUE(shown) << c.name << ": no box appeared (SDL's boxes need X core fonts, Debian's xfonts-base)";
    ASSERT_FALSE(pauseDialogShown()) << c.name << " ended the game";
  }
  teardownShell();
  host::shutdown();
  close(report[0]);
  int status = 0;
  waitpid(player, &status, 0);
}

}  // namespace
