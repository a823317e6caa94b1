// The steps of the stage's timed scene effects.
#include "engine/transition/VXTransitionEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/VXCanvas.h"

namespace {

// Works out and draws the steps of dissolve, iris and wipe, and computes the offsets of a shake,
// all from the time since the start. A begin function stores the starting state, and each step
// then opens the screen's clip, paints black or copies the composed scene, and sets the clip to
// the area where the scene shows. That clip carries the progress from one step to the next, so
// other code must not change it in between. A step returns true once the effect is over.
int64_t rawElapsed(const VXEffectState& s, uint64_t now) {
  return now > s.startTime ? static_cast<int64_t>(now - s.startTime) : 0;
}

// from + (to - from) x e / period, truncated toward zero as integer division
// does; the whole way for a period <= 0.
int32_t interpolate(int32_t from, int32_t to, int64_t e, int32_t period) {
  if (period <= 0) return to;
  // Widened to 64 bits so that the product cannot overflow as a 32-bit one would. From 100 to 0 at
  // 1 of 3, -100 / 3 gives -33 and the result is 67.
  return static_cast<int32_t>(from + (static_cast<int64_t>(to) - from) * e / period);
}

VXRegion wholeScreen(const VXCanvas& screen) { return VXRegion(VXRect(0, 0, screen.width(), screen.height())); }

// The screen's clip as the effect found it (none: the whole screen), and the
// clip opened so that the effect itself may draw anywhere.
VXRegion saveAndOpenClip(VXCanvas& screen) {
  VXRegion whole = wholeScreen(screen);
  // Copied before the clip is replaced, since the steps build the next clip from it.
  VXRegion saved = screen.hasClipRegion() ? screen.clipRegion() : whole;
  screen.setClipRegion(&whole);
  return saved;
}

void paintBlack(VXCanvas& screen, const VXRegion& region) {
  if (region.isEmpty()) return;
  vxSetBlackFill(screen);
  screen.paintRegion(region);
}

// Copies a rectangle of the composed scene (shifted by the scroll offset) to
// the same place on the screen, optionally clipped to a region.
void reveal(const VXEffectSurfaces& s, const VXRect& r, const VXRegion* clip) {
  // Without a composed scene nothing is drawn, though the callers still update the clip.
  if (r.isEmpty() || !s.composed) return;
  // With a scroll of 50, screen column 10 is read from column 60 of the scene.
  s.screen->copyBits(*s.composed, r.left + s.scrollX, r.top + s.scrollY, r.width(), r.height(), r.left, r.top,
                     kRopSrcCopy, clip);
}

// The circle in the square (cx - r, cy - r, cx + r, cy + r), built only over
// the rows and columns of bounds, so that a huge radius or a far centre costs
// no more than the screen. The rows follow the ellipse rule of VXRegion.
VXRegion circleWithin(int32_t cx, int32_t cy, int32_t r, const VXRect& bounds) {
  VXRegion out;
  if (r <= 0 || bounds.isEmpty()) return out;
  const double radius = r, centreX = static_cast<double>(cx), centreY = static_cast<double>(cy);
  // In 64 bits, because the centre minus or plus a large radius can leave the 32-bit range.
  int64_t top = std::max<int64_t>(static_cast<int64_t>(cy) - r, bounds.top);
  int64_t bottom = std::min<int64_t>(static_cast<int64_t>(cy) + r, bounds.bottom);
  std::vector<VXRect> rows;
  for (int64_t y = top; y < bottom; ++y) {
    // Measured at the middle of the pixel row. Centre (10, 10) with radius 2 gives columns 9 to 11
    // in rows 8 and 11, and 8 to 12 in rows 9 and 10, right edges excluded.
    double dy = (static_cast<double>(y) + 0.5 - centreY) / radius;
    double s = 1.0 - dy * dy;
    if (s <= 0) continue;
    double half = radius * std::sqrt(s);
    double x0 = std::max<double>(std::round(centreX - half), bounds.left);
    double x1 = std::min<double>(std::round(centreX + half), bounds.right);
    if (x1 > x0)
      rows.emplace_back(static_cast<int32_t>(x0), static_cast<int32_t>(y), static_cast<int32_t>(x1),
                        static_cast<int32_t>(y + 1));
  }
  // Pairwise unions keep the cost near linear in the number of rows.
  std::vector<VXRegion> parts;
  parts.reserve(rows.size());
  for (const VXRect& row : rows) parts.emplace_back(row);
  while (parts.size() > 1) {
    size_t kept = 0;
    // Five parts become 3, then 2, then 1; an odd last part is carried over without a union.
    for (size_t i = 0; i < parts.size(); i += 2) {
      if (i + 1 < parts.size()) parts[i].unite(parts[i + 1]);
      parts[kept++] = std::move(parts[i]);
    }
    parts.resize(kept);
  }
  if (!parts.empty()) out = std::move(parts[0]);
  return out;
}

}  // namespace

