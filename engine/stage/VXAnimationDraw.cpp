// VXAnimation: drawing (cels straight into the stage's pixels, or per-cel
// canvases on deep stages), hit tests, stamping into the background,
// watermarks, draw direction and in-place colour edits.
#include <cmath>

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqDraw.h"
#include "engine/stage/VXAseqResource.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXPaletteCache.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/region.h"
#include "platform/draw/VXMemCanvas.h"
#include "engine/stage/VXCelHitTest.h"

// Draws the current cel and answers hit tests. Drawing takes a locked pixel target, a cel from the
// resource and a blit state holding colours and watermark tables, and passes them to the shared
// blitters; on deep stages draw() first tries a canvas cached for the cel and draw direction.
// Stamping paints the picture into the window's background and hides the animation, and unstamping
// restores the saved rectangle and shows it again. A missing resource or a target that can't be
// locked makes the blits return without drawing.
VXRect VXAnimation::overlap_;

bool VXAnimation::lockStage(VXPixelTarget& t) const { return vxLockTarget(offscreenCanvas(), t); }

// The stage's palette, for deep stages without a palette entry.
namespace {
// One buffer serves all animations and is overwritten whenever the fallback is needed, so a blit
// state that points here holds good only until the next fill.
VXColor g_stageColours[256];
}  // namespace

// The state carries pointers, not copies: into this animation's watermark vectors and into the
// palette entry or g_stageColours. Use it before any of these change. On an 8-bit stage without a
// palette entry, colours keeps its default, which callers test for null.
VXBlitState VXAnimation::blitState() const {
  VXBlitState st;
  if (watermarkCount_ > 0) {
    st.watermarkCount = watermarkCount_;
    st.watermarkIndices = watermarkIndices_.data();
    st.watermarkTables = watermarkTablePtrs_.data();
  }
  if (palette_) {
    st.colours = palette_->colours();
  } else if (VXMemCanvas* c = offscreenCanvas(); c && c->depth() > 8) {
    c->getPalette(g_stageColours);  // no palette entry: the stage's own palette
    st.colours = g_stageColours;
  }
  return st;
}

void VXAnimation::blitCelClipped(int32_t x, int32_t y, int32_t cel, const VXRect* clip, int32_t mode) {
  VXPixelTarget t;
  if (!resource_ || !lockStage(t)) return;
  vxCelBlitClipped(t, x, y, resource_->cel(cel), clip, mode, blitState());
}

void VXAnimation::blitCel(int32_t x, int32_t y, int32_t cel, int32_t mode) {
  VXPixelTarget t;
  if (!resource_ || !lockStage(t)) return;
  vxCelBlit(t, x, y, resource_->cel(cel), mode, blitState());
}

void VXAnimation::draw() {
  VXMemCanvas* stage = offscreenCanvas();
  if (!stage || cel_ < 0 || !resource_) return;
  if (isDeep()) {
    // If no canvas can be had, control falls through to the direct blit below.
    if (VXMemCanvas* c = celCanvasFor(canvasCel_)) {
      stage->copyBits(*c, 0, 0, c->width(), c->height(), x(), y(), kCopyTransparent | kRopSrcCopy, nullptr);
      return;
    }
  }
  VXRect clip = corral;
  const int32_t i = window_ ? window_->bufferIndex() : 0;
  // Only a dirty kind of 1 with a non-empty region narrows the clip; otherwise the whole corral is
  // drawn. A corral of 0,0 to 640,480 with dirty bounds of 10,10 to 50,40 leaves 10,10 to 50,40.
  if (dirtyKind(i) == 1 && !dirtyRegion(i).isEmpty()) clip.intersect(dirtyRegion(i).bounds());
  // The corral may be larger than the canvas.
  clip.intersect(VXRect(0, 0, stage->width(), stage->height()));
  // Draw only inside the boxes of the canvas's clip region, when it has one.
  std::vector<host::Rect> boxes;
  // Without a clip region the clip itself is the only box, so the loop below runs once.
  if (stage->hasClipRegion()) host::regionBoxes(stage->clipRegion().handle(), boxes);
  else boxes.push_back(clip.toHost());
  // The target, the cel and the blit state are the same for every box.
  VXPixelTarget t;
  if (!lockStage(t)) return;
  const VXCelRef cel = resource_->cel(cel_);
  const VXBlitState st = blitState();
  for (const host::Rect& hb : boxes) {
    VXRect box = VXRect::fromHost(hb);
    box.intersect(clip);
    if (box.isEmpty()) continue;
    // When the bounds lie wholly inside the box no pixel can fall outside it, and the blit without
    // clipping is enough.
    if (bounds().isWithin(box)) vxCelBlit(t, x(), y(), cel, drawDirection_, st);
    else vxCelBlitClipped(t, x(), y(), cel, &box, drawDirection_, st);
  }
}

