// One step of each scene effect on the headless 640x480 stage (a 672x512
// composed canvas scrolled to (16, 16)). They stand alone: each step's work is
// mostly the screen's clip region (joined, cut and set again) around a few
// copies, which plain buffers with memcpy do not do.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/transition/VXTransitionEffects.h"
#include "engine/transition/VXTransitionWindow.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

constexpr int32_t kW = 640, kH = 480, kCanvasW = 672, kCanvasH = 512;

// The program's stage with a patterned scene composed off screen.
struct Stage {
  Stage() {
    host::init(host::BackendKind::Headless);
    gDirectDrawRequested = false;
    gDirectDrawDeclined = true;
    app = std::make_unique<VXApp>(3, VXRect(0, 0, kW, kH), VXColor::rgb(0, 0, 0), 8);
    for (int i = 0; i < 50 && app->runPass(); ++i) {
    }
    window = new VXTransitionWindow(VXRect(0, 0, kW, kH), nullptr, 0, kCanvasW, kCanvasH, false);
    window->scrollTo(16, 16);
    uint8_t* bits;
    int32_t pitch;
    if (window->offscreenCanvas()->lockBits(bits, pitch))
      for (int32_t y = 0; y < kCanvasH; ++y)
        for (int32_t x = 0; x < kCanvasW; ++x) bits[y * pitch + x] = static_cast<uint8_t>(1 + (x * 7 + y * 13) % 250);
  }
  ~Stage() {
    delete window;
    app.reset();
    host::shutdown();
  }
  VXEffectSurfaces surfaces() const { return {window->canvas(), window->offscreenCanvas(), 16, 16}; }
  void setClip(const VXRegion& r) { window->canvas()->setClipRegion(&r); }
  std::unique_ptr<VXApp> app;
  VXTransitionWindow* window = nullptr;
};

// A dissolve late in its run (900 tiles uncovered, so the clip is at its most
// broken up), stepping one tick: about 17 tiles copied and added to the clip.
void BM_TransitionDissolve(benchmark::State& state) {
  Stage stage;
  VXEffectState start;
  start.kind = kEffectReveal;
  start.period = 60;
  vxDissolveBegin(start, 0);
  stage.setClip(VXRegion(vxBlackClip()));
  const uint64_t at = 900 * 60 / 1024 + 1;
  vxDissolveStep(start, stage.surfaces(), at);
  VXRegion clip = stage.window->canvas()->clipRegion();
  for (auto _ : state) {
    VXEffectState s = start;
    stage.setClip(clip);
    benchmark::DoNotOptimize(vxDissolveStep(s, stage.surfaces(), at + 1));
  }
}
BENCHMARK(BM_TransitionDissolve);


// An iris from the open screen closing to radius 100, at half time: the part
// outside the circle painted black, the circle copied through its region.
void BM_TransitionIris(benchmark::State& state) {
  Stage stage;
  VXEffectState s;
  s.period = 60;
  stage.window->canvas()->setClipRegion(nullptr);
  vxIrisBegin(s, *stage.window->canvas(), 320, 240, 100, 0);
  VXRegion whole(VXRect(0, 0, kW, kH));
  for (auto _ : state) {
    stage.setClip(whole);
    benchmark::DoNotOptimize(vxIrisStep(s, stage.surfaces(), 30));
  }
}
BENCHMARK(BM_TransitionIris);


// A revealing wipe half way across, stepping one tick (an 11-pixel strip).
void BM_TransitionWipe(benchmark::State& state) {
  Stage stage;
  VXEffectState start;
  start.kind = kEffectReveal;
  start.period = 60;
  vxWipeBegin(start, 1, kW, 0);
  stage.setClip(VXRegion(vxBlackClip()));
  vxWipeStep(start, stage.surfaces(), 30);
  VXRegion clip = stage.window->canvas()->clipRegion();
  for (auto _ : state) {
    VXEffectState s = start;
    stage.setClip(clip);
    benchmark::DoNotOptimize(vxWipeStep(s, stage.surfaces(), 31));
  }
}
BENCHMARK(BM_TransitionWipe);


// One main-loop pass of a shake: the update, which copies the whole window at
// the offset of the previous step, and the next step.
void BM_TransitionShake(benchmark::State& state) {
  Stage stage;
  uint64_t ms = 20000;
  for (auto _ : state) {
    if (!stage.window->effectRunning()) stage.window->shake(600, 8, 8, nullptr);
    host::headless::setNowMs(ms += 17);
    stage.app->runPass();  // the update showing the last offset, then the next step
  }
}
BENCHMARK(BM_TransitionShake);


}  // namespace
