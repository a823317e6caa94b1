// VXAnimation: construction and set-up, copies, destruction, moving between
// sequences and frames, and the static palette and picture operations.
#include "engine/stage/VXAnimation.h"

#include <cstdio>

#include "engine/stage/VXAseqDraw.h"
#include "engine/stage/VXAseqResource.h"
#include "engine/stage/VXPaletteCache.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXResLibrary.h"
#include "platform/sound/VXSound.h"
#include "engine/stage/VXCelEncode.h"

// The hooks are optional and null until set; loadStream, for one, gives null without its hook.
VXIStream* (*VXAnimation::loaderHook)(int32_t) = nullptr;
VXIStream* (*VXAnimation::soundHook)(int32_t) = nullptr;
VXIStream* (*VXAnimation::paletteHook)(int32_t) = nullptr;
// This and defaultSoundOn are read once, in setUp, so a change affects only animations constructed
// from a resource afterwards.
bool VXAnimation::useEmbeddedCoordinates = true;
bool VXAnimation::defaultSoundOn = true;

namespace {

// A missing window or canvas counts as a shallow one and gives 1.
int32_t precisionFor(VXTrinketWindow* w) {
  VXMemCanvas* c = w ? w->offscreenCanvas() : nullptr;
  return c && c->depth() > 8 ? 2 : 1;
}

}  // namespace

VXAnimation::VXAnimation(VXIStream* stream, int32_t x, int32_t y, VXTrinketWindow* window)
    : VXTrinket(window, precisionFor(window)) {
  // The count tells how many further animations share the stream: 0 for a single one. The copy
  // constructor and the destructor keep it up to date.
  if (stream) stream->shareCount = 0;
  resource_ = VXAseqResource::fromStream(stream);
  setUp(x, y);
}

VXAnimation::VXAnimation(VXResHandle* handle, int32_t x, int32_t y, VXTrinketWindow* window)
    : VXTrinket(window, 1) {
  resource_ = VXAseqResource::fromHandle(handle);
  setUp(x, y);
}

VXAnimation* VXAnimation::create(VXIStream* stream, int32_t x, int32_t y, VXTrinketWindow* window) {
  auto* a = new VXAnimation(stream, x, y, window);
  // A constructor cannot return failure, so the refused resource shows only through isValid().
  if (a->isValid()) return a;
  delete a;
  return nullptr;
}

void VXAnimation::setUp(int32_t x, int32_t y) {
  soundOn = defaultSoundOn;
  useEmbedded_ = useEmbeddedCoordinates;
  // A resource without sequences is treated like a refused one. The sequence table stays empty, so
  // setSequence and the frame calls that test records_ return early.
  if (!resource_ || resource_->info().sequenceCount < 1) {
    resource_.reset();
    state_ = kAnimStopped;
    return;
  }
  const VXAseqInfo& info = resource_->info();
  framerate_ = info.framesPerSecond;
  regX_ = info.regX, regY_ = info.regY, regZ_ = info.regZ;
  // The pointers lead into the resource's own records, which are shared by copies. The matching
  // slot in owned_ stays null as long as the sequence has no private records.
  table_ = info.sequences;
  owned_.resize(table_.size());
  // Forced, because sequence_ is already 0 and an unforced call would return with records_ still
  // null.
  setSequence(0, true);
  // The value 11111 asks for the resource's registration position, or 0 when embedded coordinates
  // are off. It must be replaced before vxPosition converts the value.
  if (x == 11111) x = useEmbedded_ ? regX_ : 0;
  if (y == 11111) y = useEmbedded_ ? regY_ : 0;
  x = vxPosition(x);
  y = vxPosition(y);
  if (useEmbedded_) setAttribute(3, regZ_);
  // The first real frame before the end record; a frameless sequence shows nothing.
  displayed_ = current_;
  while (displayed_ < recordCount_ && records_[displayed_].cel < 0) ++displayed_;
  if (displayed_ < recordCount_) {
    const VXFrameRecord& f = records_[displayed_];
    cel_ = f.cel;
    // The frame's own offset is added to the position: with x 100, a frame offset of 10 and a cel
    // 20 wide, the bounds run from 110 to 130.
    bounds_.set(f.x + x, f.y + y, f.x + x + celWidth(cel_), f.y + y + celHeight(cel_));
  } else {
    displayed_ = current_;
    // An empty rectangle that still records the position.
    bounds_.set(x, y, x, y);
  }
  if (isDeep()) {
    // Without a palette entry the stage's own palette is used.
    palette_ = VXPaletteCache::current();
    // This reference is given back in the destructor.
    if (palette_) palette_->acquire();
    canvasCel_ = cel_;
  }
  // A sequence that opens with a hold starts on its first real frame, paused. The virtual calls
  // made from here run this class's versions, since construction is still under way.
  if (recordCount_ > 0 && records_[0].cel == VXAseqCode::kHold) setFrame(1, false);
}

