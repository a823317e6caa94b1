// The global script commands: files, random numbers, fonts, transitions and
// the engine switches; and the first script.
#include "game/GlobalCommands.h"

#include <algorithm>
#include <string>

#include "engine/object/RArgList.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/script/VXRandom.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXAnimation.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stage/VXTrinket.h"
#include "game/FontCache.h"
#include "game/GameShell.h"
#include "game/RWorldPort.h"
#include "game/ScriptOutputFile.h"
#include "game/ShellSeams.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/core/VXInput.h"
#include "platform/core/VXSystem.h"

namespace {

// Owned here: registerGlobalCommands creates it and shutdownCommands deletes it. It stays set
// after a failed load too, so firstScript may return a script that is not loaded.
VXScript* g_first = nullptr;
constexpr uint32_t kMessageBoxStyle = 0x3000;  // system modal and task modal

int32_t closeFile(VXWord) {
  ScriptOutputFile::close();
  return 0;
}

// Undoes startTransition: the music resumes and the stage manages its cursors again. Sounds
// stopped by startTransition are not restarted here.
int32_t endTransition(VXWord) {
  if (shellSeams().resumeMusic) shellSeams().resumeMusic();
  restoreStageCursor();
  return 0;
}

int32_t intersectTest(VXWord) {
  std::string a = RArgList::next(), b = RArgList::next();
  VXSymbolTable& table = VXSymbolTable::global();
  RObject* oa = table.objectNamed(a.c_str(), false);
  RObject* ob = table.objectNamed(b.c_str(), false);
  // Only display objects have an area; anything else never intersects.
  auto* ta = dynamic_cast<VXTrinket*>(oa);
  auto* tb = dynamic_cast<VXTrinket*>(ob);
  // An unknown name and an object of another class both end as a null pointer after the cast, so
  // the script gets 0 rather than an error.
  VXScriptCommand::setResultInt(ta && tb && ta->intersectsAlso(*tb) ? 1 : 0);
  return 0;
}

int32_t messageBox(VXWord) {
  alert(RArgList::next(), kMessageBoxStyle);
  return 0;
}

int32_t openFile(VXWord) {
  std::string name = RArgList::next();
  bool append = RArgList::nextInt() != 0;
  ScriptOutputFile::open(name, append);
  return 0;
}

// The bounds may come in either order and both can be drawn. With 5, 3 and exclude "4", lo is 3, n
// is 3 and skip is 1; a draw with remainder 1 moves on to 2, which gives 5. Equal bounds return at
// once, whatever the exclusion says.
int32_t randomNumber(VXWord) {
  int64_t low = RArgList::nextInt(), high = RArgList::nextInt();
  std::string exclude = RArgList::next();
  if (low == high) {
    VXScriptCommand::setResultInt(static_cast<int32_t>(low));
    return 0;
  }
  // The arithmetic is 64-bit because the full int32_t range holds 4294967296 values, which a
  // 32-bit count cannot express.
  int64_t lo = std::min(low, high), hi = std::max(low, high), n = hi - lo + 1;
  // The exclusion becomes an offset from lo. An offset of -1, or one outside the range, never
  // equals a remainder and so excludes nothing. Text that is not a number counts as 0.
  int64_t skip = exclude.empty() ? -1 : static_cast<int64_t>(std::atoi(exclude.c_str())) - lo;
  VXScriptCommand::setResultInt(static_cast<int32_t>(lo + randomBelow(n, skip)));
  return 0;
}

int32_t restorePalette(VXWord) {
  if (RSmackerMovie::current) RSmackerMovie::current->restorePalette();
  return 0;
}

int32_t setCorral(VXWord) {
  VXTrinket::corralNormalization = RArgList::nextInt() != 0;
  return 0;
}

int32_t setDoubleClicks(VXWord) {
  // The script says whether double clicks are enabled while the stage takes the opposite, so 0
  // becomes 1.
  int32_t disabled = RArgList::nextInt() == 0 ? 1 : 0;
  if (VXTransitionWindow* stage = shellStage()) stage->setDoubleClicksDisabled(disabled);
  return 0;
}

int32_t setEmbeddedCoordinates(VXWord) {
  VXAnimation::useEmbeddedCoordinates = RArgList::nextInt() != 0;
  return 0;
}

// Until EndTransition runs, the wait cursor stays and the stage's manageCursors is off. The player
// data file is written at each transition as well as at the end of the run.
int32_t startTransition(VXWord) {
  showStageWaitCursor();
  if (shellSeams().pauseMusic) shellSeams().pauseMusic();
  RWorldPort::writeDataFile();
  if (shellSeams().stopAllSounds) shellSeams().stopAllSounds();
  return 0;
}

// The blank arguments choose the form: a blank third means two numbers, a blank fifth means one
// font with two further values, otherwise both fonts are given by name with their values. With a
// blank fifth, a first argument that atoi reads as non-zero is an id: "300" selects the id form,
// "Text" the name form.
int32_t substituteFont(VXWord) {
  std::string a[6];
  for (std::string& s : a) s = RArgList::next();
  auto num = [&](int i) { return std::atoi(a[i].c_str()); };
  if (a[2].empty()) FontCache::addSubstitution(num(0), num(1));
  else if (a[4].empty() && num(0) != 0) FontCache::addSubstitution(num(0), a[1].c_str(), num(2), num(3));
  else if (a[4].empty()) FontCache::addSubstitution(a[0].c_str(), num(1), num(2), num(3));
  else FontCache::addSubstitution(a[0].c_str(), num(1), num(2), a[3].c_str(), num(4), num(5));
  return 0;
}

int32_t writeToFile(VXWord) {
  std::string text = RArgList::next();
  // Unlike the append flag of OpenFile, this tests for text and not for a number, so even "0" asks
  // for a newline.
  bool newline = !RArgList::next().empty();
  ScriptOutputFile::write(text, newline);
  return 0;
}

// Not a script command: it is the started hook of the first script, which registerGlobalCommands
// invokes itself.
int32_t flushInputHook(VXWord) {
  flushInput();
  return 0;
}

struct CommandRow {
  const char* name;
  VXStaticFunctor::Function handler;
};

const CommandRow kCommands[] = {
    {"CloseFile", closeFile},
    {"EndTransition", endTransition},
    {"IntersectTest", intersectTest},
    {"MessageBox", messageBox},
    {"OpenFile", openFile},
    {"RandomNumber", randomNumber},
    {"RestorePalette", restorePalette},
    {"SetCorralTrinketNormalization", setCorral},
    {"SetDoubleClicksEnabled", setDoubleClicks},
    {"SetUseEmbeddedAnimationCoordinates", setEmbeddedCoordinates},
    {"StartTransition", startTransition},
    {"SubstituteFont", substituteFont},
    {"WriteToFile", writeToFile},
};

}  // namespace

