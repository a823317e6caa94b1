// RScenePort: what scripts hear that belongs to no single display object.
// Every port raises the same events, broadcast to all ports oldest first:
// the end of a screen effect, the pause dialog shown and closed, Quit, Space
// and Enter, a click on the bare background, and the firing of global
// timers (named periodic events the shell holds back by category while the
// pause dialog shows or a mouse button is held on the stage). The ports also
// carry the one looped background music (counted pauses, fades) and the
// stage's screen effects. All state is module-wide. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/RObject.h"

class VXIStream;
class VXTransitionWindow;
class VXWaveSound;
struct VXStageEvent;

// A named periodic event. Times are milliseconds of the 64-bit clock.
struct GlobalTimer {
  int64_t period = 0;
  int64_t retry = 0;        // added to the due time at each due tick while disabled
  int32_t disableCount = 0; // the timer fires only while this is 0 or below
  int64_t due = 0;
  std::string name;
  std::string eventName;    // name + "Event"
  int32_t mask = 1;         // category bits; bit 0 is always set
};

class RScenePort : public RObject {
 public:
  // Joins the ports; when the stage shows a scene, its background's clicks
  // become "backgroundClicked". Leaving stops them until another port comes.
  RScenePort();
  ~RScenePort() override;

  RObject* clone() const override { return nullptr; }  // a port cannot be copied
  void registerBindings() override;

  // ---- events ----
  // Raises the event on every port, oldest first; handlers may make and
  // destroy ports and broadcast again (to any depth).
  static void broadcast(const char* event);
  // Space (32) and Enter (engine code 0xE802) become "spacebarPressed" and
  // "returnPressed"; true for these two keys, also with no port.
  static bool handleKey(uintptr_t key);
  static int32_t livePortCount();

  // ---- the stage ----
  // The stage the effects work on and whose mouse events hold back the
  // category-2 timers (null: none; the hooks on the stage bound before go).
  static void bindStage(VXTransitionWindow* stage);
  static VXTransitionWindow* boundStage();
  // The stage's mouse-event hook: a press or double click with no button
  // held disables the category-2 timers, a release of a held one enables them.
  static void onStageMouse(const VXStageEvent& event);
  // The shell ended a press itself (pause dialog, deactivation).
  static void shellButtonUp();
  static bool buttonHeld();

  // ---- global timers ----
  static void addGlobalTimer(int64_t periodMs, int64_t retryMs, const std::string& name, int32_t mask);
  static void disableGlobalTimer(const std::string& name);  // the first of that exact name
  static void enableGlobalTimer(const std::string& name);   // the count may go below 0
  // Every timer with a category bit in mask, one count more or less disabled.
  static void disableTimers(int32_t mask);
  static void enableTimers(int32_t mask);
  static void setTimersEnabled(int32_t mask, bool enabled);
  // One pass over the timers that exist when it begins.
  static void tickGlobalTimers();
  static void installTimerTask();   // idle task, priority 0
  static int32_t timerCount();
  static const GlobalTimer* timerAt(int32_t index);

  // ---- background music ----
  using MusicLoader = VXIStream* (*)(int32_t id, int32_t bufferSize);
  static void setMusicLoader(MusicLoader loader);
  // Plays music id (looped) at volume, fading in over fadeSeconds when 1 or
  // more; without a fade a running fade goes. Waits while switched off.
  static void startMusic(int32_t id, int32_t volume, int32_t fadeSeconds);
  // Fades out over fadeSeconds when above 0, else stops (and frees) at once.
  static void stopMusic(int32_t fadeSeconds);
  static void pauseMusic();    // counted
  static void resumeMusic();   // plays again once the count is 0 and no movie plays
  static void setMusicEnabled(int32_t flag);
  // The stored volume (0-100); a playing sound takes it at once, ending a fade.
  static void setMusicVolume(int32_t volume);
  static uint16_t musicId();
  static int32_t musicVolume();
  static bool musicEnabled();
  static int32_t musicPauseCount();
  static const VXWaveSound* musicSound();   // null while no music is loaded
  static bool musicFading();
  // One step of the running fade (the fade task's work).
  static void musicFadeStep();

  // The teardown: the music, the timer and fade tasks, every timer.
  static void shutDown();

 private:
  int32_t getMusicId(VXWord out);
  int32_t setMusicId(VXWord text);
  int32_t getMusicVolume(VXWord out);
  int32_t setMusicVolumeText(VXWord text);
  int32_t getMusicEnabled(VXWord out);
  int32_t setMusicEnabledText(VXWord text);
  int32_t getMouseX(VXWord out);
  int32_t getMouseY(VXWord out);
  int32_t getSceneFlag(VXWord out);
  int32_t addTimerMethod();
  int32_t disableTimerMethod();
  int32_t enableTimerMethod();
  int32_t displayScreenMethod();
  int32_t dissolveMethod();
  int32_t freezeScreenMethod();
  int32_t goToBlackMethod();
  int32_t irisMethod();
  int32_t pauseMusicMethod();
  int32_t resumeMusicMethod();
  int32_t sceneMethod();
  int32_t shakeMethod();
  int32_t startMusicMethod();
  int32_t stopMusicMethod();
  int32_t wipeMethod();
};
