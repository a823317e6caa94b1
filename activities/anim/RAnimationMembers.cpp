// RAnimation as the script class "RAnimation": its factory and members.
#include <vector>

#include "activities/anim/RAnimation.h"
#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"

namespace {

// Gives scripts their view of the animation: a factory builds one from script arguments, and
// registerBindings ties names to the handlers below. A property setter reads its text through the
// VXWord it is passed and a getter writes through the same word, while method handlers pull their
// arguments from the shared RArgList. That list is consumed as it is read, so the order of the
// reads is the script's argument order and must not change.
constexpr int32_t kAtRegistration = 11111;

// (resourceId) at the resource's registration point, or (x, y, resourceId).
RObject* makeAnimation() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!VXAnimation::loaderHook || !stage) return nullptr;
  // Both texts are read before the form is known; a non-empty second one selects the
  // three-argument form. "1200" alone gives id 1200 with both coordinates at 11111, while "40",
  // "60", "1200" first puts 40 into id, then moves it to x and reads 1200 as the id.
  const std::string first = RArgList::next(), second = RArgList::next();
  int32_t x = kAtRegistration, y = kAtRegistration, id = vxTextInt(first.c_str());
  if (!second.empty()) {
    x = id;
    y = vxTextInt(second.c_str());
    id = RArgList::nextInt();
  }
  VXIStream* stream = VXAnimation::loaderHook(id);
  if (!stream) return nullptr;
  // create takes over the stream, even when it returns null, so no path here deletes it.
  RAnimation* a = RAnimation::create(stream, x, y, stage);
  if (!a) return nullptr;
  // Only 16 signed bits are kept: id 40000 is stored as -25536, though the loader above got the
  // full value.
  a->resourceId = static_cast<int16_t>(id);
  a->loadSounds(-1);
  return a;
}

RClass gAnimationClass("RAnimation", &makeAnimation);

}  // namespace

void RAnimation::registerBindings() {
  VXAnimation::registerBindings();
  // A null setter leaves the property with a getter alone, as for height and width below.
  addProperty<RAnimation>("frameCount", nullptr, &RAnimation::getFrameCount);
  addProperty<RAnimation>("frameNotification", &RAnimation::propNotification, &RAnimation::getNotification);
  addProperty<RAnimation>("framerate", &RAnimation::propFramerate, &RAnimation::getFramerate);
  addProperty<RAnimation>("height", nullptr, &RAnimation::getHeightProp);
  addProperty<RAnimation>("width", nullptr, &RAnimation::getWidthProp);
  addProperty<RAnimation>("repeatCount", &RAnimation::propRepeatCount, &RAnimation::getRepeatCount);
  addProperty<RAnimation>("soundSync", &RAnimation::propSoundSync, &RAnimation::getSoundSync);
  addProperty<RAnimation>("tracking", &RAnimation::propTracking, &RAnimation::getTracking);
  addProperty<RAnimation>("userData", &RAnimation::propUserData, &RAnimation::getUserData);
  addMethod<RAnimation>("attachSound", &RAnimation::attachSoundMethod);
  addMethod<RAnimation>("makeWatermark", &RAnimation::makeWatermarkMethod);
  addMethod<RAnimation>("paint", &RAnimation::paintMethod);
  addMethod<RAnimation>("replacePaletteEntry", &RAnimation::replacePaletteEntryMethod);
  addMethod<RAnimation>("play", &RAnimation::playMethodR);
  addMethod<RAnimation>("pause", &RAnimation::pauseMethod);
  addMethod<RAnimation>("suspend", &RAnimation::suspendMethod);
  addMethod<RAnimation>("resume", &RAnimation::resumeMethod);
  addMethod<RAnimation>("setAOCursor", &RAnimation::setAOCursorMethod);
  addEvent("startTracking");
  addEvent("endTracking");
  addEvent("frameNotify");
}

int32_t RAnimation::getFrameCount(VXWord w) { return vxPutInt(w, frameCount()); }

// Set from a script: no callback (a move action's is dropped).
int32_t RAnimation::propNotification(VXWord w) { return setFrameNotification(vxTextInt(w), nullptr), 1; }
int32_t RAnimation::getNotification(VXWord w) { return vxPutInt(w, frameNotification); }

int32_t RAnimation::propFramerate(VXWord w) {
  framerate_ = vxTextInt(w);
  frameInterval_ = -1;  // the next frame's interval follows the new rate
  return 1;
}
int32_t RAnimation::getFramerate(VXWord w) { return vxPutInt(w, framerate_); }

