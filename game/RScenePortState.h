// The scene port's module state, shared by its event, music and member
// halves. Never destroyed (the program's shutdown empties it), so no sound
// outlives the mixer at exit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/RScenePort.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXList.h"
#include "platform/files/VXIStream.h"
#include "platform/sound/VXWaveSound.h"

class VXBackground;
class VXFunctor;

struct SceneMusic {
  uint16_t id = 0;
  int32_t volume = 100;
  bool enabled = true;
  RScenePort::MusicLoader loader = nullptr;
  // The sound reads the stream and does not own it: declared first, the
  // stream goes after the sound.
  std::unique_ptr<VXIStream> stream;
  std::unique_ptr<VXWaveSound> sound;
  int32_t pauseCount = 0;
  bool held = false;          // the sound is paused by the pause count
  int64_t pauseMark = 0;      // ticks when it was held

  // The fade: its task stays made once there has been one and is only on the
  // idle list while a fade runs, so a fade that ends inside its own step
  // never frees the task that is running it.
  std::unique_ptr<VXIdleTask> fadeTask;
  bool fading = false;
  bool fadeOut = false;
  int32_t fadeFrom = 0, fadeTo = 0;
  int64_t fadeStart = 0;      // ticks, moved on by the time spent held
  int64_t fadeLength = 1;     // ticks, at least 1
};

struct ScenePortState {
  VXList<RScenePort> ports;                               // creation order
  std::vector<std::unique_ptr<GlobalTimer>> timers;       // creation order
  std::unique_ptr<VXIdleTask> timerTask;
  VXTransitionWindow* stage = nullptr;
  bool sceneShown = false;    // a port has set a scene on the stage since it was bound
  bool buttonHeld = false;    // a press on the stage holds the category-2 timers back

  // The click relay on the background. A port that goes while the relay runs
  // silences it at once; the relay leaves the background after the click.
  VXBackground* clickBackground = nullptr;
  const VXFunctor* clickRelay = nullptr;   // what the background holds (compared only)
  bool clickLive = false;
  bool clickDropLater = false;
  int32_t clickDepth = 0;

  SceneMusic music;
};

ScenePortState& scenePort();
// Frees the music's sound, stream and fade (the fade task is kept).
void deleteMusicSound();
