// Calls the game shell makes into pieces of the program that may be missing
// (the answer classes), and into the scene port and the sound commands.
// A slot of a missing piece stays null until its owner exists and fills it;
// the shell then does nothing for that step (or takes the fallback its
// caller documents). The scene port's and the sound slots start as those
// pieces' own functions; tests may replace any slot.
#pragma once

#include <cstdint>

#include "game/RScenePort.h"
#include "game/SoundCommands.h"

struct ShellSeams {
  // The scene port: keys it takes (Space, Enter), broadcast events
  // ("paused", "resumed", "exittingGame"), timers of a category on or off.
  bool (*sceneHandleKey)(uintptr_t key) = RScenePort::handleKey;
  void (*sceneBroadcast)(const char* event) = RScenePort::broadcast;
  void (*sceneTimers)(int32_t category, bool enabled) = RScenePort::setTimersEnabled;
  // The scene port's background music.
  void (*pauseMusic)() = RScenePort::pauseMusic;
  void (*resumeMusic)() = RScenePort::resumeMusic;
  // The sound commands' sounds, and the commands of the sound and answer classes.
  void (*stopAllSounds)() = ::stopAllSounds;
  void (*registerSoundCommands)() = ::registerSoundCommands;
  void (*registerAnswerCommands)() = nullptr;
  // Takes the device screens' pause handler back when the shell goes.
  void (*clearDevicePauseHandler)() = nullptr;
};

ShellSeams& shellSeams();
