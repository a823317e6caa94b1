// Calls the game shell makes into pieces of the program that are not part
// of this build yet: the scene port's events and music, the sound commands
// and the answer classes.
// Each slot stays null until its owner exists and fills it; the shell then
// does nothing for that step (or takes the fallback its caller documents).
#pragma once

#include <cstdint>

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
  void (*stopAllSounds)() = nullptr;
  void (*registerSoundCommands)() = nullptr;
  void (*registerAnswerCommands)() = nullptr;
};

ShellSeams& shellSeams();
