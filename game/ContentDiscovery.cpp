// Content discovery: the search path, the resource files registered, the
// loader hooks and the cursor command; and what shutdown takes back.
#include "game/ContentDiscovery.h"

#include "game/GameCursors.h"
#include "game/LoaderHooks.h"
#include "game/RResourcePort.h"
#include "game/Settings.h"
#include "game/SpeechSounds.h"
#include "host/report.h"
#include "platform/files/VXSearchPath.h"

// Start-up lets the game find its content, first in the current directory and then under the CD
// root, and shutdown takes it back. For each RSC directory the map decides: a registered map ends
// the work, while a missing or unusable one falls through to the directory scan. Hooks and the
// cursor command follow once both places are indexed.
void indexResourceDirectory(const std::string& dir) {
  const std::string map = dir + "resource.map";
  switch (RResourcePort::readResourceMap(map)) {
    case RResourcePort::MapRead::Registered:
      return;
    case RResourcePort::MapRead::Unusable:
      host::reportProblem(map + " lists no resource of a file in " + dir +
                          ", so every \".rsc\" file there is registered instead");
      break;
    case RResourcePort::MapRead::Missing:
      break;
  }
  RResourcePort::scanResourceDirectory(dir);
}

bool discoverContent() {
  VXSearchPath::setStrict(true);
  VXSearchPath::add("scripts\\", true);
  VXSearchPath::add("RSC\\", true);
  indexResourceDirectory("RSC\\");
  // The names are appended directly, so this prefix must bring its own trailing separator.
  const std::string& cd = cdDrive();
  VXSearchPath::add((cd + "scripts\\").c_str(), true);
  VXSearchPath::add((cd + "RSC\\").c_str(), true);
  indexResourceDirectory(cd + "RSC\\");
  installLoaderHooks();
  RResourcePort::setCopyDirectory(dataDirectory());
  registerCursorCommand();
  return true;
}

// The cached cursors go while the loader hooks and the resource port are still in place; the
// port's own lists go last.
void shutdownContent() {
  clearSpeechSounds();
  shutdownCursors();
  removeLoaderHooks();
  RResourcePort::shutdown();
}
