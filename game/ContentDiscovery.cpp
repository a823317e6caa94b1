// Content discovery, the loader hooks, the speech-sound list and the cursors.
#include "game/ContentDiscovery.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/stock/RPButton.h"
#include "engine/stock/RSelList.h"
#include "engine/stock/RSndWave.h"
#include "engine/stock/RText.h"
#include "engine/stock/VXCursorTrinket.h"
#include "engine/stage/VXAnimation.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/FontCache.h"
#include "game/RResourcePort.h"
#include "game/Settings.h"
#include "game/actions/MediaActions.h"
#include "platform/input/VXCursor.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXSearchPath.h"
#include "host/report.h"

namespace {

struct Hotspot {
  uint16_t id;
  int32_t x, y;
};

const Hotspot kHotspots[] = {
    {4061, 1, 2},  {4062, 1, 1},   {4063, 7, 1},   {4064, 7, 5},   {4065, 11, 6},  {4066, 16, 1},
    {4070, 3, 1},  {4068, 1, 13},  {4072, 1, 28},  {4069, 17, 31}, {4073, 30, 28}, {4067, 30, 13},
    {4071, 28, 1}, {4074, 15, 15}, {4075, 6, 22},  {4076, 14, 2},  {0, 0, 0},
};

struct CachedCursor {
  int32_t id;
  std::unique_ptr<VXCursor> cursor;
};

// The animated cursors of the stage, with the hot spot of the table. One
// whose animation cannot be read shows the arrow, and says so.
VXCursor* makeAnimCursor(VXIStream* stream, int32_t id) {
  if (!VXTrinketWindow::defaultWindow) {
    delete stream;
    return nullptr;
  }
  auto* cursor = new VXAnimCursor(stream, VXTrinketWindow::defaultWindow);
  if (!cursor->hasPicture())
    host::reportProblem("the cursor animation \"ASEQ\" " + std::to_string(id) +
                        " cannot be read, so the arrow is shown in its place");
  return cursor;
}

void setAnimCursorHotspot(VXCursor* cursor, const VXPoint& hotspot) {
  static_cast<VXAnimCursor*>(cursor)->setHotspot(&hotspot);
}

struct ContentState {
  std::vector<uint16_t> speech;
  std::vector<CachedCursor> cursors;
  AnimCursorMaker maker = makeAnimCursor;
  CursorHotspotSetter hotspot = setAnimCursorHotspot;
};

ContentState& content() {
  static ContentState c;
  return c;
}

// Where each class takes the cursors InstallCursors hands out: one row per
// slot, in the order they are installed. A row without an installer belongs
// to a class that is not part of this build yet.
struct CursorTarget {
  const char* slot;
  int32_t id;
  void (*install)(VXCursor* cursor);
};

const CursorTarget kCursorTargets[] = {
    {"engine cursor shown where no display object sets one", 4061,
     [](VXCursor* c) { VXTrinketWindow::backgroundCursor = c; }},
    {"default cursor of every new display object", 4063, [](VXCursor* c) { VXTrinket::defaultCursor = c; }},
    {"default drag cursor of every new display object", 4063, [](VXCursor* c) { VXTrinket::defaultDragCursor = c; }},
    {"RAnimation drag cursor", 4061, nullptr},
    {"RAnimation cursor", 4061, nullptr},
    {"RAnswer drag cursor", 4065, nullptr},
    {"RAnswer cursor", 4064, nullptr},
    {"RCharacter drag cursor", 4062, nullptr},
    {"RCharacter cursor", 4062, nullptr},
    {"RTollbeck button cursor", 4061, nullptr},
    {"RPButton cursor", 4062, [](VXCursor* c) { RPButton::defaultCursor = c; }},
    {"RPButton drag cursor", 4062, [](VXCursor* c) { RPButton::defaultDragCursor = c; }},
    {"device screens' option buttons, cursor", 4062, nullptr},
    {"device screens' option buttons, drag cursor", 4062, nullptr},
};

int32_t installCursorsCommand(VXWord) {
  installCursors();
  return 0;
}

// The loader and font hooks of the engine's and the game's classes. The
// device screens' palettes, the characters' speech, the actions and the
// datasets join as those classes do.
void installLoaderHooks() {
  VXAnimation::loaderHook = loadAnimationById;
  VXAnimation::soundHook = loadWaveById;
  VXAnimation::paletteHook = loadPaletteById;
  VXTransitionWindow::setPictureLoader(loadAnimationById);
  VXTransitionWindow::setPaletteLoader(loadPaletteById);
  FontCache::setFontLoader(loadFontResourceById);
  RSelList::fontLoaderHook = loadFontResourceById;
  RSndWave::soundLoaderHook = loadSndWaveResource;
  RText::fontCopyHook = FontCache::acquireByHandle;
  RText::fontByIdHook = FontCache::acquireById;
  RText::fontByNameHook = FontCache::acquireByName;
  RText::fontReleaseHook = FontCache::release;
  SoundAction::setResolver(loadWaveResource);
}

}  // namespace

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
  const std::string& cd = cdDrive();
  VXSearchPath::add((cd + "scripts\\").c_str(), true);
  VXSearchPath::add((cd + "RSC\\").c_str(), true);
  indexResourceDirectory(cd + "RSC\\");
  installLoaderHooks();
  RResourcePort::setCopyDirectory(dataDirectory());
  VXStaticFunctor command(installCursorsCommand);
  VXScriptCommand::registerCommand("InstallCursors", &command);
  return true;
}

