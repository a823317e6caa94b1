// RCharacter: the script class "RCharacter", its members and its cursors.
#include <string>
#include <vector>

#include "activities/character/RCharacter.h"
#include "activities/puzzle/KitField.h"
#include "activities/character/OptionalArgs.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"

namespace {

// Ties the script class to the C++ class: a factory builds the object from script arguments,
// registerBindings names its members, and thin wrappers turn each script call into a call of the
// public method. Arguments come as text from the shared RArgList, one per read, so a wrapper must
// read them in the script's order, with the required ones before the optional ones. Plays and
// speeches started from here carry no continuation, so a script learns of their end through the
// "finished" event.
int32_t number(const std::string& text) { return vxTextInt(text.c_str()); }


// (settlePoseID, z) or (settlePoseID, x, y, z): an empty third argument
// means the first form.
RObject* makeCharacter() {
  // Without a default window there is nothing to put a character on, and the script gets no
  // object.
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  std::string a[4];
  for (std::string& text : a) text = RArgList::next();
  // All four texts are read before the form is chosen. "10", "5" gives pose 10 at z 5; "10", "40",
  // "60", "5" gives pose 10 at (40, 60) and z 5. A third argument of "0" is not empty and selects
  // the long form.
  if (a[2].empty())
    return new RCharacter(number(a[0]), RCharacter::kAtRegistration, RCharacter::kAtRegistration, number(a[1]),
                          VXTrinketWindow::defaultWindow);
  return new RCharacter(number(a[0]), number(a[1]), number(a[2]), number(a[3]), VXTrinketWindow::defaultWindow);
}

RClass gCharacterClass("RCharacter", makeCharacter);

}  // namespace

// A linker may leave out a library object that nothing refers to, and gCharacterClass with it. A
// call to this function is such a reference, and the volatile pointer keeps the address in use.
void linkCharacterClass() {
  static const void* volatile keep = &gCharacterClass;
  (void)keep;
}

void RCharacter::registerBindings() {
  VXMultiTrinket::registerBindings();
  // The base class's members are in place by now. Its "visible" is taken out so that the name
  // added below leads to setShown, which shows only the active child.
  removeMember("visible");
  addProperty<RCharacter>("animateSettled", &RCharacter::setAnimateSettledProp, &RCharacter::getAnimateSettledProp);
  addProperty<RCharacter>("enabled", &RCharacter::setEnabledProp, &RCharacter::getEnabledProp);
  // These three are plain fields with no setter. playAnim and addFidget read theirs when called,
  // so a change affects later requests, not children already there or loading.
  addFieldProperty(this, "registerAnimsToSettle", &RCharacter::registerAnimsToSettle);
  addFieldProperty(this, "registerFidgetsToSettle", &RCharacter::registerFidgetsToSettle);
  addFieldProperty(this, "registerSpeechToSettle", &RCharacter::registerSpeechToSettle);
  addProperty<RCharacter>("settlePoseID", &RCharacter::setSettlePoseProp, &RCharacter::getSettlePoseProp);
  addProperty<RCharacter>("visible", &RCharacter::setVisibleProp, &RCharacter::getVisibleProp);
  addMethod<RCharacter>("addFidget", &RCharacter::addFidgetMethod);
  addMethod<RCharacter>("addFidgetGroup", &RCharacter::addFidgetGroupMethod);
  addMethod<RCharacter>("removeFidgetGroup", &RCharacter::removeFidgetGroupMethod);
  addMethod<RCharacter>("playAnim", &RCharacter::playAnimMethod);
  addMethod<RCharacter>("stop", &RCharacter::stopMethod);
  addMethod<RCharacter>("pause", &RCharacter::pauseMethod);
  addMethod<RCharacter>("resume", &RCharacter::resumeMethod);
  addMethod<RCharacter>("setAOCursor", &RCharacter::setAOCursorMethod);
  addMethod<RCharacter>("addSpeechAnim", &RCharacter::addSpeechAnimMethod);
  addMethod<RCharacter>("setSpeechAnims", &RCharacter::setSpeechAnimsMethod);
  addMethod<RCharacter>("playSpeech", &RCharacter::playSpeechMethod);
  addEvent("finished");
}

