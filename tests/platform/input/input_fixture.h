// A headless application with one active engine window that records the key,
// key-up, close and mouse events it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/input/VXFrameInput.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXWindow.h"

// Runs an application with one active window on the headless host and logs what the window's
// handlers receive. The key and mouse handlers go through record(), which appends the current
// message to events, while the close handler only counts. Tests read events directly or filter
// them by kind with codes().
struct SeenEvent {
  uint32_t kind;  // the message id the window saw (key: kMsgChar, release: kMsgKeyUp, ...)
  uintptr_t code;
  VXPoint point;
  bool operator==(const SeenEvent&) const = default;
};

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    vxInstallInput();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    pump();
    window = new VXWindow(VXRect(100, 50, 400, 350), 0, 0);
    VXMemberFunctor<InputFixture> key(this, &InputFixture::onKey), up(this, &InputFixture::onKeyUp),
        close(this, &InputFixture::onClose), down(this, &InputFixture::onMouseDown);
    window->setKeyHandler(&key);
    window->setKeyUpHandler(&up);
    window->setCloseHandler(&close);
    window->setMouseDownHandler(&down);
    window->activate();
    // Activation is worked through here, before the test body starts.
    pump();
  }
  void TearDown() override {
    // Taken down in reverse order of creation: the window, the application, then the host both run
    // on.
    delete window;
    delete app;
    host::shutdown();
  }

 public:
  // Runs loop passes until the queue is empty.
  void pump() {
    // The limit of 100 passes keeps a loop that always finds work from hanging the test.
    for (int i = 0; i < 100 && app->runPass(); ++i) {
    }
  }
  int32_t onKey() { return record(); }
  int32_t onKeyUp() { return record(); }
  int32_t onClose() {
    ++closes;
    return 0;
  }
  int32_t onMouseDown() { return record(); }
  int32_t record() {
    // Reads the message being handled, so record() makes sense only inside a handler.
    const VXMessage& m = currentMessage();
    VXPoint p;
    currentMousePoint(p);
    events.push_back({m.id, m.wparam, p});
    return 0;
  }
  std::vector<uintptr_t> codes(uint32_t kind) const {
    std::vector<uintptr_t> out;
    for (const SeenEvent& e : events)
      if (e.kind == kind) out.push_back(e.code);
    return out;
  }

  VXApp* app = nullptr;
  VXWindow* window = nullptr;
  std::vector<SeenEvent> events;
  int closes = 0;
};
