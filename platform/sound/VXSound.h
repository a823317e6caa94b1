// VXSound: the engine's abstract sound (load, play a number of times, pause,
// resume, stop, measure) with its four notifications; and the program-wide
// pause of sound output, which tells clock listeners how long output stood still.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/VXFunctor.h"
#include "platform/core/VXList.h"

class VXSound {
 public:
  VXSound() = default;
  VXSound(const VXSound&) = delete;
  VXSound& operator=(const VXSound&) = delete;
  virtual ~VXSound() = default;  // the holders free the four handlers

  virtual const char* className() const = 0;
  // Starts playing from the first sample; with returnAtOnce false the call
  // waits through drain. False when the sound cannot play.
  virtual bool play(bool returnAtOnce) = 0;
  virtual void stop() = 0;
  virtual bool load() = 0;
  virtual bool unload() = 0;
  virtual void setVolume(int32_t volume) = 0;
  virtual int32_t volume() const = 0;
  virtual int64_t durationMs() const = 0;  // one pass
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Each invokes its handler with the bound argument when there is one.
  virtual void notifyStarted() { startedHandler_.invokeBound(); }
  virtual void notifyFinished() { finishedHandler_.invokeBound(); }
  virtual void notifyPaused() { pausedHandler_.invokeBound(); }
  virtual void notifyResumed() { resumedHandler_.invokeBound(); }
  // Waits until sound output has run dry.
  virtual void drain() = 0;

  // -1 = endless; values other than -1 and below 1 are ignored.
  void setRepeatCount(int32_t n) {
    if (n == -1 || n >= 1) repeatCount_ = n;
  }
  int32_t repeatCount() const { return repeatCount_; }
  int32_t playsDone() const { return playsDone_; }
  bool isLoaded() const { return loaded_; }
  bool isStarted() const { return started_; }
  bool isPaused() const { return paused_; }

  // Each stores a clone of the functor (null clears) and frees the old one.
  void setStartedHandler(const VXFunctor* f) { startedHandler_.set(f); }
  void setFinishedHandler(const VXFunctor* f) { finishedHandler_.set(f); }
  void setPausedHandler(const VXFunctor* f) { pausedHandler_.set(f); }
  void setResumedHandler(const VXFunctor* f) { resumedHandler_.set(f); }
  VXFunctor* startedHandler() const { return startedHandler_.get(); }

  // Program-wide pause of output: the first call records the clock and
  // pauses the device, a second does nothing. Resume tells every clock
  // listener (in list order) how many milliseconds output stood still.
  static void pauseAllSounds();
  static void resumeAllSounds();
  static bool outputPaused();
  // Listeners are invoked with a count of milliseconds; their owners add and
  // remove them and keep ownership.
  static void addClockListener(VXFunctor* listener);
  static void removeClockListener(VXFunctor* listener);
  static void notifyClockListeners(int64_t ms);  // ms <= 0 is not passed on
  // Shortcuts to the mixer: pause every playing sound, resume every paused
  // one, stop every sound.
  static void pauseAll();
  static void resumeAll();
  static void stopAll();

 protected:
  VXFunctorHolder startedHandler_, finishedHandler_, pausedHandler_, resumedHandler_;
  int32_t volume_ = 100;
  bool loaded_ = false;
  bool started_ = false;
  int32_t repeatCount_ = 1;
  int32_t playsDone_ = 0;
  bool paused_ = false;
};
