// Content discovery: the search path over "scripts\" and "RSC\" (here and
// under the CD root), the game's resource files registered inactive (from
// "resource.map" or a directory scan), the class-wide loader hooks by
// resource id, the speech-sound list, and the game's animated cursors.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/VXGeometry.h"

class VXCursor;
class VXIStream;

// Start-up: search path, registration, loader and font hooks, copy
// directory, and the global command InstallCursors. Always true.
bool discoverContent();
// Registers the resource files of dir (ending with "\"): its
// "resource.map" when that can be read and lists a resource of a file there,
// else every name containing ".rsc" (a map that lists none is reported on
// stderr).
void indexResourceDirectory(const std::string& dir);

// Loader hooks: a new stream (caller owns it) or null.
VXIStream* loadAnimationById(int32_t id);                 // "ASEQ", whole
VXIStream* loadPaletteById(int32_t id);                   // "RRGB", whole
VXIStream* loadFontResourceById(int32_t id);              // "NFNT", whole
VXIStream* loadResourceById(int32_t id, const char* type);  // any type, whole
VXIStream* loadWaveResource(int32_t id, int32_t bufferSize);
VXIStream* loadWaveById(int32_t id);                      // streamed for speech sounds, else whole
VXIStream* loadSndWaveResource(int32_t id, const char* type);  // as loadWaveById

// The speech-sound list: marked sounds are streamed, not read whole.
void markSpeechSound(int32_t id);
void unmarkSpeechSound(int32_t id);
bool isSpeechSound(int32_t id);
int32_t speechSoundCount();

// The game's cursors by "ASEQ" id: animated cursors of the stage, made once
// and shared; null when the resource is missing or no stage exists. One whose
// animation cannot be read shows the system arrow (reported on stderr). Another
// maker (tests) takes over the "ASEQ" stream; null restores the stage's.
using AnimCursorMaker = VXCursor* (*)(VXIStream* stream, int32_t id);
using CursorHotspotSetter = void (*)(VXCursor* cursor, const VXPoint& hotspot);
void setAnimCursorMaker(AnimCursorMaker maker, CursorHotspotSetter hotspot);
VXCursor* cursorById(int32_t id);
int32_t cachedCursorCount();
// The hot spot of a game cursor; false when the table has no row for it.
bool cursorHotspot(int32_t id, VXPoint& out);
// The command InstallCursors: the cursors of every class that has a slot.
void installCursors();

// Shutdown: speech-sound list, cursor cache, the resource port's lists.
void shutdownContent();