// The comma form calls a method without a result and then returns 1; the other setters and the
// methods below do the same.
int32_t RCharacter::setAnimateSettledProp(VXWord w) { return setAnimateSettled(vxTextInt(w)), 1; }
int32_t RCharacter::getAnimateSettledProp(VXWord w) { return vxPutInt(w, animateSettled_); }
int32_t RCharacter::setEnabledProp(VXWord w) { return setTouchy(vxTextInt(w)), 1; }
int32_t RCharacter::getEnabledProp(VXWord w) { return vxPutInt(w, isTouchy()); }
int32_t RCharacter::setSettlePoseProp(VXWord w) { return setSettlePoseId(vxTextInt(w)), 1; }
// A set that fails to load leaves the previous id, so a script can read back what it got.
int32_t RCharacter::getSettlePoseProp(VXWord w) { return vxPutInt(w, settlePoseId_); }
int32_t RCharacter::setVisibleProp(VXWord w) { return setShown(vxTextInt(w)), 1; }
int32_t RCharacter::getVisibleProp(VXWord w) { return vxPutInt(w, isVisible()); }

// groupId animId [hidesSettle = 1]
int32_t RCharacter::addFidgetMethod() {
  // Declared one after the other so that the reads happen in this order; as arguments of a single
  // call their order would not be fixed.
  const int32_t group = RArgList::nextInt(), anim = RArgList::nextInt();
  const std::vector<int32_t> o = characterOptionals({1});
  return addFidget(group, anim, o[0]), 1;
}

// groupId minDelay maxDelay [noRepeat = 1]
int32_t RCharacter::addFidgetGroupMethod() {
  // Both delays are in seconds.
  const int32_t group = RArgList::nextInt(), lo = RArgList::nextInt(), hi = RArgList::nextInt();
  const std::vector<int32_t> o = characterOptionals({1});
  return addFidgetGroup(group, lo, hi, o[0]), 1;
}

int32_t RCharacter::removeFidgetGroupMethod() { return removeFidgetGroup(RArgList::nextInt()), 1; }

// animId [repeatCount = 1 [visibleAfter = 1]]
int32_t RCharacter::playAnimMethod() {
  const int32_t anim = RArgList::nextInt();
  // Only trailing arguments keep their defaults. With an empty repeatCount and a visibleAfter of
  // "0", both are read from their text and the result is {0, 0}, not {1, 0}.
  const std::vector<int32_t> o = characterOptionals({1, 1});
  // When the character is busy or the animation is missing, the call still returns 1 and no
  // "finished" follows.
  return playAnim(anim, nullptr, o[0], o[1]), 1;
}

int32_t RCharacter::stopMethod() { return stop(), 1; }
int32_t RCharacter::pauseMethod() { return pause(), 1; }
int32_t RCharacter::resumeMethod() { return resume(), 1; }

// overId [dragId]: both cursors for the character and every child.
int32_t RCharacter::setAOCursorMethod() {
  const int32_t over = RArgList::nextInt();
  int32_t drag = RArgList::nextInt();
  // An over id with low word 0 leaves both cursors as they are, even when a drag id is given. A
  // missing drag id takes the over cursor.
  if (cursorLookup_ && (over & 0xFFFF) != 0) {
    if ((drag & 0xFFFF) == 0) drag = over;
    setDragCursor(cursorLookup_(drag));
    setCursor(cursorLookup_(over));
    if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
  }
  refreshHover();
  return 1;
}

int32_t RCharacter::addSpeechAnimMethod() { return addSpeechAnim(RArgList::nextInt()), 1; }

// animId offsetZ usesLips, then further triples, up to the first empty animId.
int32_t RCharacter::setSpeechAnimsMethod() {
  std::vector<int32_t> triples;
  // Each round adds exactly three numbers, so the list holds whole triples. Only an empty text
  // ends it: an animId of "0" is kept and passed on. A call without arguments passes an empty
  // list.
  for (std::string anim; !(anim = RArgList::next()).empty();) {
    triples.push_back(number(anim));
    triples.push_back(RArgList::nextInt());
    triples.push_back(RArgList::nextInt());
  }
  return setSpeechAnims(triples), 1;
}

// soundId [visibleAfter = 1 [suspendLoading = 1]]
int32_t RCharacter::playSpeechMethod() {
  const int32_t sound = RArgList::nextInt();
  const std::vector<int32_t> o = characterOptionals({1, 1});
  return playSpeech(sound, nullptr, o[0], o[1]), 1;
}