// Stays within 0 and the period, also when now lies before the start.
int64_t vxEffectElapsed(const VXEffectState& s, uint64_t now) {
  if (s.period <= 0) return 0;
  return std::min<int64_t>(rawElapsed(s, now), s.period);
}

// A period of 0 or less counts as over at once, which also keeps the divisions by the period from
// being reached with 0.
bool vxEffectOver(const VXEffectState& s, uint64_t now) { return s.period <= 0 || rawElapsed(s, now) >= s.period; }

VXRect vxBlackClip() { return VXRect(0, 0, 1, 1); }

void vxSetBlackFill(VXCanvas& canvas) {
  canvas.fillColor = VXColor::paletteIndex(0);
  canvas.fillOn = 1;
  canvas.frameOn = 0;
}

// An empty region is replaced by a clip of one pixel. vxIrisBegin relies on this: a clip no more
// than one pixel wide or high means a black screen to it.
void vxSetScreenClip(VXCanvas& screen, const VXRegion& region) {
  if (region.isEmpty()) {
    VXRegion black(vxBlackClip());
    screen.setClipRegion(&black);
  } else {
    screen.setClipRegion(&region);
  }
}

// ---- Dissolve ----

int32_t vxDissolveNextRegister(int32_t value) { return (value & 1) ? ((value ^ 0x480) >> 1) : (value >> 1); }

// The value counts tiles row by row, 32 to a row: 70 is column 6 of row 2.
VXRect vxDissolveTile(int32_t value) {
  int32_t x = kTileWidth * (value % 32), y = kTileHeight * (value / 32);
  return VXRect(x, y, x + kTileWidth, y + kTileHeight);
}

int32_t vxDissolveDue(const VXEffectState& s, uint64_t now) {
  if (s.period <= 0) return kDissolveTiles;
  // Multiplied before dividing, so half the period gives half the tiles; the limit holds for late
  // calls.
  return static_cast<int32_t>(std::min<int64_t>(rawElapsed(s, now) * kDissolveTiles / s.period, kDissolveTiles));
}

// Sets neither the kind nor the period, which must be in the state before the first step.
void vxDissolveBegin(VXEffectState& s, uint64_t now) {
  s.startTime = now;
  s.dissolveRegister = kDissolveFirstRegister;
  s.tilesDone = 0;
}

bool vxDissolveStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now) {
  VXCanvas& screen = *surfaces.screen;
  VXRegion clip = saveAndOpenClip(screen);
  int32_t due = vxDissolveDue(s, now);
  // Draws every tile that has fallen due since the last step, so a late step catches up.
  for (; s.tilesDone < due; ++s.tilesDone) {
    VXRect tile = vxDissolveTile(s.dissolveRegister);
    VXRegion tileRegion(tile);
    if (s.kind == kEffectToBlack) {
      paintBlack(screen, tileRegion);
      // Blacked tiles leave the clip and revealed ones join it, so later scene drawing stays off
      // the black part.
      clip.subtract(tileRegion);
    } else {
      reveal(surfaces, tile, nullptr);
      clip.unite(tileRegion);
    }
    // From 1 the register goes to 576 and then 288. It must never be 0, which would repeat itself
    // and draw the same tile for ever.
    s.dissolveRegister = vxDissolveNextRegister(s.dissolveRegister);
  }
  // Returns before the clip is narrowed, so after the last step the whole screen stays open.
  if (s.tilesDone >= kDissolveTiles) return true;
  vxSetScreenClip(screen, clip);
  return false;
}

// ---- Iris ----

VXIrisFrame vxIrisFrame(const VXEffectState& s, uint64_t now) {
  // For a period of 0 or less this is 0, but interpolate then returns the targets, so the only
  // frame is the final one.
  int64_t e = vxEffectElapsed(s, now);
  VXIrisFrame f;
  f.centreX = interpolate(s.startX, s.targetX, e, s.period);
  f.centreY = interpolate(s.startY, s.targetY, e, s.period);
  f.radius = interpolate(s.startRadius, s.targetRadius, e, s.period);
  f.last = vxEffectOver(s, now);
  return f;
}

int32_t vxIrisBegin(VXEffectState& s, const VXCanvas& screen, int32_t x, int32_t y, int32_t radius, uint64_t now) {
  VXRect box = screen.hasClipRegion() ? screen.clipRegion().bounds() : VXRect(0, 0, screen.width(), screen.height());
  // A larger clip means that a scene is showing, so the circle starts around it and moves toward
  // the given radius; otherwise it starts at radius 0 in the middle of the screen.
  if (box.width() > 1 && box.height() > 1) {
    s.kind = radius != 0 ? kEffectNoBlackout : kEffectToBlack;
    int32_t w = box.width(), h = box.height();
    s.startX = box.left + w / 2;
    s.startY = box.top + h / 2;
    // Half the diagonal, so the first circle reaches the corners. For 640 x 480 the sum is 57600 +
    // 102400 = 160000, which gives a radius of 400.
    int64_t square = static_cast<int64_t>(h / 2) * h / 2 + static_cast<int64_t>(w / 2) * w / 2;
    s.startRadius = static_cast<int32_t>(std::sqrt(static_cast<double>(square)));
  } else {
    s.kind = kEffectReveal;
    s.startX = screen.width() / 2;
    s.startY = screen.height() / 2;
    s.startRadius = 0;
  }
  s.startTime = now;
  s.targetX = x;
  s.targetY = y;
  s.targetRadius = radius;
  return s.kind;
}

