// RKbdInp: key presses of the key window by name, with a class-wide stack of
// live listeners so that the newest live one always holds the key handler.
#include "engine/stock/RKbdInp.h"

#include <algorithm>
#include <vector>

#include "platform/core/VXInput.h"
#include "platform/draw/VXWindow.h"

namespace {

VXWindow* gKeyWindow = nullptr;
std::vector<RKbdInp*> gLive;   // oldest first
VXFunctorHolder gOriginal;     // the key window's handler before the first live listener

// Names of the engine key codes 0xE800 to 0xE81A, in code order.
const char* const kKeyNames[] = {
    "Backspace", "Tab",    "Enter",  "Pause", "Esc",   "PageUp", "PageDown", "End", "Home", "Left",
    "Up",        "Right",  "Down",   "Insert", "Delete", "F1",   "F2",       "F3",  "F4",   "F5",
    "F6",        "F7",     "F8",     "F9",    "F10",   "F11",    "F12"};
constexpr int32_t kFirstNamed = 0xE800;
constexpr int32_t kNamedCount = static_cast<int32_t>(sizeof(kKeyNames) / sizeof(kKeyNames[0]));

RObject* makeListener() { return new RKbdInp; }
RClass gKbdInpClass("RKbdInp", makeListener);

}  // namespace

RKbdInp::RKbdInp() {
  if (!gKeyWindow) return;
  if (gLive.empty()) gOriginal.set(gKeyWindow->keyHandler());
  gLive.push_back(this);
  window_ = gKeyWindow;
  installNewest();
}

RKbdInp::~RKbdInp() {
  if (!window_) return;
  gLive.erase(std::remove(gLive.begin(), gLive.end(), this), gLive.end());
  if (gLive.empty()) {
    window_->setKeyHandler(gOriginal.get());
    gOriginal.set(nullptr);
  } else {
    installNewest();
  }
}

void RKbdInp::installNewest() {
  if (gLive.empty() || !gKeyWindow) return;
  VXMemberFunctor<RKbdInp> handler(gLive.back(), &RKbdInp::onKey, 0);
  gKeyWindow->setKeyHandler(&handler);
}

void RKbdInp::registerBindings() {
  addProperty<RKbdInp>("key", nullptr, &RKbdInp::keyName);
  addEvent("keyPressed");
}

int32_t RKbdInp::onKey(VXWord) {
  key_ = static_cast<int32_t>(currentMessageWParam());
  sendEvent("keyPressed");
  return 0;
}

int32_t RKbdInp::keyName(VXWord out) {
  if (out) RMember::output(out) = nameOf(key_, isCtrlDown());
  return 1;
}

std::string RKbdInp::nameOf(int32_t code, bool ctrl) {
  std::string name;
  if (ctrl) {
    name = "Ctrl-";
    code += 0x40;
  }
  if (code >= kFirstNamed && code < kFirstNamed + kNamedCount) return name + kKeyNames[code - kFirstNamed];
  const char c = static_cast<char>(code & 0xFF);
  if (c) name += c;
  return name;
}

void RKbdInp::setKeyWindow(VXWindow* window) {
  if (window == gKeyWindow) return;
  if (!gLive.empty()) {
    if (gKeyWindow) gKeyWindow->setKeyHandler(gOriginal.get());
    gOriginal.set(window ? window->keyHandler() : nullptr);
  }
  gKeyWindow = window;
  if (!window) {
    // Without a key window the live listeners hear nothing more.
    for (RKbdInp* l : gLive) l->window_ = nullptr;
    gLive.clear();
    gOriginal.set(nullptr);
    return;
  }
  for (RKbdInp* l : gLive) l->window_ = window;
  installNewest();
}

VXWindow* RKbdInp::keyWindow() { return gKeyWindow; }
int32_t RKbdInp::liveListeners() { return static_cast<int32_t>(gLive.size()); }