VXIStream* loadAnimationById(int32_t id) { return loadResource(id, "ASEQ", -1); }
VXIStream* loadPaletteById(int32_t id) { return loadResource(id, "RRGB", -1); }
VXIStream* loadFontResourceById(int32_t id) { return loadResource(id, "NFNT", -1); }
VXIStream* loadResourceById(int32_t id, const char* type) { return loadResource(id, type, -1); }
VXIStream* loadWaveResource(int32_t id, int32_t bufferSize) { return loadResource(id, "WAVE", bufferSize); }
VXIStream* loadWaveById(int32_t id) { return loadResource(id, "WAVE", isSpeechSound(id) ? 0 : -1); }
VXIStream* loadSndWaveResource(int32_t id, const char*) { return loadWaveById(id); }

void markSpeechSound(int32_t id) {
  auto& s = content().speech;
  uint16_t key = static_cast<uint16_t>(id);
  if (std::find(s.begin(), s.end(), key) == s.end()) s.push_back(key);
}

void unmarkSpeechSound(int32_t id) {
  auto& s = content().speech;
  auto it = std::find(s.begin(), s.end(), static_cast<uint16_t>(id));
  if (it != s.end()) s.erase(it);
}

bool isSpeechSound(int32_t id) {
  auto& s = content().speech;
  return std::find(s.begin(), s.end(), static_cast<uint16_t>(id)) != s.end();
}

int32_t speechSoundCount() { return static_cast<int32_t>(content().speech.size()); }

void setAnimCursorMaker(AnimCursorMaker maker, CursorHotspotSetter hotspot) {
  content().maker = maker ? maker : makeAnimCursor;
  content().hotspot = maker ? hotspot : setAnimCursorHotspot;
}

bool cursorHotspot(int32_t id, VXPoint& out) {
  for (const Hotspot* h = kHotspots; h->id != 0; ++h)
    if (h->id == static_cast<uint16_t>(id)) {
      out = VXPoint(h->x, h->y);
      return true;
    }
  return false;
}

VXCursor* cursorById(int32_t id) {
  ContentState& c = content();
  for (CachedCursor& cc : c.cursors)
    if (cc.id == static_cast<uint16_t>(id)) return cc.cursor.get();
  VXIStream* stream = loadAnimationById(id);
  if (!stream) return nullptr;
  VXCursor* cursor = c.maker(stream, id);  // the cursor owns the stream
  if (!cursor) return nullptr;
  VXPoint hot;
  if (c.hotspot && cursorHotspot(id, hot)) c.hotspot(cursor, hot);
  c.cursors.push_back({static_cast<uint16_t>(id), std::unique_ptr<VXCursor>(cursor)});
  return cursor;
}

int32_t cachedCursorCount() { return static_cast<int32_t>(content().cursors.size()); }

void installCursors() {
  for (const CursorTarget& t : kCursorTargets) {
    VXCursor* cursor = cursorById(t.id);
    if (t.install) t.install(cursor);
  }
  RText::cursorHook = cursorById;
}

void shutdownContent() {
  ContentState& c = content();
  c.speech.clear();
  // No class may keep a cursor that is about to go.
  for (const CursorTarget& t : kCursorTargets)
    if (t.install) t.install(nullptr);
  RText::cursorHook = nullptr;
  c.cursors.clear();
  FontCache::setFontLoader(nullptr);
  RResourcePort::shutdown();
}
