// The world port's global properties and the player data file.
#include "game/RWorldPort.h"

#include "game/PlayerDataFile.h"
#include "host/files.h"
#include "host/msgbox.h"
#include "host/paths.h"
#include "host/report.h"

const char* const kWarningSwitches[6] = {
    "informResolutionWarning",          "informColorsWarning",
    "informWinGWarning",                "informDirectDrawSwitchFailedWarning",
    "informDirectDrawVersionWarning",   "informDirectDrawNotFoundWarning",
};

namespace {

struct WorldState {
  std::vector<std::unique_ptr<FunctorProperty>> globals;
  std::string path;
  bool started = false;
  std::vector<uint8_t> keptAside;  // the damaged file last copied aside
  bool saveAlertShown = false;     // the player hears of failed saves once a run
};

WorldState& world() {
  static WorldState w;
  return w;
}

void alert(const std::string& text) { host::messageBox(text, "Quorvane", host::kMbOk | host::kMbIconWarning); }

// A problem with saving: a line on stderr each time, an alert once a run.
void tellSaveProblem(const std::string& line, const std::string& alertText) {
  host::reportProblem(line);
  if (world().saveAlertShown) return;
  world().saveAlertShown = true;
  alert(alertText);
}

bool saveFailed(const std::string& why) {
  const std::string& path = world().path;
  tellSaveProblem("the player data file " + path + " was not saved (" + why + "); the old file is kept",
                  "Your progress could not be saved in " + path + " (" + why + "). The progress saved before is kept.");
  return false;
}

// Copies the bytes to the first free "NAME.bad", "NAME.bad.1", ...; the
// copy's path, or "" with the reason in error.
std::string keepCopy(const std::string& native, const std::vector<uint8_t>& bytes, std::string& error) {
  for (int n = 0; n < 1000; ++n) {
    std::string name = native + ".bad" + (n ? "." + std::to_string(n) : std::string());
    bool taken = false;
    if (host::writeNewFile(name, bytes.data(), bytes.size(), taken, error)) return name;
    if (!taken) return "";
  }
  error = "every name up to .bad.999 is taken";
  return "";
}

// A data file the reader does not take whole is copied aside before anything
// may replace it (once for the same bytes), with a line on stderr and an
// alert. False when no copy could be made: then it must not be replaced.
bool keepDamagedFile(const std::vector<uint8_t>& bytes, const std::string& damage, std::string& error) {
  WorldState& w = world();
  if (!w.keptAside.empty() && bytes == w.keptAside) return true;
  std::string native = host::nativePath(w.path);
  error = "no such place";
  std::string copy = native.empty() ? std::string() : keepCopy(native, bytes, error);
  if (copy.empty()) return false;
  w.keptAside = bytes;
  host::reportProblem("the player data file " + w.path + " is damaged (" + damage + "); it was copied to " + copy);
  alert("The saved progress in " + w.path + " could not be read as a whole (" + damage +
        "). A copy of the file was kept as " + copy + ".");
  return true;
}

}  // namespace

void RWorldPort::setDataFilePath(const std::string& path) { world().path = path; }
const std::string& RWorldPort::dataFilePath() { return world().path; }
bool RWorldPort::isStarted() { return world().started; }

void RWorldPort::startUp() {
  WorldState& w = world();
  w.globals.clear();
  for (const char* name : kWarningSwitches) {
    auto* p = new IntProperty(name, 1);
    p->setValue("1");
    addGlobal(p);
  }
  addGlobal(new IntProperty("inGame", 0));
  w.started = true;
  w.keptAside.clear();
  w.saveAlertShown = false;
  // The single-instance lock keeps other runs from saving meanwhile, so
  // every temporary file of the writer is a leftover of an interrupted save.
  if (std::string native = host::nativePath(w.path); !native.empty())
    for (const std::string& gone : host::removeLeftoverTemporaries(native))
      host::reportProblem("removed " + gone + ", left by an interrupted save");
  readDataFile();
}

void RWorldPort::shutDown() {
  WorldState& w = world();
  if (w.started) writeDataFile();
  w.path.clear();
  w.globals.clear();
  w.started = false;
}

void RWorldPort::readDataFile() {
  std::vector<uint8_t> bytes;
  if (world().path.empty() || !host::readWholeFile(world().path, bytes)) return;
  DataFileGlobals g = readDataFileGlobals(bytes.data(), bytes.size());
  for (const NameValue& nv : g.values)
    if (FunctorProperty* p = findGlobal(nv.first.c_str())) p->setValue(nv.second.c_str());
  std::string error;
  if (!g.damage.empty() && !keepDamagedFile(bytes, g.damage, error))
    tellSaveProblem("the player data file " + world().path + " is damaged (" + g.damage +
                        ") and cannot be copied aside (" + error + "), so it will not be replaced",
                    "The saved progress in " + world().path + " could not be read as a whole (" + g.damage +
                        ") and no copy of it could be made (" + error +
                        "). It is kept as it is, and this run's progress will not be saved.");
}

bool RWorldPort::writeDataFile() {
  const std::string& path = world().path;
  if (path.empty()) return false;
  std::vector<NameValue> persistent;
  for (auto& p : world().globals) {
    if (!p->persist()) continue;
    std::string value;
    p->getValue(value);
    persistent.emplace_back(p->name(), value);
  }
  std::vector<uint8_t> old;
  bool haveOld = host::readWholeFile(path, old);
  host::FileStatus st;
  // Writing without the players of a file we cannot read would lose them.
  if (!haveOld && host::statPath(path, st)) return saveFailed("the file exists but cannot be read");
  std::string error;
  if (haveOld) {
    DataFileGlobals g = readDataFileGlobals(old.data(), old.size());
    if (!g.damage.empty() && !keepDamagedFile(old, g.damage, error))
      return saveFailed("the old file is damaged and cannot be copied aside: " + error);
  }
  std::vector<uint8_t> bytes = composeDataFile(persistent, haveOld ? &old : nullptr);
  std::string native = host::nativePath(path);
  if (native.empty() || !host::writeFileAtomically(native, bytes.data(), bytes.size(), error))
    return saveFailed(error.empty() ? std::string("no such place") : error);
  return true;
}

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

void RWorldPort::addGlobal(FunctorProperty* property) {
  if (property) world().globals.emplace_back(property);
}

const std::vector<std::unique_ptr<FunctorProperty>>& RWorldPort::globals() { return world().globals; }
