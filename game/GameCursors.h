// The game's cursors by "ASEQ" id: animated cursors of the stage, made once
// and shared; null when the resource is missing or no stage exists. One whose
// animation cannot be read shows the system arrow (reported on stderr).
#pragma once

#include <cstdint>

#include "platform/core/VXGeometry.h"

class VXCursor;
class VXIStream;

// Another maker (tests) takes over the "ASEQ" stream; null restores the stage's.
using AnimCursorMaker = VXCursor* (*)(VXIStream* stream, int32_t id);
using CursorHotspotSetter = void (*)(VXCursor* cursor, const VXPoint& hotspot);
void setAnimCursorMaker(AnimCursorMaker maker, CursorHotspotSetter hotspot);
VXCursor* cursorById(int32_t id);
int32_t cachedCursorCount();
// The hot spot of a game cursor; false when the table has no row for it.
bool cursorHotspot(int32_t id, VXPoint& out);
// The command InstallCursors: the cursors of every class that has a slot.
void installCursors();
// Classes above the game take their cursors through these. The installer of
// the row named `slot` (null clears it); false when no row has that name or
// the row has its own installer.
using CursorInstaller = void (*)(VXCursor* cursor);
bool setCursorInstaller(const char* slot, CursorInstaller install);
// Called with cursorById when InstallCursors runs, and with null when the
// cursors go (null: no one is told).
using CursorLookup = VXCursor* (*)(int32_t id);
void setCursorLookupTaker(void (*take)(CursorLookup lookup));
// A further class told the same (once however often it is added).
void addCursorLookupTaker(void (*take)(CursorLookup lookup));
// Registers the global command InstallCursors.
void registerCursorCommand();
// Takes every cursor back from the classes and frees them.
void shutdownCursors();
