// Backgrounds: plain white, and a picture with a stack of saved rectangles.
#include "engine/stage/VXBackground.h"

#include <vector>

#include "engine/stage/VXAseqDraw.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXResLibrary.h"

// Repaints the regions a stage asks for, either in white or from a held picture. The white version
// borrows the target's fill and frame settings and puts them back. The picture holder is filled
// from a stream or resource, and saveRect and restoreRect work as a stack over its pixels, so
// changes to the picture must be undone in reverse order.
int32_t VXBackground::drawTo(VXCanvas& target, const VXRegion& region, VXRect&) {
  if (region.isEmpty()) return 0;
  const VXColor fill = target.fillColor;
  const int32_t fillOn = target.fillOn, frameOn = target.frameOn;
  target.fillColor = VXColor{0xFFFF, 0xFFFF, 0xFFFF, -1};
  target.fillOn = 1;
  target.frameOn = 0;
  target.paintRegion(region);
  target.fillColor = fill;
  target.fillOn = fillOn;
  target.frameOn = frameOn;
  return 0;
}

VXPictureHolder::VXPictureHolder(VXMemCanvas* picture) : picture_(picture) {}

VXPictureHolder::VXPictureHolder(int32_t width, int32_t height, int32_t depth)
    : picture_(new VXMemCanvas(width, height, depth, 1)) {}

VXPictureHolder::~VXPictureHolder() {
  delete picture_;
  // Frees records whose restoreRect never came; each is unlinked before it is deleted.
  while (Saved* s = saved_.firstItem()) {
    saved_.remove(s);
    delete s->canvas;
    delete s;
  }
}

bool VXPictureHolder::loadFromStream(VXIStream& stream) {
  std::vector<uint8_t> bytes;
  // Draws into the existing picture at its top left: the picture keeps its size, and a larger cel
  // is clipped.
  return picture_ && vxReadWholeStream(stream, bytes) && vxDrawFirstCel(picture_, bytes.data(), bytes.size(), 0);
}

bool VXPictureHolder::loadFromResource(VXResHandle& handle) {
  const uint8_t* data = nullptr;
  if (!picture_ || handle.lock(&data) != VXResHandle::kOk || !data) return false;
  bool ok = vxDrawFirstCel(picture_, data, static_cast<size_t>(handle.size()), 0);
  handle.unlock();
  return ok;
}

void VXPictureHolder::saveRect(const VXRect& rect) {
  if (!picture_) return;
  VXRect r = rect;
  // In a 640 by 480 picture, (600, 400, 700, 500) becomes (600, 400, 640, 480), so only 40 by 80
  // pixels are kept.
  r.intersect(VXRect(0, 0, picture_->width(), picture_->height()));
  auto* s = new Saved;
  // A rectangle outside the picture still gets a record, so that stamps and
  // unstamps stay paired; it restores nothing.
  if (!r.isEmpty()) {
    s->left = r.left;
    s->top = r.top;
    s->canvas = new VXMemCanvas(r.width(), r.height(), picture_->depth(), 1);  // the picture's depth, so a deep picture restores whole
    VXColor colours[256];
    picture_->getPalette(colours);
    // Set before the pixels are copied, so both canvases agree on the colours in either direction.
    s->canvas->setPalette(colours);
    s->canvas->copyBits(*picture_, r.left, r.top, r.width(), r.height(), 0, 0, kRopSrcCopy, nullptr);
  }
  // The newest goes first, where restoreRect takes it. Where rectangles overlap, the later save
  // holds the earlier change, so it must be restored first.
  saved_.prepend(s);
}

void VXPictureHolder::restoreRect() {
  Saved* s = saved_.firstItem();
  if (!s) return;
  // Records without a canvas skip the copy but are still removed below, which keeps the pairing.
  if (s->canvas && picture_)
    picture_->copyBits(*s->canvas, 0, 0, s->canvas->width(), s->canvas->height(), s->left, s->top, kRopSrcCopy, nullptr);
  saved_.remove(s);
  delete s->canvas;
  delete s;
}

int32_t VXPictureHolder::drawTo(VXCanvas& target, const VXRegion& region, VXRect& changed) {
  // Reports the region's bounding box, even when there is no picture to draw.
  changed = region.bounds();
  if (!picture_ || changed.isEmpty()) return 0;
  // Source and target use the same coordinates; the box is copied through the region, so pixels of
  // the box outside it stay as they are.
  target.copyBits(*picture_, changed.left, changed.top, changed.width(), changed.height(), changed.left, changed.top,
                  kRopSrcCopy, &region);
  return 0;
}

void VXPictureHolder::setPalette(const VXColor* colours) {
  if (picture_ && colours) picture_->setPalette(colours);
}