// The value after the excluded one comes up about twice as often: for n 3 and exclude 1,
// remainders 0, 1, 2 give 0, 2, 2. With n 1 the result is 0 even when 0 is excluded, as there is
// no other value.
int64_t randomBelow(int64_t n, int64_t exclude) {
  if (n < 1) return 0;
  uint64_t draw = VXRandom::next();
  // Ranges wider than one draw take a second one for the high bits.
  if (n > 0x7FFFFFFF) draw = (draw << 31) | VXRandom::next();
  int64_t r = static_cast<int64_t>(draw % static_cast<uint64_t>(n));
  return r == exclude ? (r + 1) % n : r;
}

void registerShellCommands() {
  for (const CommandRow& row : kCommands) {
    VXStaticFunctor f(row.handler);
    VXScriptCommand::registerCommand(row.name, &f);
  }
  if (shellSeams().registerAnswerCommands) shellSeams().registerAnswerCommands();
  if (shellSeams().registerSoundCommands) shellSeams().registerSoundCommands();
}

VXIStream* openScriptStream(const char* name) {
  if (!name || !VXIStreamFile::locate(name).found) return nullptr;
  return new VXIStreamFile(name, -1);
}

bool registerGlobalCommands() {
  registerShellCommands();
  VXScript::setRunToCompletion(true);
  // What the interpreter says about a script it cannot load is gathered into
  // one alert that names the file.
  std::string why;
  // The sink holds a reference to the local string, so it has to be taken away again before this
  // function returns.
  VXScript::setAlertSink([&why](const std::string& text) { why += (why.empty() ? "" : "\n") + text; });
  g_first = new VXScript("Startup.mps", openScriptStream);
  VXScript::setAlertSink(nullptr);
  VXStaticFunctor started(flushInputHook);
  g_first->setStartedHook(&started);
  if (!g_first->loaded()) {
    alert("The first script Startup.mps could not be loaded." + (why.empty() ? "" : "\n" + why), 0);
    return false;
  }
  // A script can load and still have left messages; they are shown, and the script runs all the
  // same.
  if (!why.empty()) alert(why, 0);
  g_first->setRunning(true);
  g_first->invokeStartedHook();
  return true;
}

VXScript* firstScript() { return g_first; }

// Also called when the shell could not be built and no script was made; deleting null then does
// nothing.
void shutdownCommands() {
  delete g_first;
  g_first = nullptr;
  ScriptOutputFile::close();
}