// Deep stages: the cel in the current draw mode on a canvas of the stage's
// depth, black where the cel is transparent (the colour key), made once.
VXMemCanvas* VXAnimation::celCanvasFor(int32_t cel) {
  if (!resource_ || cel < 0) return nullptr;
  // The cache is keyed by cel and draw direction, so each direction gets its own canvas.
  if (VXMemCanvas* c = resource_->celCanvas(cel, drawDirection_)) return c;
  VXMemCanvas* stage = offscreenCanvas();
  VXCelRef ref = resource_->cel(cel);
  if (!stage || !ref) return nullptr;
  int32_t w, h;
  // The drawn size can differ from the stored one, since a direction may exchange width and
  // height. The minimum of 1 below keeps an empty cel from asking for a canvas of no size.
  vxCelDrawnSize(ref, drawDirection_, w, h);
  auto* c = new VXMemCanvas(std::max(w, 1), std::max(h, 1), stage->depth(), 1);
  // The fill must come before the blit: pixels the blit leaves alone then keep the key colour and
  // stay transparent in the copy.
  c->fillBackground(VXColor{0, 0, 0, -1});
  c->setColorKey(VXColor{0, 0, 0, -1});
  // A local copy is changed because st.colours may point at the palette entry or the shared stage
  // buffer, whose blacks must stay as they are.
  VXColor lifted[256];
  VXBlitState st = blitState();
  // The cache key says nothing of watermarks, so the kept picture must not depend on the one in
  // force when it was made.
  st.watermarkCount = 0;
  if (st.colours) {
    // Pure black would vanish under the colour key: it is drawn as (1, 1, 1).
    for (int k = 0; k < 256; ++k) {
      lifted[k] = st.colours[k];
      if (lifted[k].r8() == 0 && lifted[k].g8() == 0 && lifted[k].b8() == 0) lifted[k] = VXColor::rgb(1, 1, 1);
    }
    st.colours = lifted;
  }
  VXPixelTarget t;
  if (vxLockTarget(c, t)) vxCelBlit(t, 0, 0, ref, drawDirection_, st);
  resource_->setCelCanvas(cel, drawDirection_, c);
  return c;
}

bool VXAnimation::hitTest(const VXPoint& p) {
  VXRect r = bounds();
  // Parts hidden by the corral can't be hit. With bounds from x 0 to 100 and a corral ending at
  // 50, a point at x 70 misses even when boundsHitTest is set.
  r.intersect(corral);
  if (r.isEmpty() || !r.contains(p)) return false;
  if (boundsHitTest) return true;
  return hitTestPixel(p.x, p.y);
}

bool VXAnimation::hitTestPixel(int32_t px, int32_t py) {
  if (!resource_ || cel_ < 0) return false;
  return vxCelHitTest(resource_->info().cel(cel_), drawDirection_, bounds().left, bounds().top, VXPoint(px, py));
}

