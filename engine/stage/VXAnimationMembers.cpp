// VXAnimation as the script class "VXAnimation": its factory and members.
#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqDraw.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXPaletteCache.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// Makes animations available to scripts through a factory and a set of property and method
// handlers. The factory reads its arguments strictly in order: x, y, id, then an optional
// watermark count followed by four numbers per entry. Streams for the picture and the palette come
// from hooks, and a missing loader hook, stage or picture stream yields no object. Setters convert
// the script's word and return 1, while getters answer through vxPutInt; sequences count from 1 in
// scripts and from 0 inside.
constexpr int32_t kMaxWatermarkEntries = 256;

// On a deep stage the animation's palette must be the most recent entry.
void ensurePalette(int32_t id) {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  VXMemCanvas* c = stage ? stage->offscreenCanvas() : nullptr;
  // Nothing is loaded for stages of 8 bits or less, for a palette already in the cache, or without
  // a hook.
  if (!c || c->depth() <= 8 || VXPaletteCache::find(static_cast<uint16_t>(id)) || !VXAnimation::paletteHook) return;
  VXIStream* p = VXAnimation::paletteHook(id);
  if (!p) return;
  std::vector<uint8_t> bytes;
  // The bytes are read whole and passed on only if reading succeeds; the stream is deleted below
  // either way.
  if (vxReadWholeStream(*p, bytes)) VXPaletteCache::fromData(static_cast<uint16_t>(id), bytes.data(), bytes.size());
  delete p;
}

RObject* makeAnimation() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!VXAnimation::loaderHook || !stage) return nullptr;
  // The initialisers run from left to right, which ties each variable to its place in the argument
  // list. Reordering them would mix up the script's arguments.
  int32_t x = RArgList::nextInt(), y = RArgList::nextInt(), id = RArgList::nextInt();
  VXIStream* stream = VXAnimation::loaderHook(id);
  if (!stream) return nullptr;
  // Done before create, so that the palette entry can already be in the cache when the animation
  // is built.
  ensurePalette(id);
  // With embedded coordinates the script's x and y are still consumed above, but not passed on.
  bool embedded = VXAnimation::useEmbeddedCoordinates;
  VXAnimation* a = VXAnimation::create(stream, embedded ? 11111 : x, embedded ? 11111 : y, stage);
  if (!a) return nullptr;
  // The value -1 loads the cues of the current sequence only.
  a->loadSounds(-1);
  a->resourceId = static_cast<int16_t>(id);
  int32_t n = RArgList::nextInt();
  if (n > 0) {
    // Entries past the limit are not read from the argument list. A count of zero or less makes no
    // watermark.
    n = std::min(n, kMaxWatermarkEntries);
    std::vector<VXWatermarkEntry> entries(static_cast<size_t>(n));
    for (VXWatermarkEntry& e : entries) {
      e.index = static_cast<uint8_t>(RArgList::nextInt());
      // Scripts give hundredths: 25 becomes 0.25, which makeWatermark turns into a hue change of
      // 90 degrees.
      e.hue = RArgList::nextInt() * 0.01;
      e.saturation = RArgList::nextInt() * 0.01;
      e.value = RArgList::nextInt() * 0.01;
    }
    a->makeWatermark(n, entries.data());
  }
  return a;
}

RClass g_animationClass("VXAnimation", &makeAnimation);

}  // namespace

void VXAnimation::registerBindings() {
  // The inherited members are registered first, so that the removal that follows can act on them.
  VXTrinket::registerBindings();
  removeMember("dblClick");
  addEvent("paused");
  addEvent("special");
  addEvent("frameNotify");
  addProperty<VXAnimation>("frame", &VXAnimation::propFrame, &VXAnimation::getFrame);
  addProperty<VXAnimation>("sequence", &VXAnimation::propSequence, &VXAnimation::getSequence);
  addProperty<VXAnimation>("drawDirection", &VXAnimation::propDrawDirection, &VXAnimation::getDrawDirection);
  addProperty<VXAnimation>("param", &VXAnimation::propParam, &VXAnimation::getParam);
  addProperty<VXAnimation>("soundOn", &VXAnimation::propSoundOn, &VXAnimation::getSoundOn);
  addProperty<VXAnimation>("frameNotification", &VXAnimation::propFrameNotification,
                           &VXAnimation::getFrameNotification);
  VXMemberFunctor<VXAnimation> playBody(this, &VXAnimation::playMethod);
  addDefaultMethod(&playBody);
  addMethod<VXAnimation>("forever", &VXAnimation::foreverMethod);
  addMethod<VXAnimation>("stamp", &VXAnimation::stampMethod);
  addMethod<VXAnimation>("unstamp", &VXAnimation::unstampMethod);
}

