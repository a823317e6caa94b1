// VXTransitionWindow: the stage the program builds. It loads scene pictures
// and palettes through hooks the game installs, shows the picture as the
// background, and runs timed screen effects (tile dissolve, iris, wipe,
// shake) plus an instant black-out and display. An effect limits what the
// normal update may show through the window canvas's clip region; each runs
// from an idle task on the tick clock and notifies a completion functor when
// it ends on its own.
#pragma once

#include <cstdint>

#include "engine/transition/VXEffectSlot.h"
#include "engine/transition/VXTransitionEffects.h"
#include "engine/stage/VXTrinketWindow.h"

class VXIStream;
class VXPictureHolder;

class VXTransitionWindow : public VXTrinketWindow {
 public:
  // The hooks: a stream holding an "ASEQ" picture or an "RRGB" palette, owned
  // by the caller, or null when there is none; the highlight changes the
  // colours in place before they are applied.
  using PictureLoader = VXIStream* (*)(int32_t pictureId);
  using PaletteLoader = VXIStream* (*)(int32_t paletteId);
  using PaletteHighlight = void (*)(VXColor* colours, int32_t flag);

  VXTransitionWindow(const VXRect& frame, VXBackground* background, int32_t mode, int32_t canvasWidth,
                     int32_t canvasHeight, bool flip);
  ~VXTransitionWindow() override;

  void onDoubleClick() override;
  void update() override;

  // Draws the picture into the composed canvas (not shown until an effect or
  // displayScreen) and applies the palette. False when the picture is missing
  // or refused (nothing changed), or when the palette is missing.
  bool scene(int32_t pictureId, int32_t paletteId);
  bool sceneWithClickHandler(int32_t pictureId, int32_t paletteId, const VXFunctor* handler);
  bool setPaletteFromPicture(int32_t paletteId);
  // A black picture of the canvas's size when the stage has none yet, so that
  // whatever moves or changes before the first scene leaves no traces.
  void installBlankPicture();

  // Effects; period in ticks. kind 1 reveals the composed scene, 3 goes to black.
  void dissolve(int32_t period, int32_t kind, const VXFunctor* completion);
  void iris(int32_t period, int32_t x, int32_t y, int32_t radius, const VXFunctor* completion);
  void wipe(int32_t direction, int32_t period, int32_t kind, const VXFunctor* completion);
  void shake(int32_t period, int32_t amplitudeX, int32_t amplitudeY, const VXFunctor* completion);
  void displayScreen(int32_t noRedraw);
  void goToBlack();

  int32_t effectKind() const { return state_.kind; }
  const VXEffectState& effectState() const { return state_; }
  bool effectRunning() const { return effect_.running(); }
  void setDoubleClicksDisabled(int32_t flag) { doubleClicksDisabled_ = flag; }
  int32_t doubleClicksDisabled() const { return doubleClicksDisabled_; }
  void clearBackgroundClickHandler();

  static void setPictureLoader(PictureLoader fn) { pictureLoader_ = fn; }
  static void setPaletteLoader(PaletteLoader fn) { paletteLoader_ = fn; }
  static void setPaletteHighlightHook(PaletteHighlight fn) { paletteHighlight_ = fn; }
  static PictureLoader pictureLoader() { return pictureLoader_; }
  static PaletteLoader paletteLoader() { return paletteLoader_; }

 private:
  using Step = int32_t (VXTransitionWindow::*)();
  void startEffect(int32_t period, int32_t kind, const VXFunctor* completion, Step step, bool clip, Step endHook);
  void endEffect(bool notify);
  using DrawStep = bool (*)(VXEffectState&, const VXEffectSurfaces&, uint64_t);
  int32_t stepWith(DrawStep draw);
  void blitWholeCanvasNext();
  VXEffectSurfaces surfaces() const;
  VXRect wholeCanvas() const;
  bool installPicture(VXIStream* stream);
  void adoptPicture(VXPictureHolder* holder);  // the stage's background from now on

  int32_t dissolveStep();
  int32_t irisStep();
  int32_t wipeStep();
  int32_t shakeStep();
  int32_t restoreScroll();
  int32_t blitWholeCanvasOnce();

  int32_t doubleClicksDisabled_ = 0;
  VXEffectState state_;
  VXEffectSlot effect_;
  bool oneShotInstalled_ = false, oneShotRan_ = false;

  static PictureLoader pictureLoader_;
  static PaletteLoader paletteLoader_;
  static PaletteHighlight paletteHighlight_;
  static bool updating_;
};
