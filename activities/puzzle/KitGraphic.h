// The kit's pictures: playing one for ever and pausing it, nothing without one.
#pragma once

#include "engine/stage/VXAnimation.h"

inline void playForever(VXAnimation* g) {
  if (!g) return;
  g->setRepeatCount(-1);
  g->play();
}

inline void pauseGraphic(VXAnimation* g) {
  if (g) g->pause();
}
