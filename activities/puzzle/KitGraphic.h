// The kit's pictures: loading one, replacing a composite's child picture,
// playing one for ever, pausing it, hitting it and editing its palette;
// nothing without one.
#pragma once

#include <cstdint>

#include "engine/object/RArgList.h"
#include "engine/stage/VXAnimation.h"
#include "engine/transition/VXMultiTrinket.h"

// The animation resource id (as 16 bits; 0 is none) made at (x, y) through
// the animation loader hook; null without the hook or when it does not load.
inline VXAnimation* loadGraphic(int32_t id, int32_t x, int32_t y, VXTrinketWindow* window) {
  const auto resource = static_cast<uint16_t>(id);
  if (!VXAnimation::loaderHook || resource == 0) return nullptr;
  VXIStream* stream = VXAnimation::loaderHook(resource);
  return stream ? VXAnimation::create(stream, x, y, window) : nullptr;
}

// Only with the loader hook: removes owner's children at tag, then adds the
// picture id made at `at` when it loads, hit on its bounds when solid is not 0.
inline void replaceGraphic(VXMultiTrinket& owner, int32_t tag, int32_t id, const VXPoint& at, int32_t solid) {
  if (!VXAnimation::loaderHook) return;
  owner.removeTrinkets(tag);
  VXAnimation* g = loadGraphic(id, at.x, at.y, owner.window());
  if (!g) return;
  g->boundsHitTest = solid;
  owner.addTrinket(g, 0, tag, true);
}

inline void playForever(VXAnimation* g) {
  if (!g) return;
  g->setRepeatCount(-1);
  g->play();
}

inline void pauseGraphic(VXAnimation* g) {
  if (g) g->pause();
}

// A picture that is there, touchy and visible, hit at p.
inline bool graphicIsHit(VXAnimation* g, const VXPoint& p) {
  return g && g->isTouchy() && g->isVisible() && g->hitTest(p);
}

// The script's "replacePaletteEntry from to", each taken as 8 bits: the entry
// is replaced in every cel of the picture (the operands are read without one).
inline int32_t replacePaletteEntryFromArgs(VXAnimation* g) {
  constexpr int32_t kEveryCel = -2;
  const auto from = static_cast<uint8_t>(RArgList::nextInt());
  const auto to = static_cast<uint8_t>(RArgList::nextInt());
  if (g) g->replacePaletteEntry(from, to, kEveryCel);
  return 1;
}
