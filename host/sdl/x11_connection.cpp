// Xlib calls its I/O error handler and then its exit handler when the
// connection breaks; the defaults print and exit(1), so nothing would be
// saved. Both handlers here note the break and return: Xlib then marks the
// connection broken and every later call on it returns at once.
#include "host/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace host::detail {
namespace {

Display* g_display = nullptr;
pid_t g_pid = 0;
XIOErrorHandler g_previous = nullptr;
std::atomic<bool> g_lost{false};
std::string g_name;

int onIoError(Display* d) {
  // SDL shows message boxes from a forked child with its own connection:
  // that one keeps Xlib's default end.
  if (d != g_display || getpid() != g_pid) return g_previous ? g_previous(d) : 0;
  g_lost.store(true);
  return 0;
}

void onIoExit(Display*, void*) {}

}  // namespace

bool watchX11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  g_display = info.info.x11.display;
  g_pid = getpid();
  g_lost.store(false);
  const char* name = XDisplayString(g_display);
  g_name = name ? name : "";
  XIOErrorHandler previous = XSetIOErrorHandler(onIoError);
  if (previous != onIoError) g_previous = previous;
  XSetIOErrorExitHandler(g_display, onIoExit, nullptr);
  return true;
}

bool x11ConnectionLost() { return g_lost.load(); }
const std::string& x11DisplayName() { return g_name; }

}  // namespace host::detail
