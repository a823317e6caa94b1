// RScenePort as scripts see it: the music's and the mouse's properties, the
// running effect's kind, the timer, music and screen-effect methods, and the
// events (every global timer's too). Arguments are texts; "" is absent.
#include <string>

#include "engine/object/VXMemberNumbers.h"
#include "engine/transition/VXTransitionEffects.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/FunctorProperty.h"
#include "game/RScenePort.h"
#include "game/RScenePortState.h"
#include "platform/core/VXInput.h"

namespace {

int32_t intOf(const std::string& text) { return propertyInt(text.c_str()); }
// Each call uses up one script argument, so calls must run in the script's argument order. C++
// leaves the evaluation order of a call's arguments open, so the methods below read earlier values
// into locals and leave at most one nextInt() inside a call.
int32_t nextInt() { return intOf(RArgList::next()); }
int32_t effectKind(int32_t flag) { return flag != 0 ? kEffectToBlack : kEffectReveal; }

int32_t effectFinished(VXWord) {
  RScenePort::broadcast("effectFinished");
  return 0;
}

// What every effect calls when it ends on its own.
const VXFunctor* completion() {
  // Static because the effect calls it when it ends, long after the method that passed the pointer
  // has returned.
  static const VXStaticFunctor done(effectFinished);
  return &done;
}

int32_t mousePoint(VXWord out, bool x) {
  VXPoint p;
  currentMousePoint(p);
  return vxPutInt(out, x ? p.x : p.y);
}

}  // namespace

void RScenePort::registerBindings() {
  // The setter comes before the getter; a null setter, as for mouseX, registers none.
  addProperty<RScenePort>("backgroundMusicID", &RScenePort::setMusicId, &RScenePort::getMusicId);
  addProperty<RScenePort>("backgroundMusicVolume", &RScenePort::setMusicVolumeText, &RScenePort::getMusicVolume);
  addProperty<RScenePort>("isBackgroundMusicEnabled", &RScenePort::setMusicEnabledText, &RScenePort::getMusicEnabled);
  addProperty<RScenePort>("mouseX", nullptr, &RScenePort::getMouseX);
  addProperty<RScenePort>("mouseY", nullptr, &RScenePort::getMouseY);
  addProperty<RScenePort>("sceneFlag", nullptr, &RScenePort::getSceneFlag);
  addMethod<RScenePort>("addGlobalTimer", &RScenePort::addTimerMethod);
  addMethod<RScenePort>("disableGlobalTimer", &RScenePort::disableTimerMethod);
  addMethod<RScenePort>("displayScreen", &RScenePort::displayScreenMethod);
  addMethod<RScenePort>("dissolve", &RScenePort::dissolveMethod);
  addMethod<RScenePort>("enableGlobalTimer", &RScenePort::enableTimerMethod);
  addMethod<RScenePort>("freezeScreen", &RScenePort::freezeScreenMethod);
  addMethod<RScenePort>("goToBlack", &RScenePort::goToBlackMethod);
  addMethod<RScenePort>("iris", &RScenePort::irisMethod);
  addMethod<RScenePort>("pauseBackgroundMusic", &RScenePort::pauseMusicMethod);
  addMethod<RScenePort>("resumeBackgroundMusic", &RScenePort::resumeMusicMethod);
  addMethod<RScenePort>("scene", &RScenePort::sceneMethod);
  addMethod<RScenePort>("shake", &RScenePort::shakeMethod);
  addMethod<RScenePort>("startBackgroundMusic", &RScenePort::startMusicMethod);
  addMethod<RScenePort>("stopBackgroundMusic", &RScenePort::stopMusicMethod);
  addMethod<RScenePort>("wipe", &RScenePort::wipeMethod);
  // The broadcasts elsewhere use these exact spellings, such as "backgroundClicked" in the click
  // relay, so a name has to change in both places.
  for (const char* event : {"backgroundClicked", "effectFinished", "exittingGame", "paused", "resumed",
                            "returnPressed", "spacebarPressed"})
    addEvent(event);
  // addGlobalTimer declares a new timer's event only on ports alive at that moment; this loop
  // catches up a port made later. Timers may share a name, and the findMember test keeps the
  // second from declaring the event again and dropping its handler.
  for (const auto& t : scenePort().timers)
    if (!findMember(t->eventName.c_str())) addEvent(t->eventName.c_str());
}

// ---- properties ----

// The id reads as a signed 16-bit number.
int32_t RScenePort::getMusicId(VXWord out) { return vxPutInt(out, static_cast<int16_t>(musicId())); }

int32_t RScenePort::setMusicId(VXWord text) {
  // Cut to 16 bits before the comparison, as startMusic does: -1 becomes 65535, equals a stored
  // 65535, and reads back as -1.
  const uint16_t id = static_cast<uint16_t>(propertyInt(RMember::textArg(text)));
  // Setting the current id again leaves the sound and any running fade alone.
  if (id == musicId()) return 1;
  stopMusic(0);
  startMusic(id, musicVolume(), 0);
  return 1;
}

int32_t RScenePort::getMusicVolume(VXWord out) { return vxPutInt(out, musicVolume()); }

int32_t RScenePort::setMusicVolumeText(VXWord text) {
  // The volume is clamped, so 150 is stored as 100.
  setMusicVolume(propertyInt(RMember::textArg(text)));
  return 1;
}

int32_t RScenePort::getMusicEnabled(VXWord out) { return vxPutInt(out, musicEnabled() ? 1 : 0); }