bool vxIrisStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now) {
  VXCanvas& screen = *surfaces.screen;
  VXRegion saved = saveAndOpenClip(screen);
  VXIrisFrame f = vxIrisFrame(s, now);
  VXRegion circle = circleWithin(f.centreX, f.centreY, f.radius, VXRect(0, 0, screen.width(), screen.height()));
  if (s.kind != kEffectReveal) {
    // The saved clip is the previous step's circle, so from the second step on only the part that
    // the circle has left is painted.
    VXRegion outside = saved;
    outside.subtract(circle);
    paintBlack(screen, outside);
  }
  vxSetScreenClip(screen, circle);
  // When closing to black, the picture inside the circle is left as it is and not copied again.
  if (s.kind != kEffectToBlack && !circle.isEmpty()) reveal(surfaces, circle.bounds(), &circle);
  return f.last;
}

// ---- Wipe ----

VXWipeStrip vxWipeStrip(const VXEffectState& s, int32_t width, int32_t height, uint64_t now) {
  // With width 640 and period 1000, 250 elapsed gives 160: direction 1 has its edge at 160, the
  // other direction at 480.
  int64_t travelled = s.period <= 0 ? width : rawElapsed(s, now) * width / s.period;
  VXWipeStrip w;
  if (s.wipeDirection == 1) {
    w.edge = static_cast<int32_t>(std::min<int64_t>(travelled, width));
    // Covers only what lies between the previous edge and the new one, so successive strips join
    // without gaps.
    w.strip = VXRect(s.wipePosition, 0, w.edge, height);
    w.last = w.edge >= width;
  } else {
    w.edge = static_cast<int32_t>(std::max<int64_t>(width - travelled, 0));
    w.strip = VXRect(w.edge, 0, s.wipePosition, height);
    w.last = w.edge <= 0;
  }
  return w;
}

void vxWipeBegin(VXEffectState& s, int32_t direction, int32_t width, uint64_t now) {
  s.startTime = now;
  // Any direction other than 1 becomes 0, which starts at the right edge and runs left.
  s.wipeDirection = direction == 1 ? 1 : 0;
  s.wipePosition = s.wipeDirection == 1 ? 0 : width;
}

bool vxWipeStep(VXEffectState& s, const VXEffectSurfaces& surfaces, uint64_t now) {
  VXCanvas& screen = *surfaces.screen;
  VXRegion clip = saveAndOpenClip(screen);
  VXWipeStrip w = vxWipeStrip(s, screen.width(), screen.height(), now);
  // Two steps close in time can end at the same column, and the strip is then empty.
  if (!w.strip.isEmpty()) {
    VXRegion strip(w.strip);
    if (s.kind == kEffectToBlack) {
      paintBlack(screen, strip);
      clip.subtract(strip);
    } else {
      reveal(surfaces, w.strip, nullptr);
      clip.unite(strip);
    }
  }
  s.wipePosition = w.edge;
  if (w.last) return true;
  vxSetScreenClip(screen, clip);
  return false;
}

// ---- Shake ----

int32_t vxShakeReach(int32_t amplitude, int64_t elapsed, int32_t period) {
  if (period <= 0 || elapsed >= period || elapsed < 0) return 0;
  int64_t grown = static_cast<int64_t>(amplitude) * elapsed * 2 / period;
  // Rises to the amplitude at half the period and falls back to 0. Amplitude 10 over 1000 gives 5
  // at 250, 10 at 500 and 5 at 750.
  int64_t a = elapsed < period / 2 ? grown : 2 * static_cast<int64_t>(amplitude) - grown;
  // The upper limit keeps 2 * a within 32 bits in vxShakeFrame; a negative amplitude gives 0.
  return static_cast<int32_t>(std::clamp<int64_t>(a, 0, INT32_MAX / 2));
}

VXShakeFrame vxShakeFrame(const VXEffectState& s, uint64_t now, uint32_t (*random)()) {
  VXShakeFrame f;
  f.last = vxEffectOver(s, now);
  if (f.last) return f;
  int64_t e = rawElapsed(s, now);
  auto offsetFor = [&](int32_t amplitude) {
    int32_t a = vxShakeReach(amplitude, e, s.period);
    // Also keeps the remainder below from dividing by 0.
    if (a < 1) return 0;
    // A reach of 5 gives offsets from -5 to 4.
    return static_cast<int32_t>(random() % static_cast<uint32_t>(2 * a)) - a;
  };
  f.offsetX = offsetFor(s.amplitudeX);
  f.offsetY = offsetFor(s.amplitudeY);
  return f;
}