// Computed from the bounds at each read: left 40 and right 140 give 100.
int32_t RAnimation::getWidthProp(VXWord w) { return vxPutInt(w, bounds().right - bounds().left); }
int32_t RAnimation::getHeightProp(VXWord w) { return vxPutInt(w, bounds().bottom - bounds().top); }

// The comma expression makes the call, then yields 1 as the handler's result.
int32_t RAnimation::propRepeatCount(VXWord w) { return setRepeatCount(vxTextInt(w)), 1; }
int32_t RAnimation::getRepeatCount(VXWord w) { return vxPutInt(w, repeatCount); }

int32_t RAnimation::propSoundSync(VXWord w) { return soundSync = vxTextInt(w), 1; }
int32_t RAnimation::getSoundSync(VXWord w) { return vxPutInt(w, soundSync); }

// Stores the switch alone and leaves a carry in progress as it is. After a 0, the next press or
// release goes to VXAnimation's mouse handlers instead of the carry code.
int32_t RAnimation::propTracking(VXWord w) { return carry_ = vxTextInt(w), 1; }
int32_t RAnimation::getTracking(VXWord w) { return vxPutInt(w, carry_); }

int32_t RAnimation::propUserData(VXWord w) {
  userData_ = RMember::textArg(w);
  return 1;
}
int32_t RAnimation::getUserData(VXWord w) {
  if (w) RMember::output(w) = userData_;
  return 1;
}

// frame soundId: the frame counts picture frames from 1, -1 the current one.
int32_t RAnimation::attachSoundMethod() {
  // Read into a local first: attachSound takes the sound before the frame, and C++ does not fix
  // the order in which two reads inside one call would run.
  const int32_t frame = RArgList::nextInt();
  attachSound(RArgList::nextInt(), frame);
  return 1;
}

// n, then groups of index and hue, saturation and value in hundredths. Only
// the groups given are built, at most kMaxWatermarkGroups.
int32_t RAnimation::makeWatermarkMethod() {
  // A count of 300 becomes 256; zero or a negative count builds nothing and still returns 1.
  const int32_t n = std::min(RArgList::nextInt(), kMaxWatermarkGroups);
  if (n < 1) return 1;
  std::vector<VXWatermarkEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  // The count is an upper bound, since the list may run out first: n = 5 followed by eight numbers
  // yields two entries, and 2 is what makeWatermark receives.
  while (static_cast<int32_t>(entries.size()) < n && !RArgList::atEnd()) {
    VXWatermarkEntry e;
    e.index = static_cast<uint8_t>(RArgList::nextInt());
    // Dividing by 100.0 keeps the fraction: 50 becomes 0.5, where integer division would give 0.
    e.hue = RArgList::nextInt() / 100.0;
    e.saturation = RArgList::nextInt() / 100.0;
    e.value = RArgList::nextInt() / 100.0;
    entries.push_back(e);
  }
  if (!entries.empty()) makeWatermark(static_cast<int32_t>(entries.size()), entries.data());
  return 1;
}

// [x, y]: at the animation's own position without them.
int32_t RAnimation::paintMethod() {
  const std::string first = RArgList::next();
  // paint's false for a missing background canvas is dropped, so the script sees 1 either way.
  if (first.empty()) paint(x(), y());
  else paint(vxTextInt(first.c_str()), RArgList::nextInt());
  return 1;
}

int32_t RAnimation::replacePaletteEntryMethod() {
  const int32_t from = RArgList::nextInt(), to = RArgList::nextInt();
  // The casts keep the low eight bits, so index 260 acts as 4.
  replacePaletteEntry(static_cast<uint8_t>(from), static_cast<uint8_t>(to), -2);
  return 1;
}

int32_t RAnimation::playMethodR() { return play(), 1; }
int32_t RAnimation::pauseMethod() { return pause(), 1; }
int32_t RAnimation::suspendMethod() { return suspend(), 1; }
int32_t RAnimation::resumeMethod() { return resume(), 1; }

int32_t RAnimation::setAOCursorMethod() {
  const int32_t over = RArgList::nextInt();
  // A flyOn or flyOff handler may delete the animation inside this call, so no member may be
  // touched after it.
  setAOCursor(over, RArgList::nextInt());
  return 1;
}