VXAnimation::VXAnimation(const VXAnimation& o)
    : VXTrinket(o),
      soundOn(o.soundOn), soundSync(o.soundSync), repeatCount(o.repeatCount), boundsHitTest(o.boundsHitTest),
      waitForSounds(o.waitForSounds), frameNotification(o.frameNotification), soundLatency(o.soundLatency),
      resourceId(o.resourceId), loopHandler(o.loopHandler), pausedHandler(o.pausedHandler),
      soundsDoneHandler(o.soundsDoneHandler), frameHandler(o.frameHandler), specialHandler(o.specialHandler),
      resource_(o.resource_), sounds_(o.sounds_), palette_(o.palette_), regX_(o.regX_), regY_(o.regY_),
      regZ_(o.regZ_), frameInterval_(o.frameInterval_), useEmbedded_(o.useEmbedded_), framerate_(o.framerate_),
      nextFrameTime_(o.nextFrameTime_), state_(o.state_), cel_(o.cel_), canvasCel_(o.canvasCel_),
      drawDirection_(o.drawDirection_), pauseRecord_(o.pauseRecord_) {
  // Both animations release the palette when they end, so the copy needs a reference of its own.
  // Watermarks, the count of playing sounds and the modified mark are not copied and start at
  // their defaults.
  if (palette_) palette_->acquire();
  // Handlers that called the source (the frame notification) call the copy.
  for (VXFunctorHolder* h : {&loopHandler, &pausedHandler, &soundsDoneHandler, &frameHandler, &specialHandler})
    if (h->get() && h->get()->getObject() == static_cast<const void*>(&o)) h->get()->setObject(this);
  table_ = o.table_;
  owned_.resize(o.owned_.size());
  for (size_t s = 0; s < o.owned_.size(); ++s)
    if (o.owned_[s]) {
      // Private records are duplicated and the table is pointed at the duplicate; otherwise an
      // edit in one animation would show in the other, and the copy would be left with dead
      // pointers once the source is gone. Sequences still in the resource stay shared.
      owned_[s] = std::make_unique<std::vector<VXFrameRecord>>(*o.owned_[s]);
      table_[s] = owned_[s]->data();
    }
  // The copy already holds its reference here, so two animations on one resource give a use count
  // of 2 and a share count of 1.
  if (resource_ && resource_->stream()) resource_->stream()->shareCount = static_cast<int32_t>(resource_.use_count() - 1);
  if (!table_.empty()) {
    // Forced, so that records_ is set from the copy's own table even for sequence 0. The frame
    // comes second, because setSequence returns to record 0.
    setSequence(o.sequence_, true);
    setFrameIndex(o.current_, false);
  }
}

VXAnimation::~VXAnimation() {
  clearWatermark();
  if (isStamped()) unstamp();
  unloadAllSounds();
  if (palette_) palette_->release();
  // This animation's reference is still counted, hence 2 and not 1: when one of two sharers goes,
  // the use count is 2 and the share count becomes 0.
  if (resource_ && resource_->stream()) resource_->stream()->shareCount = static_cast<int32_t>(resource_.use_count() - 2);
}

RObject* VXAnimation::clone() const {
  auto* c = new VXAnimation(*this);
  // Done after construction, since it fills in a finished object. The caller owns the result.
  copyMembersTo(c);
  return c;
}

void VXAnimation::describe(std::string& out) const {
  // Three 32-bit numbers and two spaces take at most 35 characters, so the text fits.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d %d %d", bounds_.left, bounds_.top, resourceId);
  out = buf;
}

bool VXAnimation::isDeep() const {
  VXMemCanvas* c = offscreenCanvas();
  return c && c->depth() > 8;
}

void VXAnimation::recount() {
  // The end record is not counted, so records_[recordCount_] is that record and may be read. Each
  // sequence must have one, or the scan would run past its records; call this again when records_
  // or its contents change.
  recordCount_ = 0;
  if (!records_) return;
  while (records_[recordCount_].cel != VXAseqCode::kEnd) ++recordCount_;
}

void VXAnimation::setSequence(int32_t s, bool force) {
  if (table_.empty()) return;
  // A number out of range picks the nearest sequence.
  s = std::clamp<int32_t>(s, 0, static_cast<int32_t>(table_.size()) - 1);
  if (!force && s == sequence_) return;
  sequence_ = s;
  records_ = table_[static_cast<size_t>(s)];
  // Only the position is reset; no frame is shown until a frame call or the playback does so.
  displayed_ = current_ = 0;
  recount();
}

void VXAnimation::setFrameIndex(int32_t i, bool force) {
  if (!records_) return;
  // The upper limit is the end record itself, a legal position.
  i = std::clamp(i, 0, recordCount_);
  if (!force && i == current_) return;
  current_ = i;
  // Negative cels are control records: the position moves there but the picture stays as it was.
  if (records_[i].cel >= 0) showFrame(force);
}

