// The sounds that scripts and the game classes start by "WAVE" resource id,
// each known by a handle taken from a counter that starts at 0 and is never
// reused; the script commands KillSound, PauseSound, PlaySound and
// ResumeSound; and the class-wide sound hooks. Main thread only.
#pragma once

#include <cstdint>

class VXFunctor;

// Starts sound id (its low 16 bits; 0 is none) from the first active
// resource file holding it, read whole; loop non-zero repeats it until it is
// killed, else the completion (copied; may be null) runs once when it ends.
// The handle, or -1 when nothing was started (no such sound, no device).
int32_t playSoundResource(int32_t id, const VXFunctor* completion, int32_t loop);
int32_t playSoundById(int32_t id);                   // once, without a completion
// Stops and frees the sound without its completion; unknown handles do nothing.
void killSoundResource(int32_t handle);
void setSoundVolume(int32_t handle, int32_t volume);  // 0..100
// Frees every sound started here (none of their completions runs).
void stopAllSounds();
int32_t playingSoundCount();
bool isPlayingSound(int32_t handle);

// The engine's push button plays its click sound through playSoundById.
void installSoundHooks();
// KillSound, PauseSound, PlaySound and ResumeSound, in that order.
void registerSoundCommands();
