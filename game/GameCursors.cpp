// The game's animated cursors and the command InstallCursors.
#include "game/GameCursors.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/VXScriptCommand.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RPButton.h"
#include "engine/stock/RText.h"
#include "engine/stock/VXCursorTrinket.h"
#include "game/LoaderHooks.h"
#include "host/report.h"
#include "platform/files/VXIStream.h"
#include "platform/input/VXCursor.h"

namespace {

// Cursors are made from animation resources on first request, kept by id and lent to the classes
// that show them. cursorById is the centre: it loads the stream, lets the current maker build the
// cursor and applies the hot spot from the table. installCursors walks the target rows and passes
// each cursor to the row's installer, then gives the lookup itself to text objects and registered
// takers. The cache owns the cursors, so shutdown first calls the same installers and takers with
// null.
struct Hotspot {
  uint16_t id;
  int32_t x, y;
};

// The row with id 0 ends the table, so 0 cannot be used as a cursor id here.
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
  // The maker owns the stream even when it makes no cursor, so it has to delete it here.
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

// The cast is unchecked, so this setter may only be paired with a maker that returns VXAnimCursor
// objects, as makeAnimCursor does.
void setAnimCursorHotspot(VXCursor* cursor, const VXPoint& hotspot) {
  static_cast<VXAnimCursor*>(cursor)->setHotspot(&hotspot);
}

struct CursorState {
  std::vector<CachedCursor> cursors;
  AnimCursorMaker maker = makeAnimCursor;
  CursorHotspotSetter hotspot = setAnimCursorHotspot;
  // Indexed like kCursorTargets but only as long as the highest row set so far, hence the size
  // check in installerOf.
  std::vector<CursorInstaller> installers;  // set from above, by row
  std::vector<void (*)(CursorLookup)> lookupTakers;
};

CursorState& cursors() {
  static CursorState c;
  return c;
}

// Where each class takes the cursors InstallCursors hands out: one row per
// slot, in the order they are installed. A row without an installer belongs
// to a class that is not part of this build yet.
struct CursorTarget {
  const char* slot;
  int32_t id;
  CursorInstaller install;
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

// The row's own installer, else the one set from above (null when neither).
CursorInstaller installerOf(size_t row) {
  if (kCursorTargets[row].install) return kCursorTargets[row].install;
  const std::vector<CursorInstaller>& set = cursors().installers;
  return row < set.size() ? set[row] : nullptr;
}

int32_t installCursorsCommand(VXWord) {
  installCursors();
  return 0;
}

}  // namespace

// Maker and hot spot setter change as a pair: a null maker restores both defaults and ignores
// hotspot. With a maker of its own, a null hotspot means that none is applied. Cursors already
// cached are not rebuilt.
void setAnimCursorMaker(AnimCursorMaker maker, CursorHotspotSetter hotspot) {
  cursors().maker = maker ? maker : makeAnimCursor;
  cursors().hotspot = maker ? hotspot : setAnimCursorHotspot;
}

bool cursorHotspot(int32_t id, VXPoint& out) {
  for (const Hotspot* h = kHotspots; h->id != 0; ++h)
    if (h->id == static_cast<uint16_t>(id)) {
      out = VXPoint(h->x, h->y);
      return true;
    }
  return false;
}

// Returns a borrowed pointer that is valid until shutdownCursors. The cache compares the low 16
// bits, so 69597 (65536 + 4061) finds cursor 4061. A failed load is not remembered and is tried
// again at the next call.
VXCursor* cursorById(int32_t id) {
  CursorState& c = cursors();
  for (CachedCursor& cc : c.cursors)
    if (cc.id == static_cast<uint16_t>(id)) return cc.cursor.get();
  VXIStream* stream = loadAnimationById(id);
  if (!stream) return nullptr;
  VXCursor* cursor = c.maker(stream, id);  // the cursor owns the stream
  if (!cursor) return nullptr;
  VXPoint hot;
  // An id without a table row keeps whatever hot spot the maker gave it.
  if (c.hotspot && cursorHotspot(id, hot)) c.hotspot(cursor, hot);
  c.cursors.push_back({static_cast<uint16_t>(id), std::unique_ptr<VXCursor>(cursor)});
  return cursor;
}

int32_t cachedCursorCount() { return static_cast<int32_t>(cursors().cursors.size()); }

void installCursors() {
  for (size_t row = 0; row < std::size(kCursorTargets); ++row) {
    // Rows with the same id receive the same object, and the cursor is loaded even for a row
    // without an installer. One that cannot be made reaches the installer as null.
    VXCursor* cursor = cursorById(kCursorTargets[row].id);
    if (auto install = installerOf(row)) install(cursor);
  }
  RText::cursorHook = cursorById;
  for (auto take : cursors().lookupTakers) take(cursorById);
}

// Only stores the installer; it first runs at the next installCursors. An unknown slot, a null
// slot or a row with a built-in installer gives false. A null install empties the row again.
bool setCursorInstaller(const char* slot, CursorInstaller install) {
  for (size_t row = 0; slot && row < std::size(kCursorTargets); ++row) {
    if (std::string(kCursorTargets[row].slot) != slot || kCursorTargets[row].install) continue;
    std::vector<CursorInstaller>& set = cursors().installers;
    // Setting row 5 first grows the list to 6, with rows 0 to 4 null.
    if (set.size() <= row) set.resize(row + 1, nullptr);
    set[row] = install;
    return true;
  }
  return false;
}

void setCursorLookupTaker(void (*take)(CursorLookup lookup)) {
  std::vector<void (*)(CursorLookup)>& takers = cursors().lookupTakers;
  // Registering the same function twice has no effect, so each taker is called once per
  // installation.
  if (take && std::find(takers.begin(), takers.end(), take) == takers.end()) takers.push_back(take);
}

void registerCursorCommand() {
  VXStaticFunctor command(installCursorsCommand);
  VXScriptCommand::registerCommand("InstallCursors", &command);
}

void shutdownCursors() {
  CursorState& c = cursors();
  // No class may keep a cursor that is about to go.
  for (size_t row = 0; row < std::size(kCursorTargets); ++row)
    if (auto install = installerOf(row)) install(nullptr);
  // The lookups are withdrawn before the cache is cleared, so text objects and takers cannot ask
  // for a cursor through them afterwards.
  RText::cursorHook = nullptr;
  for (auto take : c.lookupTakers) take(nullptr);
  c.cursors.clear();
}
