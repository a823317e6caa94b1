// Calls the game shell makes into pieces of the program that are not part
// of this build yet (the scene port's events and music, the answer classes),
// and into the sound commands.
// A slot of a missing piece stays null until its owner exists and fills it;
// the shell then does nothing for that step (or takes the fallback its
// caller documents). The sound slots start as the sound commands' own
// functions; tests may replace any slot.
#pragma once

#include <cstdint>

#include "game/SoundCommands.h"

struct ShellSeams {
  // The scene port: keys it takes (Space, Enter), broadcast events
  // ("paused", "resumed", "exittingGame"), timers of a category on or off.
  bool (*sceneHandleKey)(uintptr_t key) = nullptr;
  void (*sceneBroadcast)(const char* event) = nullptr;
  void (*sceneTimers)(int32_t category, bool enabled) = nullptr;
  // The scene port's background music.
  void (*pauseMusic)() = nullptr;
  void (*resumeMusic)() = nullptr;
  // The sound commands' sounds, and the commands of the sound and answer classes.
  void (*stopAllSounds)() = ::stopAllSounds;
  void (*registerSoundCommands)() = ::registerSoundCommands;
  void (*registerAnswerCommands)() = nullptr;
};

ShellSeams& shellSeams();