int32_t VXAnimation::playMethod() { return play(), 1; }
int32_t VXAnimation::foreverMethod() {
  // The repeat count must be set before play starts the run.
  setRepeatCount(-1);
  play();
  return 1;
}
int32_t VXAnimation::stampMethod() { return stamp(), 1; }
int32_t VXAnimation::unstampMethod() { return unstamp(), 1; }

int32_t VXAnimation::propFrame(VXWord w) { return setFrame(vxTextInt(w), false), 1; }
int32_t VXAnimation::getFrame(VXWord w) { return vxPutInt(w, frameNumber()); }

int32_t VXAnimation::propSequence(VXWord w) {
  // Script sequence 1 is index 0 here, and getSequence adds the 1 back.
  setSequence(vxTextInt(w) - 1, false);
  start();
  return 1;
}
int32_t VXAnimation::getSequence(VXWord w) { return vxPutInt(w, sequence_ + 1); }

int32_t VXAnimation::propDrawDirection(VXWord w) { return setDrawDirection(vxTextInt(w)), 1; }
int32_t VXAnimation::getDrawDirection(VXWord w) { return vxPutInt(w, drawDirection_); }

// The field of the current record chosen by the argument before the value:
// 0 or 1 cel, 2 x, 3 y, 4 param.
int32_t VXAnimation::propParam(VXWord w) {
  // The selector is taken from the argument list before any early return, so it is consumed even
  // when there are no records.
  int32_t selector = RArgList::nextInt();
  if (!records_) return 1;
  // A copy is edited and written back through setFrameRecord, which recounts, adjusts the
  // positions and marks the animation modified. It also refuses the end record, so a change made
  // while current_ stands there is dropped. Selector 3 with value 20 sets just y to 20.
  VXFrameRecord r = records_[current_];
  int16_t v = static_cast<int16_t>(vxTextInt(w));
  switch (selector) {
    case 0:
    case 1: r.cel = v; break;
    case 2: r.x = v; break;
    case 3: r.y = v; break;
    case 4: r.param = v; break;
    // An unknown selector changes nothing and still returns 1.
    default: return 1;
  }
  setFrameRecord(r, current_);
  return 1;
}

int32_t VXAnimation::getParam(VXWord w) {
  int32_t selector = RArgList::nextInt();
  if (!records_) return vxPutInt(w, 0);
  const VXFrameRecord& r = records_[current_];
  // The cel appears twice so that selectors 0 and 1 read alike, matching propParam; selectors
  // outside 0 to 4 read as 0.
  const int32_t values[5] = {r.cel, r.cel, r.x, r.y, r.param};
  return vxPutInt(w, selector >= 0 && selector < 5 ? values[selector] : 0);
}

int32_t VXAnimation::propSoundOn(VXWord w) { return setSoundOn(vxTextInt(w)), 1; }
int32_t VXAnimation::getSoundOn(VXWord w) { return vxPutInt(w, soundOn); }

int32_t VXAnimation::propFrameNotification(VXWord w) {
  frameNotification = vxTextInt(w);
  if (frameNotification) {
    VXMemberFunctor<VXAnimation> notify(this, &VXAnimation::sendFrameNotify);
    // The handler is installed only while notification is on; setting the property to 0 clears it,
    // and frameNotify is then no longer sent through it.
    frameHandler.set(&notify);
  } else {
    frameHandler.set(nullptr);
  }
  return 1;
}
int32_t VXAnimation::getFrameNotification(VXWord w) { return vxPutInt(w, frameNotification); }
int32_t VXAnimation::sendFrameNotify() { return sendEvent("frameNotify"); }