void VXAnimation::drawOnCanvas(int32_t px, int32_t py, VXCanvas* canvas) {
  if (!resource_ || cel_ < 0) return;
  VXPixelTarget t;
  if (!vxLockTarget(canvas, t)) return;
  VXBlitState st = blitState();
  // blitState falls back to the stage's palette only if the stage itself is deep. A deep target
  // canvas beside an 8-bit stage still has no colours here and must supply them.
  if (t.depth > 8 && !st.colours) st.colours = vxDeepColours(canvas, g_stageColours);
  vxCelBlitClipped(t, px, py, resource_->cel(cel_), nullptr, drawDirection_, st);
}

void VXAnimation::drawCurrent() { blitCelClipped(x(), y(), cel_, &bounds(), drawDirection_); }
void VXAnimation::drawAt(const VXPoint* p) {
  if (p) blitCelClipped(p->x, p->y, cel_, &bounds(), drawDirection_);
}
void VXAnimation::drawClipped(const VXRect* clip) { blitCelClipped(x(), y(), cel_, clip, drawDirection_); }
void VXAnimation::drawAtClipped(const VXPoint* p, const VXRect* clip) {
  if (p) blitCelClipped(p->x, p->y, cel_, clip, drawDirection_);
}

void VXAnimation::blitCelNumberClipped(int32_t n, int32_t px, int32_t py, VXCanvas* canvas, const VXRect* clip) {
  VXPixelTarget t;
  // The cel number is taken literally, with no special negative values: anything outside 0 to
  // celCount - 1 draws nothing.
  if (!resource_ || n < 0 || n >= resource_->info().celCount || !vxLockTarget(canvas, t)) return;
  VXBlitState st = blitState();
  if (t.depth > 8 && !st.colours) st.colours = vxDeepColours(canvas, g_stageColours);
  vxCelBlitClipped(t, px, py, resource_->cel(n), clip, drawDirection_, st);
}

void VXAnimation::blitCelNumber(int32_t n, int32_t px, int32_t py, VXCanvas* canvas) {
  VXPixelTarget t;
  if (!resource_ || n < 0 || n >= resource_->info().celCount || !vxLockTarget(canvas, t)) return;
  VXBlitState st = blitState();
  if (t.depth > 8 && !st.colours) st.colours = vxDeepColours(canvas, g_stageColours);
  vxCelBlit(t, px, py, resource_->cel(n), drawDirection_, st);
}

void VXAnimation::setDrawDirection(int32_t mode) {
  if (mode == drawDirection_) return;
  // Called while the bounds still have the old shape.
  invalidate();
  // The exclusive or leaves the bits that change, so width and height trade places only when the
  // swap bit itself flips. A 40 by 10 picture at 5,5 goes from right 45, bottom 15 to right 15,
  // bottom 45.
  if ((mode ^ drawDirection_) & VXDrawMode::kSwap) {
    VXRect& b = bounds();
    b.set(b.left, b.top, b.left + b.height(), b.top + b.width());
  }
  drawDirection_ = mode;
}

void VXAnimation::stamp() {
  if (isStamped()) return;
  VXBackground* bg = window_ ? window_->background() : nullptr;
  if (bg) {
    stamped_ = 1;
    // The background must be saved before the cel is painted over it, because unstamp puts back
    // what was saved here.
    bg->saveRect(bounds());
    invalidate();
    if (VXMemCanvas* c = bg->canvas()) drawOnCanvas(x(), y(), c);
  }
  state_ = kAnimStopped;
  setVisible(false);
  markDirty(0);
}

void VXAnimation::unstamp() {
  if (isStamped()) {
    if (VXBackground* bg = window_ ? window_->background() : nullptr) {
      bg->restoreRect();
      stamped_ = 0;
    }
  }
  // These last steps run even if nothing was stamped, so unstamp also shows a hidden animation and
  // leaves it paused.
  state_ = kAnimPaused;
  setVisible(true);
  invalidate();
}
