// The world port's module state: globals, players and templates, the live
// ports, and the reading and writing of the player data file.
#include "game/RWorldPort.h"

#include <algorithm>

#include "game/PlayerDataFile.h"
#include "host/files.h"
#include "host/msgbox.h"
#include "host/paths.h"
#include "host/report.h"

// Holds the one state that all world ports share and moves it between memory and the player data
// file. startUp builds the globals, readDataFile fills them and the player list through
// takeDataFile, and writeDataFile turns both back into bytes with dataFileBytes. The path has to
// be set before startUp and lasts until shutDown clears it. Live ports carry members bound to the
// globals and to the active player, so those members come off before the objects behind them are
// freed. A non-empty file on disk that is damaged, or differs from the bytes last seen, is copied
// aside before it is replaced.
const char* const kWarningSwitches[6] = {
    "informResolutionWarning",          "informColorsWarning",
    "informWinGWarning",                "informDirectDrawSwitchFailedWarning",
    "informDirectDrawVersionWarning",   "informDirectDrawNotFoundWarning",
};

namespace {

// The lists of unique_ptr own their objects, while active and ports are plain pointers that own
// nothing. Growing players moves the unique_ptrs but not the records, so active stays valid when a
// player is added.
struct WorldState {
  PropertyList globals;
  std::vector<NameValue> keptGlobals;  // values of the file that no global took
  PropertyList templates;
  std::vector<std::unique_ptr<PlayerRecord>> players;
  PlayerRecord* active = nullptr;
  std::vector<RWorldPort*> ports;      // every port alive
  std::string path;
  bool started = false;
  std::vector<uint8_t> keptAside;      // the file last copied aside
  bool saveAlertShown = false;         // the player hears of failed saves once a run
  bool unreadable = false;             // the file was there at start-up but could not be read
  bool known = false;                  // lastBytes hold the file as last read or written
  std::vector<uint8_t> lastBytes;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
WorldState& world() {
  static WorldState w;
  return w;
}

RObject* makeWorldPort() { return new RWorldPort; }
RClass gWorldPortClass("RWorldPort", makeWorldPort);

void alert(const std::string& text) { host::messageBox(text, "Quorvane", host::kMbOk | host::kMbIconWarning); }

// A problem with saving: a line on stderr each time, an alert once a run.
void tellSaveProblem(const std::string& line, const std::string& alertText) {
  host::reportProblem(line);
  if (world().saveAlertShown) return;
  // Set before the alert opens, so a further problem reported while the box is up would not open a
  // second one. Problems found by readDataFile use up the same single alert.
  world().saveAlertShown = true;
  alert(alertText);
}

// The result is always false, which lets writeDataFile report and fail in one return statement.
bool saveFailed(const std::string& why) {
  const std::string& path = world().path;
  tellSaveProblem("the player data file " + path + " was not saved (" + why + "); the old file is kept",
                  "Your progress could not be saved in " + path + " (" + why + "). The progress saved before is kept.");
  return false;
}

// Copies the bytes to the first free "NAME.bad", "NAME.bad.1", ...; the
// copy's path, or "" with the reason in error.
std::string keepCopy(const std::string& native, const std::vector<uint8_t>& bytes, std::string& error) {
  // The names run from ".bad" for n = 0 through ".bad.1" for n = 1 up to ".bad.999".
  for (int n = 0; n < 1000; ++n) {
    std::string name = native + ".bad" + (n ? "." + std::to_string(n) : std::string());
    bool taken = false;
    if (host::writeNewFile(name, bytes.data(), bytes.size(), taken, error)) return name;
    // Only a taken name is worth another try. Any other failure ends the search, with the reason
    // writeNewFile left in error.
    if (!taken) return "";
  }
  error = "every name up to .bad.999 is taken";
  return "";
}

// A data file that must not be replaced as it is (damaged, or changed by
// someone else) is copied aside first, once for the same bytes, with a line
// on stderr and an alert that say why. False when no copy could be made:
// then it must not be replaced.
bool keepAside(const std::vector<uint8_t>& bytes, const std::string& why, const std::string& alertWhy,
               std::string& error) {
  WorldState& w = world();
  // A damaged file is usually met twice, by readDataFile at start-up and again by the first save.
  // The bytes are equal the second time, so no second copy or alert is made. An empty keptAside
  // means that nothing has been copied yet.
  if (!w.keptAside.empty() && bytes == w.keptAside) return true;
  std::string native = host::nativePath(w.path);
  // This reason stands when the path has no native form, because keepCopy is then not called.
  error = "no such place";
  std::string copy = native.empty() ? std::string() : keepCopy(native, bytes, error);
  if (copy.empty()) return false;
  w.keptAside = bytes;
  host::reportProblem("the player data file " + w.path + " " + why + "; it was copied to " + copy);
  alert("The saved progress in " + w.path + " " + alertWhy + " A copy of the file was kept as " + copy + ".");
  return true;
}

bool keepDamagedFile(const std::vector<uint8_t>& bytes, const std::string& damage, std::string& error) {
  return keepAside(bytes, "is damaged (" + damage + ")", "could not be read as a whole (" + damage + ").", error);
}

bool keepChangedFile(const std::vector<uint8_t>& bytes, std::string& error) {
  return keepAside(bytes, "was changed by another program since it was read",
                   "was changed by another program while the game ran.", error);
}

}  // namespace

void RWorldPort::setDataFilePath(const std::string& path) { world().path = path; }
const std::string& RWorldPort::dataFilePath() { return world().path; }
bool RWorldPort::isStarted() { return world().started; }

RWorldPort::RWorldPort() { world().ports.push_back(this); }

// forEachPort and clearModule call through the plain pointers in this list, so a port has to leave
// it before its memory goes.
RWorldPort::~RWorldPort() {
  auto& ports = world().ports;
  ports.erase(std::remove(ports.begin(), ports.end(), this), ports.end());
}

void RWorldPort::forEachPort(void (RWorldPort::*what)(PlayerRecord&), PlayerRecord& player) {
  for (RWorldPort* port : world().ports) (port->*what)(player);
}

// The ports go first because forgetModule still reads the active player and the names of the
// declared globals. Freeing either beforehand would leave it reading dead objects.
void RWorldPort::clearModule() {
  WorldState& w = world();
  for (RWorldPort* port : w.ports) port->forgetModule();
  w.active = nullptr;
  w.players.clear();
  w.templates.clear();
  w.globals.clear();
  w.keptGlobals.clear();
}

void RWorldPort::startUp() {
  WorldState& w = world();
  clearModule();
  // addGlobal finds no kept values here, since clearModule has just emptied them. The switches
  // therefore start at "1", and the data file read further down may then change them.
  for (const char* name : kWarningSwitches) addGlobal(std::make_unique<IntProperty>(name, 1))->setValue("1");
  addGlobal(std::make_unique<IntProperty>("inGame", 0));
  w.started = true;
  w.keptAside.clear();
  // Both resets have to come before readDataFile, which may copy a damaged file aside or use up
  // the alert of this run.
  w.saveAlertShown = false;
  // The single-instance lock keeps other runs from saving meanwhile, so
  // every temporary file of the writer is a leftover of an interrupted save.
  if (std::string native = host::nativePath(w.path); !native.empty())
    for (const std::string& gone : host::removeLeftoverTemporaries(native))
      host::reportProblem("removed " + gone + ", left by an interrupted save");
  readDataFile();
  resetLevellingTable();
}

void RWorldPort::shutDown() {
  WorldState& w = world();
  // Saving comes before clearModule and before the path is cleared, because it needs the globals,
  // the players and the path.
  if (w.started) writeDataFile();
  clearModule();
  w.path.clear();
  w.started = false;
  w.unreadable = false;
  w.known = false;
  w.lastBytes.clear();
}

std::string RWorldPort::takeDataFile(const uint8_t* data, size_t size) {
  WorldState& w = world();
  // The ports' members point into the active record, so they are removed before players.clear()
  // frees it.
  if (w.active) forEachPort(&RWorldPort::removePlayerMembers, *w.active);
  w.active = nullptr;
  w.players.clear();
  w.keptGlobals.clear();
  DataFileContents file = parseDataFile(data, size);
  // The globals themselves stay and only take new values. Pairs that none of them takes land in
  // keptGlobals, where addGlobal looks for them later.
  applyPairs(file.globals, w.globals, w.keptGlobals);
  for (DataFileRecord& r : file.players)
    w.players.push_back(std::make_unique<PlayerRecord>(r.name, decodePlayerBlock(r.block.data()), std::move(r.pairs)));
  // The players and values that the parser did deliver are in place even when damage is reported,
  // so the caller decides what happens to the file.
  return file.damage;
}

std::vector<uint8_t> RWorldPort::dataFileBytes() {
  WorldState& w = world();
  std::vector<NameValue> globals = savedPairs(w.globals, w.keptGlobals);
  std::vector<DataFileRecord> players;
  for (const auto& p : w.players) {
    DataFileRecord r;
    // encodePlayerBlock writes through a bare pointer, so the block needs its full size first.
    r.block.resize(kPlayerBlockSize);
    encodePlayerBlock(p->block(), r.block.data());
    r.pairs = p->filePairs();
    players.push_back(std::move(r));
  }
  return composeDataFile(globals, players);
}

// Ends in one of three states. With no path or no file, known stays false and the run starts
// without saved players. With a file that exists but cannot be read, unreadable is set and
// writeDataFile refuses for the rest of the run. Otherwise lastBytes holds what was read, damaged
// or not.
void RWorldPort::readDataFile() {
  WorldState& w = world();
  w.unreadable = false;
  w.known = false;
  w.lastBytes.clear();
  std::vector<uint8_t> bytes;
  host::FileStatus st;
  if (w.path.empty()) return;
  if (!host::readWholeFile(w.path, bytes)) {
    // Saving over a file we cannot read would lose every player in it.
    if (!host::statPath(w.path, st)) return;
    w.unreadable = true;
    tellSaveProblem("the player data file " + w.path + " cannot be read; it is kept as it is and this run's " +
                        "progress will not be saved",
                    "The saved progress in " + w.path + " cannot be read. It is kept as it is, and this run's " +
                        "progress will not be saved.");
    return;
  }
  w.known = true;
  w.lastBytes = bytes;
  std::string damage = takeDataFile(bytes.data(), bytes.size()), error;
  // A failed copy is only reported here. writeDataFile tries the copy again at each save and
  // refuses to replace the file while it still fails.
  if (!damage.empty() && !keepDamagedFile(bytes, damage, error))
    tellSaveProblem("the player data file " + w.path + " is damaged (" + damage +
                        ") and cannot be copied aside (" + error + "), so it will not be replaced",
                    "The saved progress in " + w.path + " could not be read as a whole (" + damage +
                        ") and no copy of it could be made (" + error +
                        "). It is kept as it is, and this run's progress will not be saved.");
}

bool RWorldPort::writeDataFile() {
  WorldState& w = world();
  const std::string& path = w.path;
  if (path.empty() || w.unreadable) return false;  // an unreadable file was told of at start-up
  std::vector<uint8_t> bytes = dataFileBytes(), old;
  bool haveOld = host::readWholeFile(path, old);
  host::FileStatus st;
  // A file that is merely absent passes this check and is created below. One that exists but
  // cannot be read stops the save, since its content could not be compared or copied.
  if (!haveOld && host::statPath(path, st)) return saveFailed("the file exists but cannot be read");
  std::string error;
  // An old file of zero bytes holds nothing to keep, so it is replaced without a copy.
  if (haveOld && !old.empty()) {
    DataFileContents file = parseDataFile(old.data(), old.size());
    if (!file.damage.empty()) {
      if (!keepDamagedFile(old, file.damage, error))
        return saveFailed("the old file is damaged and cannot be copied aside: " + error);
    } else if ((!w.known || old != w.lastBytes) && !keepChangedFile(old, error)) {
      return saveFailed("the old file was changed by another program and cannot be copied aside: " + error);
    }
  }
  std::string native = host::nativePath(path);
  bool replaced = false;
  bool saved = !native.empty() && host::writeFileAtomically(native, bytes.data(), bytes.size(), error, &replaced);
  // The new bytes can be in place even though the write as a whole reports failure. lastBytes has
  // to follow them, or the next save would take this run's own file for another program's change.
  if (replaced) {
    w.known = true;
    w.lastBytes = bytes;
  }
  if (saved) return true;
  if (!replaced) return saveFailed(error.empty() ? std::string("no such place") : error);
  tellSaveProblem("the player data file " + path + " was written, but may not survive a power cut (" + error + ")",
                  "Your progress was saved in " + path + ", but the disk did not confirm it (" + error + ").");
  // False although the new file is in place, because the write was not confirmed.
  return false;
}

// Names need not be unique, since addGlobal appends without looking for duplicates. The earliest
// global wins here, so a later one of the same name is not reached by getGlobalValue or
// setGlobalValue.
FunctorProperty* RWorldPort::findGlobal(const char* name) {
  if (!name) return nullptr;
  for (auto& p : world().globals)
    if (p->name() == name) return p.get();
  return nullptr;
}

void RWorldPort::getGlobalValue(const char* name, std::string& out) {
  if (FunctorProperty* p = findGlobal(name)) p->getValue(out);
}

void RWorldPort::setGlobalValue(const char* name, const char* text) {
  if (FunctorProperty* p = findGlobal(name)) p->setValue(text);
}

FunctorProperty* RWorldPort::addGlobal(std::unique_ptr<FunctorProperty> property) {
  if (!property) return nullptr;
  WorldState& w = world();
  auto kept = std::find_if(w.keptGlobals.begin(), w.keptGlobals.end(),
                           [&](const NameValue& nv) { return nv.first == property->name(); });
  // A global that does not persist leaves the kept value where it is.
  if (property->persist() && kept != w.keptGlobals.end()) {
    property->setValue(kept->second.c_str());
    // A kept value is handed out once. If the file held two values of one name, the first global
    // takes the first and the next global takes the second.
    w.keptGlobals.erase(kept);
  }
  w.globals.push_back(std::move(property));
  // The list owns the property, so the returned pointer is good until clearModule. Live ports do
  // not gain a member here; declareGlobals sees the new global when it next runs.
  return w.globals.back().get();
}

const PropertyList& RWorldPort::globals() { return world().globals; }

int32_t RWorldPort::playerCount() { return static_cast<int32_t>(world().players.size()); }

PlayerRecord* RWorldPort::playerAt(int32_t index) {
  if (index < 0 || index >= playerCount()) return nullptr;
  return world().players[static_cast<size_t>(index)].get();
}

PlayerRecord* RWorldPort::activePlayer() { return world().active; }

void RWorldPort::activatePlayer(const std::string& arg) {
  WorldState& w = world();
  // Only a matching name returns early. "#0" while player 0 is active goes through the full
  // sign-out and sign-in.
  if (w.active && w.active->name() == arg) return;
  if (w.active) {
    // The ports let go of the old player before it becomes inactive, and active is null until the
    // new one is ready.
    forEachPort(&RWorldPort::removePlayerMembers, *w.active);
    w.active->becomeInactive();
    w.active = nullptr;
  }
  PlayerRecord* found = nullptr;
  if (!arg.empty() && arg[0] == '#') {
    // A negative index counts as 0. An index past the end finds nobody, so "#7" with three players
    // leads to a new player.
    found = playerAt(std::max(propertyInt(arg.c_str() + 1), 0));
  } else {
    for (const auto& p : w.players)
      if (p->name() == arg) {
        found = p.get();
        break;
      }
  }
  if (found) {
    found->becomeActive(w.templates);
  } else {
    w.players.push_back(std::make_unique<PlayerRecord>());
    found = w.players.back().get();
    found->becomeFresh(w.templates, arg);
  }
  w.active = found;
  // Declared last, when the record has been through becomeActive or becomeFresh and its property
  // lists are ready to be bound.
  forEachPort(&RWorldPort::declarePlayerMembers, *found);
}

void RWorldPort::removePlayer(const std::string& arg) {
  WorldState& w = world();
  auto it = std::find_if(w.players.begin(), w.players.end(), [&](const auto& p) { return p->name() == arg; });
  // The name is tried first, so "2" removes a player called 2 if there is one, and otherwise the
  // third in the list. Removal moves every later player down by one index.
  if (it == w.players.end() && !arg.empty() && arg[0] >= '0' && arg[0] <= '9') {
    int32_t n = propertyInt(arg.c_str());
    it = n < playerCount() ? w.players.begin() + n : w.players.end();
  }
  if (it == w.players.end()) return;
  // No other player is signed in instead, so activePlayer() is null until the next activatePlayer.
  if (it->get() == w.active) {
    forEachPort(&RWorldPort::removePlayerMembers, *w.active);
    w.active = nullptr;
  }
  w.players.erase(it);
}

// Null is what makeProperty returns for a refused name, and it is ignored. Templates take effect
// in activatePlayer, which passes them to the player signing in.
void RWorldPort::addTemplate(std::unique_ptr<FunctorProperty> pattern) {
  if (pattern) world().templates.push_back(std::move(pattern));
}

const PropertyList& RWorldPort::templates() { return world().templates; }

// The two reserved words are matched exactly, so "player_end" is allowed. A line feed would split
// the name over two lines of the file.
bool RWorldPort::isStorableName(const std::string& name) {
  return name.size() <= kDataLineMax && name.find('\n') == std::string::npos && name != "GLOBAL_END" &&
         name != "PLAYER_END";
}
