// The world port's global properties and the player data file.
#include "game/RWorldPort.h"

#include "game/PlayerDataFile.h"
#include "host/files.h"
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
};

WorldState& world() {
  static WorldState w;
  return w;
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
  if (!haveOld && host::statPath(path, st)) {
    // Writing without the players of a file we cannot read would lose them.
    host::reportProblem("the player data file " + path + " cannot be read, so it is not rewritten");
    return false;
  }
  std::vector<uint8_t> bytes = composeDataFile(persistent, haveOld ? &old : nullptr);
  std::string native = host::nativePath(path), error;
  if (native.empty() || !host::writeFileAtomically(native, bytes.data(), bytes.size(), error)) {
    host::reportProblem("the player data file " + path + " was not saved (" +
                        (error.empty() ? std::string("no such place") : error) + "); the old file is kept");
    return false;
  }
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