void VXAnimation::setFrame(int32_t n, bool force) {
  // Numbers count real frames from 1, not records. With records cue, cel 4, cue, cel 7, frame 2 is
  // record 3, and frame 5 also ends at record 3.
  if (n <= 0 || !records_) return;
  int32_t i = 0, seen = 0, last = -1;
  for (; i < recordCount_; ++i)
    if (records_[i].cel >= 0 && (last = i, ++seen == n)) break;
  if (i >= recordCount_ && last >= 0) i = last;  // past the last one: back to the last real frame
  setFrameIndex(i, force);
  // Pauses even when the frame was already the current one.
  pause();
}

int32_t VXAnimation::frameNumber() const {
  int32_t n = 0;
  // The current record is included. On a control record this gives the number of the real frame
  // before it, or 0 when there is none yet.
  for (int32_t i = 0; records_ && i <= current_ && i < recordCount_; ++i)
    if (records_[i].cel >= 0) ++n;
  return n;
}

int32_t VXAnimation::frameCount() const {
  int32_t n = 0;
  for (int32_t i = 0; records_ && i < recordCount_; ++i)
    if (records_[i].cel >= 0) ++n;
  return n;
}

const VXFrameRecord* VXAnimation::frameRecord(int32_t i) const {
  if (i == -1) i = current_;
  // An index equal to recordCount_ is allowed and gives the end record.
  if (!records_ || i < 0 || i > recordCount_) return nullptr;
  return &records_[i];
}

int32_t VXAnimation::celWidth(int32_t n) const { return resource_ ? resource_->info().cel(n).width : 0; }
int32_t VXAnimation::celHeight(int32_t n) const { return resource_ ? resource_->info().cel(n).height : 0; }

void VXAnimation::start() {
  // Drops the time left over from earlier playback. The position is kept, so playing goes on from
  // the current record; call rewind first to begin again.
  nextFrameTime_ = 0;
  state_ = kAnimPlaying;
  invalidateAll();
}

void VXAnimation::rewind() {
  pause();
  int32_t i = 0;
  while (records_ && i < recordCount_ && records_[i].cel < 0) ++i;
  // Set directly and not through setFrameIndex, so the frame is shown even when the position was
  // already there. Without a real frame the position is the end record and nothing is shown.
  current_ = i;
  if (records_ && i < recordCount_) showFrame(false);
}

void VXAnimation::play() {
  // Only continues a paused animation; a stopped one needs start().
  if (state_ != kAnimPaused) return;
  state_ = kAnimPlaying;
  nextFrameTime_ = 0;
}

bool VXAnimation::decodePalette(const uint8_t* data, size_t size, VXColor out[256]) {
  return vxDecodePalette(data, size, out);
}

bool VXAnimation::loadPalette(VXIStream* stream, VXColor out[256]) {
  if (!stream) return false;
  std::vector<uint8_t> bytes;
  bool ok = vxReadWholeStream(*stream, bytes) && vxDecodePalette(bytes.data(), bytes.size(), out);
  // The stream is used up whether or not the palette could be read, so the caller must not use it
  // again.
  delete stream;
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  VXMemCanvas* c = stage ? stage->offscreenCanvas() : nullptr;
  // Only a stage deeper than 8 bits keeps the palette; otherwise the colours go to the caller's
  // array alone.
  if (ok && c && c->depth() > 8) VXPaletteCache::holdForStage(new VXPaletteCache(out));
  return ok;
}

bool VXAnimation::loadPaletteFromHandle(VXResHandle* handle, VXColor out[256]) {
  if (!handle) return false;
  const uint8_t* data = nullptr;
  bool ok = false;
  if (handle->lock(&data) == VXResHandle::kOk && data) {
    ok = vxDecodePalette(data, static_cast<size_t>(handle->size()), out);
    // The data pointer belongs to the lock, so decoding must be finished before this, and the
    // handle is deleted after it on success and failure alike.
    handle->unlock();
  }
  delete handle;
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  VXMemCanvas* c = stage ? stage->offscreenCanvas() : nullptr;
  if (ok && c && c->depth() > 8) VXPaletteCache::holdForStage(new VXPaletteCache(out));
  return ok;
}

bool VXAnimation::drawFirstCel(VXCanvas* canvas, const uint8_t* resource, size_t size, int32_t mode) {
  return vxDrawFirstCel(canvas, resource, size, mode);
}
bool VXAnimation::drawFirstCelFromStream(VXCanvas* canvas, VXIStream* stream, int32_t mode) {
  return vxDrawFirstCelFromStream(canvas, stream, mode);
}
bool VXAnimation::drawFirstCelFromHandle(VXCanvas* canvas, VXResHandle* handle, int32_t mode) {
  return vxDrawFirstCelFromHandle(canvas, handle, mode);
}

std::vector<uint8_t> VXAnimation::fromCanvas(VXCanvas* canvas, const VXRect& rect, uint8_t keyIndex) {
  VXPixelTarget t;
  // A canvas that cannot be locked gives an empty result, which callers should test for.
  if (!vxLockTarget(canvas, t)) return {};
  return vxCelEncode(t, rect, keyIndex);
}
