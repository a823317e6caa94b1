// System sounds: the beep and short "WAVE" resources played outside the mixer.
// The module's stop hook (system services) stops any sound still playing.
#pragma once

#include <cstdint>

class VXResLibrary;

// The platform's default beep.
void beep();
// Stops any system sound and plays one of the system sound aliases
// ("SystemDefault", "SystemAsterisk", "SystemExclamation", "SystemHand",
// "SystemQuestion", "SystemStart", "SystemExit"), mapped to the program's own
// "WAVE" resources; any other name is refused. Returns true on failure.
bool playSystemSound(const char* name, bool async = false);
// Stops any system sound and plays ("WAVE", id) of the library (the program's
// own when null); on success the resource stays held until the next stop.
// Returns true on failure.
bool playWaveResource(int32_t id, VXResLibrary* library, bool async);
// Stops any system sound and releases the held resource.
void stopSystemSound();
// The "WAVE" id an alias plays (0 for a name that is not an alias).
int32_t systemSoundId(const char* name);
bool isSystemSoundHeld();

// Installs the system services' stop hook (system sounds) in the module table (also done at first use).
void vxInstallSystemServicesModule();
