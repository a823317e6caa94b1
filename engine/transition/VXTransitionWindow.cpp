// VXTransitionWindow: scene pictures and palettes through the game's hooks,
// and the timed effects run on the window canvas's clip.
#include "engine/transition/VXTransitionWindow.h"

#include <vector>

#include "engine/stage/VXAseqDraw.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXPaletteCache.h"
#include "engine/script/VXRandom.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXIStream.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/core/VXSystem.h"
#include "platform/draw/VXWndCanvas.h"

// Runs a stage's scene changes. A picture is composed off-screen under the current clip, then an
// effect widens or narrows the window canvas's clip step by step until the scene or black is all
// that shows. The effects share one state record and one effect slot, so starting one overwrites
// the kind and period of the last. Their steps go through endEffect, which settles the screen with
// displayScreen or goToBlack before the completion is notified. The hooks and the update guard are
// static, shared by every window of this class.
VXTransitionWindow::PictureLoader VXTransitionWindow::pictureLoader_ = nullptr;
VXTransitionWindow::PaletteLoader VXTransitionWindow::paletteLoader_ = nullptr;
VXTransitionWindow::PaletteHighlight VXTransitionWindow::paletteHighlight_ = nullptr;
bool VXTransitionWindow::updating_ = false;

namespace {

const VXColor kBlack{0, 0, 0, 0};
const VXColor kBlackNoFill{0, 0, 0, -2};

uint32_t randomWord() { return VXRandom::next(); }

}  // namespace

// Both canvases are painted black before the window is shown, so no stale pixels appear. The
// window canvas takes kBlackNoFill only afterwards, because the painting itself needs kBlack.
VXTransitionWindow::VXTransitionWindow(const VXRect& frame, VXBackground* background, int32_t mode,
                                       int32_t canvasWidth, int32_t canvasHeight, bool flip)
    : VXTrinketWindow(frame, background, mode, canvasWidth, canvasHeight, flip) {
  if (offscreenCanvas()) offscreenCanvas()->fillBackground(kBlack);
  if (canvas()) canvas()->fillBackground(kBlack);
  showInactive();
  if (canvas()) canvas()->backgroundColor = kBlackNoFill;
  activate();
}

// The stepper functors hold a pointer to this window, so the effect is stopped before the members
// go away.
VXTransitionWindow::~VXTransitionWindow() { effect_.stop(); }

// With double clicks disabled, the second press of a fast pair counts as an ordinary mouse press.
void VXTransitionWindow::onDoubleClick() {
  if (doubleClicksDisabled_) onMouseDown();
  else VXTrinketWindow::onDoubleClick();
}

// A nested call, for example from a hook that runs during the base update, returns at once. As the
// flag is static, this also holds between two windows.
void VXTransitionWindow::update() {
  if (updating_) return;
  updating_ = true;
  VXTrinketWindow::update();
  updating_ = false;
  // The shake's one-shot hook has done its work: the window, which owns the
  // slot, empties it (the hook never frees itself).
  if (oneShotRan_) {
    // Both flags fall together, so the slot is emptied once per hook that ran and later updates
    // leave it alone.
    oneShotRan_ = oneShotInstalled_ = false;
    setUpdateHook(5, nullptr);
  }
}

VXRect VXTransitionWindow::wholeCanvas() const {
  return canvas() ? VXRect(0, 0, canvas()->width(), canvas()->height()) : VXRect();
}

VXEffectSurfaces VXTransitionWindow::surfaces() const {
  return VXEffectSurfaces{canvas(), offscreenCanvas(), scrollX(), scrollY()};
}

void VXTransitionWindow::clearBackgroundClickHandler() {
  if (background()) background()->buttonDownHandler.set(nullptr);
}

// ---- Scenes ----

bool VXTransitionWindow::installPicture(VXIStream* stream) {
  // An existing background loads the picture into itself. Only a stage without one needs a new
  // holder, built below.
  if (VXBackground* b = background()) {
    if (!b->loadFromStream(*stream)) return false;
    invalidateAll();
    composeDirty();
    return true;
  }
  VXMemCanvas* off = offscreenCanvas();
  if (!off) return false;
  int32_t depth = gDirectDrawActive ? screenBitsPerPixel() : 8;
  auto* holder = new VXPictureHolder(off->width(), off->height(), depth);
  if (!holder->loadFromStream(*stream)) {
    // The holder has not been handed to the stage yet, so it is freed here.
    delete holder;
    return false;
  }
  adoptPicture(holder);
  return true;
}