int32_t RScenePort::setMusicEnabledText(VXWord text) {
  // Switching off frees the sound but keeps id and volume, so switching on loads the same music
  // again, without a fade.
  setMusicEnabled(propertyInt(RMember::textArg(text)));
  return 1;
}

int32_t RScenePort::getMouseX(VXWord out) { return mousePoint(out, true); }
int32_t RScenePort::getMouseY(VXWord out) { return mousePoint(out, false); }

int32_t RScenePort::getSceneFlag(VXWord out) {
  VXTransitionWindow* stage = boundStage();
  if (!stage) {
    // Without a stage the script reads an empty text, which it can tell from an effect kind of 0.
    if (out) RMember::output(out).clear();
    return 1;
  }
  return vxPutInt(out, stage->effectKind());
}

// ---- timers ----

int32_t RScenePort::addTimerMethod() {
  // Scripts give seconds, timers keep milliseconds: 5 becomes 5000. Widening first keeps large
  // values from overflowing 32 bits, as 3000000 * 1000 would.
  const int64_t period = int64_t{nextInt()} * 1000;
  const int64_t retry = int64_t{nextInt()} * 1000;
  const std::string name = RArgList::next();
  // Bit 0 is added to the mask, so 2 is stored as 3 and the timer is also held back while a button
  // is down on the stage.
  addGlobalTimer(period, retry, name, nextInt());
  return 1;
}

int32_t RScenePort::disableTimerMethod() {
  // Disables are counted: two need two enables before the timer fires again. An unknown name does
  // nothing.
  disableGlobalTimer(RArgList::next());
  return 1;
}

int32_t RScenePort::enableTimerMethod() {
  // Enabling a timer that was not disabled takes its count to -1, so the next disable only brings
  // it to 0 and it still fires.
  enableGlobalTimer(RArgList::next());
  return 1;
}

// ---- music ----

int32_t RScenePort::startMusicMethod() {
  // The last argument present picks the form. With none, the current id plays at the stored
  // volume, and a sound already loaded is kept.
  const std::string id = RArgList::next(), volume = RArgList::next(), fade = RArgList::next();
  if (!fade.empty()) startMusic(intOf(id), intOf(volume), intOf(fade));
  else if (!volume.empty()) startMusic(intOf(id), intOf(volume), 0);
  else if (!id.empty()) startMusic(intOf(id), musicVolume(), 0);
  else startMusic(musicId(), musicVolume(), 0);
  return 1;
}

int32_t RScenePort::stopMusicMethod() {
  // A fade of 0 or less frees the sound at once; a longer one frees it in the fade's last step.
  stopMusic(nextInt());
  return 1;
}

int32_t RScenePort::pauseMusicMethod() {
  // Counts even with no music loaded, so music started later begins held.
  pauseMusic();
  return 1;
}

int32_t RScenePort::resumeMusicMethod() {
  // Extra resumes stop at 0. While a movie plays, the count drops but the sound stays held.
  resumeMusic();
  return 1;
}

// ---- screen effects (nothing without a stage) ----

int32_t RScenePort::displayScreenMethod() {
  if (VXTransitionWindow* stage = boundStage()) stage->displayScreen(nextInt());
  return 1;
}

int32_t RScenePort::dissolveMethod() {
  VXTransitionWindow* stage = boundStage();
  if (!stage) return 1;
  const int32_t period = nextInt();
  stage->dissolve(period, effectKind(nextInt()), completion());
  return 1;
}

int32_t RScenePort::freezeScreenMethod() {
  if (VXTransitionWindow* stage = boundStage()) stage->paintBackground();
  return 1;
}

int32_t RScenePort::goToBlackMethod() {
  // Takes no completion, unlike dissolve, iris, shake and wipe.
  if (VXTransitionWindow* stage = boundStage()) stage->goToBlack();
  return 1;
}

// The flag is the iris's radius operand: 0 closes it to black.
int32_t RScenePort::irisMethod() {
  VXTransitionWindow* stage = boundStage();
  if (!stage) return 1;
  // Declarators in one statement are evaluated left to right, so period, x and y take the first
  // three arguments and the call below the fourth.
  const int32_t period = nextInt(), x = nextInt(), y = nextInt();
  stage->iris(period, x, y, nextInt(), completion());
  return 1;
}

// Without a palette id the picture's own id names the palette.
int32_t RScenePort::sceneMethod() {
  VXTransitionWindow* stage = boundStage();
  if (!stage) return 1;
  const int32_t picture = nextInt();
  const std::string palette = RArgList::next();
  stage->scene(picture, palette.empty() ? picture : intOf(palette));
  // From now on a newly made port can put the click relay on the background. Ports that already
  // exist do not install it, since only the constructor does; bindStage clears the flag.
  scenePort().sceneShown = true;
  return 1;
}

int32_t RScenePort::shakeMethod() {
  VXTransitionWindow* stage = boundStage();
  if (!stage) return 1;
  const int32_t period = nextInt(), x = nextInt();
  stage->shake(period, x, nextInt(), completion());
  return 1;
}

int32_t RScenePort::wipeMethod() {
  VXTransitionWindow* stage = boundStage();
  if (!stage) return 1;
  const int32_t direction = nextInt(), period = nextInt();
  // Any non-zero direction counts as 1, so 7 wipes the same way as 1.
  stage->wipe(direction != 0 ? 1 : 0, period, effectKind(nextInt()), completion());
  return 1;
}
