// The steps of the stage's timed scene effects (dissolve, iris, wipe, shake),
// over a screen canvas whose clip region limits what the normal update may
// show and the composed canvas that holds the new scene. Each step reads the
// tick clock, draws what has become due and reports whether it was the last.
#pragma once

#include <cstdint>

#include "platform/core/VXGeometry.h"

class VXCanvas;

// Effect kinds: what the screen shows at the end.
enum VXEffectKind : int32_t {
  kEffectNone = 0,
  kEffectReveal = 1,     // from black to the composed scene
  kEffectNoBlackout = 2, // a shake, or an iris between two open states
  kEffectToBlack = 3,
};

// The canvases an effect works on: the window canvas (its clip region is the
// part the update may show) and the composed off-screen canvas, of which the
// window shows the part starting at the scroll offset.
struct VXEffectSurfaces {
  VXCanvas* screen = nullptr;
  VXCanvas* composed = nullptr;
  int32_t scrollX = 0, scrollY = 0;
};

// Everything a running effect remembers; times are in ticks (1/60 s).
struct VXEffectState {
  int32_t kind = kEffectNone;
  int32_t period = 0;
  uint64_t startTime = 0;
  // Dissolve.
  int32_t dissolveRegister = 0;
  int32_t tilesDone = 0;
  // Iris.
  int32_t startX = 0, startY = 0, startRadius = 0;
  int32_t targetX = 0, targetY = 0, targetRadius = 0;
  // Wipe: 1 left to right, 0 right to left.
  int32_t wipeDirection = 0;
  int32_t wipePosition = 0;
  // Shake.
  int32_t savedScrollX = 0, savedScrollY = 0;
  int32_t amplitudeX = 0, amplitudeY = 0;
};

// How far into its period an effect is: now - start, never below 0 and never
// above the period (a period <= 0 counts as over at once).
int64_t vxEffectElapsed(const VXEffectState& s, uint64_t now);
bool vxEffectOver(const VXEffectState& s, uint64_t now);

// Dissolve: a 32 x 32 grid of 20 x 15 tiles, visited in the order of a
// 10-bit shift register that runs through every value from 1 to 1023.
constexpr int32_t kDissolveTiles = 1024, kDissolveFirstRegister = 288;
constexpr int32_t kTileWidth = 20, kTileHeight = 15;
int32_t vxDissolveNextRegister(int32_t value);
VXRect vxDissolveTile(int32_t value);
// Tiles that should be handled by now: elapsed x 1024 / period, at most 1024.
int32_t vxDissolveDue(const VXEffectState& s, uint64_t now);
void vxDissolveBegin(VXEffectState& s, uint64_t now);
bool vxDissolveStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now);

// Iris: the circle moves from the start centre and radius to the target ones
// in proportion to the elapsed part of the period; the step at or after the
// end of the period draws the target and is the last.
struct VXIrisFrame {
  int32_t centreX = 0, centreY = 0, radius = 0;
  bool last = false;
};
VXIrisFrame vxIrisFrame(const VXEffectState& s, uint64_t now);
// The kind an iris takes from the screen's clip (none: the whole screen) and
// its target radius; fills in the start centre and radius for that kind.
int32_t vxIrisBegin(VXEffectState& s, const VXCanvas& screen, int32_t x, int32_t y, int32_t radius, uint64_t now);
bool vxIrisStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now);

// Wipe: a vertical edge runs across the screen.
struct VXWipeStrip {
  VXRect strip;   // the part newly passed (may be empty)
  int32_t edge = 0;
  bool last = false;
};
VXWipeStrip vxWipeStrip(const VXEffectState& s, int32_t width, int32_t height, uint64_t now);
void vxWipeBegin(VXEffectState& s, int32_t direction, int32_t width, uint64_t now);
bool vxWipeStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now);

// Shake: the largest offset on one axis at elapsed e (it grows to the full
// amplitude at half the period and dies down again; 0 once the period is
// over), and the scroll offsets of one step, drawn from random words.
int32_t vxShakeReach(int32_t amplitude, int64_t elapsed, int32_t period);
struct VXShakeFrame {
  int32_t offsetX = 0, offsetY = 0;
  bool last = false;
};
VXShakeFrame vxShakeFrame(const VXEffectState& s, uint64_t now, uint32_t (*random)());

// The one-pixel clip that shows nothing of the update ("black").
VXRect vxBlackClip();
// Black (palette index 0) fill with filling on and framing off.
void vxSetBlackFill(VXCanvas& canvas);
// Sets the screen's clip to a region; an empty region (which a canvas would
// take as no clip at all) becomes the one-pixel black clip.
void vxSetScreenClip(VXCanvas& screen, const VXRegion& region);