void VXTransitionWindow::installBlankPicture() {
  VXMemCanvas* off = offscreenCanvas();
  if (background() || !off) return;
  auto* holder = new VXPictureHolder(off->width(), off->height(), gDirectDrawActive ? screenBitsPerPixel() : 8);
  holder->canvas()->fillBackground(kBlack);  // a new canvas starts white
  adoptPicture(holder);
}

// Callers must have checked that the off-screen canvas exists, as it is used here without a test.
void VXTransitionWindow::adoptPicture(VXPictureHolder* holder) {
  setBackground(holder);
  if (canvas()) canvas()->backgroundColor = kBlackNoFill;
  offscreenCanvas()->fillBackground(kBlack);
}

bool VXTransitionWindow::scene(int32_t pictureId, int32_t paletteId) {
  VXIStream* stream = pictureLoader_ ? pictureLoader_(pictureId) : nullptr;
  if (!stream) return false;
  // The stream belongs to this function and is deleted whether or not the picture loads. A palette
  // failure after this point returns false with the new picture already in place.
  bool drawn = installPicture(stream);
  delete stream;
  return drawn && setPaletteFromPicture(paletteId);
}

bool VXTransitionWindow::sceneWithClickHandler(int32_t pictureId, int32_t paletteId, const VXFunctor* handler) {
  if (!scene(pictureId, paletteId)) return false;
  // Reached only when both picture and palette succeeded; otherwise the previous handler stays.
  if (background()) background()->buttonDownHandler.set(handler);
  return true;
}

bool VXTransitionWindow::setPaletteFromPicture(int32_t paletteId) {
  VXIStream* stream = paletteLoader_ ? paletteLoader_(paletteId) : nullptr;
  if (!stream) return false;
  VXColor table[256];
  // Gives all 256 entries a defined value first, so one the decoder does not write is never read
  // uninitialised.
  for (VXColor& c : table) c = VXColor{0, 0, 0, -1};
  std::vector<uint8_t> bytes;
  bool read = vxReadWholeStream(*stream, bytes) && vxDecodePalette(bytes.data(), bytes.size(), table);
  delete stream;
  if (!read) return false;
  if (paletteHighlight_) paletteHighlight_(table, 0);
  setPalette(table, false);
  return true;
}

// ---- Running effects ----

void VXTransitionWindow::startEffect(int32_t period, int32_t kind, const VXFunctor* completion, Step step, bool clip,
                                     Step endHook) {
  // Only period and kind are set here; the caller fills in the rest of the state that its step
  // reads.
  state_.period = period;
  state_.kind = kind;
  VXMemberFunctor<VXTransitionWindow> stepper(this, step);
  VXMemberFunctor<VXTransitionWindow> ender(this, endHook);
  effect_.start(completion, stepper, endHook ? &ender : nullptr);
  blittingEnabled = true;
  if (background()) background()->handlerMask &= ~0x01u;
  if (!clip || !canvas()) return;
  // Going to black starts with everything visible and lets the steps take it away. A reveal starts
  // from the one-pixel clip and lets them add to it. Any other kind keeps the clip it finds.
  if (kind == kEffectToBlack) {
    VXRegion whole(wholeCanvas());
    canvas()->setClipRegion(&whole);
  } else if (kind == kEffectReveal) {
    VXRegion black(vxBlackClip());
    canvas()->setClipRegion(&black);
  }
}

// The kind is read before it is cleared, since it decides how the screen is left. Notification
// comes last, so a completion that starts another effect does not have its new kind wiped here.
void VXTransitionWindow::endEffect(bool notify) {
  effect_.stop();
  if (state_.kind == kEffectReveal) displayScreen(0);
  else if (state_.kind == kEffectToBlack) goToBlack();
  state_.kind = kEffectNone;
  if (notify) effect_.notify();
}

void VXTransitionWindow::dissolve(int32_t period, int32_t kind, const VXFunctor* completion) {
  startEffect(period, kind, completion, &VXTransitionWindow::dissolveStep, true, nullptr);
  vxDissolveBegin(state_, ticks());
  if (canvas()) vxSetBlackFill(*canvas());
}

void VXTransitionWindow::iris(int32_t period, int32_t x, int32_t y, int32_t radius, const VXFunctor* completion) {
  if (!canvas()) return;
  // The kind and start come from the clip as it is before the effect starts.
  VXEffectState start;
  int32_t kind = vxIrisBegin(start, *canvas(), x, y, radius, ticks());
  // Between two open states the clip must survive, as resetting it would flash the whole screen or
  // black before the first step.
  startEffect(period, kind, completion, &VXTransitionWindow::irisStep, kind != kEffectNoBlackout, nullptr);
  state_.startTime = start.startTime;
  state_.startX = start.startX, state_.startY = start.startY, state_.startRadius = start.startRadius;
  state_.targetX = start.targetX, state_.targetY = start.targetY, state_.targetRadius = start.targetRadius;
  vxSetBlackFill(*canvas());
}

