// Content discovery: the search path over "scripts\" and "RSC\" (here and
// under the CD root), the game's resource files registered inactive (from
// "resource.map" or a directory scan), the loader hooks (game/LoaderHooks.h)
// and the command InstallCursors (game/GameCursors.h).
#pragma once

#include <string>

// Start-up: search path, registration, loader and font hooks, copy
// directory, and the global command InstallCursors. Always true.
bool discoverContent();
// Registers the resource files of dir (ending with "\"): its
// "resource.map" when that can be read and lists a resource of a file there,
// else every name containing ".rsc" (a map that lists none is reported on
// stderr).
void indexResourceDirectory(const std::string& dir);

// Shutdown: speech-sound list, cursor cache, loader hooks, the resource
// port's lists.
void shutdownContent();