void VXTransitionWindow::wipe(int32_t direction, int32_t period, int32_t kind, const VXFunctor* completion) {
  startEffect(period, kind, completion, &VXTransitionWindow::wipeStep, true, nullptr);
  vxWipeBegin(state_, direction, wholeCanvas().width(), ticks());
  if (canvas()) vxSetBlackFill(*canvas());
}

void VXTransitionWindow::shake(int32_t period, int32_t amplitudeX, int32_t amplitudeY, const VXFunctor* completion) {
  startEffect(period, kEffectNoBlackout, completion, &VXTransitionWindow::shakeStep, false,
              &VXTransitionWindow::restoreScroll);
  state_.startTime = ticks();
  state_.amplitudeX = amplitudeX;
  state_.amplitudeY = amplitudeY;
  // The scroll position at the start is the base for every shake step and the place restoreScroll
  // returns to.
  state_.savedScrollX = scrollX();
  state_.savedScrollY = scrollY();
}

int32_t VXTransitionWindow::stepWith(DrawStep draw) {
  // Without a window canvas there is nothing to draw on: the effect ends.
  if (!canvas() || draw(state_, surfaces(), ticks())) endEffect(true);
  return 0;
}

int32_t VXTransitionWindow::dissolveStep() { return stepWith(&vxDissolveStep); }
int32_t VXTransitionWindow::irisStep() { return stepWith(&vxIrisStep); }
int32_t VXTransitionWindow::wipeStep() { return stepWith(&vxWipeStep); }

int32_t VXTransitionWindow::shakeStep() {
  VXShakeFrame f = vxShakeFrame(state_, ticks(), &randomWord);
  // Offsets are added to the saved position, not the current one, so they never accumulate: from
  // 100, offsets of 4 and then -3 give 104 and then 97.
  scrollTo(state_.savedScrollX + f.offsetX, state_.savedScrollY + f.offsetY);
  // After the collect pass of the next update, the whole canvas is copied at
  // the new offset; the update is asked for even when nothing else changed.
  blitWholeCanvasNext();
  if (f.last) endEffect(true);
  return 0;
}

void VXTransitionWindow::blitWholeCanvasNext() {
  VXMemberFunctor<VXTransitionWindow> once(this, &VXTransitionWindow::blitWholeCanvasOnce);
  setUpdateHook(5, &once);
  oneShotInstalled_ = true;
  setDirtyFlag();
}

int32_t VXTransitionWindow::restoreScroll() {
  scrollTo(state_.savedScrollX, state_.savedScrollY);
  blitWholeCanvasNext();
  return 0;
}

int32_t VXTransitionWindow::blitWholeCanvasOnce() {
  if (VXMemCanvas* off = offscreenCanvas()) addDirtyRegion(VXRegion(VXRect(0, 0, off->width(), off->height())));
  // Records the run only if the hook was installed through blitWholeCanvasNext; update then
  // empties the slot once the base update has returned.
  oneShotRan_ = oneShotInstalled_;
  return 0;
}

// ---- Instant forms ----

void VXTransitionWindow::displayScreen(int32_t noRedraw) {
  // The effect is cut off first, so no later step can narrow the clip that is opened below.
  effect_.cutOff();
  state_.kind = kEffectNone;
  if (canvas()) {
    VXRegion whole(wholeCanvas());
    canvas()->setClipRegion(&whole);
  }
  blittingEnabled = true;
  if (background()) background()->handlerMask &= ~0x01u;
  // A nonzero argument opens the clip but leaves the repaint to a later update.
  if (!noRedraw) {
    invalidateAll();
    update();
  }
  flushInput();
}

void VXTransitionWindow::goToBlack() {
  effect_.cutOff();
  state_.kind = kEffectNone;
  if (VXWndCanvas* c = canvas()) {
    // An effect may have left a partial clip, which would confine the black paint, so the clip is
    // opened to the whole canvas first. The one-pixel clip follows the painting and keeps updates
    // from showing the scene again.
    VXRegion whole(wholeCanvas());
    c->setClipRegion(&whole);
    c->fillColor = kBlack;
    c->frameColor = kBlack;
    c->fillOn = 1;
    c->paintRegion(whole);
    VXRegion black(vxBlackClip());
    c->setClipRegion(&black);
  }
  // Blitting stays off and bit 0 of the background's handler mask stays set until displayScreen or
  // the next effect reverses both.
  blittingEnabled = false;
  if (background()) background()->handlerMask |= 0x01u;
}
