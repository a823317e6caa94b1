// The interpreter object: creation, loading (compile or compiled form),
// unloading, writing the compiled form, side output and the command registry.
#include "engine/script/VXScript.h"

#include <algorithm>

#include "engine/script/VXScriptCommand.h"
#include "engine/script/VXScriptCompiled.h"
#include "engine/script/VXScriptCompiler.h"
#include "engine/script/VXScriptFiles.h"
#include "engine/script/VXScriptMessage.h"
#include "engine/script/VXScriptShared.h"
#include "engine/script/VXSymbolTable.h"
#include "host/append.h"
#include "host/files.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/core/VXSystem.h"

namespace {

constexpr int32_t kForStackSize = 128;
constexpr uint32_t kAlertFlags = 0x3000;  // task-modal and system-modal

// The word argument is ignored: one task drives all interpreters, so the work goes through a
// static method rather than an object.
int32_t runIdleTask(VXWord) {
  VXScript::idleTask();
  return 0;
}
int32_t idleTaskDue(VXWord) { return VXScript::idleDueMs(); }

VXSymbolTable& table() { return VXSymbolTable::global(); }

}  // namespace

// Acts at most once: fired is set and the back pointer cleared before the call, so a nested fire()
// inside onPlayFinished() does nothing. An interpreter that was reset, unloaded or destroyed has
// already nulled script, and the wait then ends silently.
void VXPlayWait::fire() {
  if (fired) return;
  fired = true;
  if (VXScript* s = script) {
    script = nullptr;
    s->onPlayFinished();
  }
}

// Only an interpreter whose script loaded joins the shared list; after a failed load the object
// still exists, with loaded() false.
VXScript::VXScript(const char* name, Opener opener, VXScriptFiles* files) {
  construct(opener, files);
  if (load(name)) vxScriptShared().interpreters.push_back(this);
}

VXScript::VXScript(VXIStream* stream) {
  construct(nullptr, nullptr);
  unload();
  resetState();
  loaded_ = loadStream(stream) != 0;
  if (!loaded_) program_.clear();
  if (loaded_) vxScriptShared().interpreters.push_back(this);
}

void VXScript::construct(Opener opener, VXScriptFiles* files) {
  opener_ = opener;
  files_ = files ? files : &vxScriptSearchFiles();
  restHookArmed_ = true;
  VXScriptShared& s = vxScriptShared();
  // The first interpreter made while an application exists creates the shared task; later ones
  // find it set and add nothing.
  if (!s.idleTask && gApp) {
    VXStaticFunctor f(runIdleTask), due(idleTaskDue);
    s.idleTask = new VXIdleTask(&f, 0);
    s.idleTask->setDueFunctor(&due);
    gApp->addIdleTask(s.idleTask);
  }
  name_.clear();
  // A table already in use is left alone, so construct() by itself does not wipe the variables of
  // interpreters that are running.
  if (!table().initialised()) table().init();
}

VXScript::~VXScript() {
  VXScriptShared& s = vxScriptShared();
  VXScriptMessage::deleteAll();
  s.interpreters.erase(std::remove(s.interpreters.begin(), s.interpreters.end(), this), s.interpreters.end());
  // A change still waiting on this interpreter is dropped with it; otherwise pending would point
  // at a destroyed object.
  if (s.pending == this) {
    s.pending = nullptr;
    s.pendingName.reset();
    s.pendingEntry = 0;
  }
  // The wait is held by shared_ptr and may outlive this object, so its back pointer is cut here.
  if (playWait_) playWait_->script = nullptr;
  // Once no interpreter is listed, the shared task, the tick state and the table are dropped; the
  // next construct() starts them afresh.
  if (s.interpreters.empty()) {
    delete s.idleTask;  // leaves the application's list
    s.idleTask = nullptr;
    s.ticked = false;
    s.tick = false;
    s.lastTick = 0;
    s.lastRestType = -1;
    table().clear();
  }
}

void VXScript::resetState() {
  inHandler_ = waitingForPlay_ = running_ = false;
  waiting_ = 0;
  idleProc_ = scheduledProc_ = scheduleCount_ = idleCount_ = schedulePeriod_ = idlePeriod_ = 0;
  condition_ = 1;
  eventsEnabled_ = true;
  pc_ = callDepth_ = handlerNesting_ = 0;
  status_ = kStatusStep;
  forTop_ = -1;
  forStack_.assign(kForStackSize, ForEntry{});
  enteredByCall_ = rested_ = pauseArmed_ = false;
  pauseDeadline_ = 0;
  saved_ = SavedState{};
  // Detached before the reference is released: another holder may still fire the old wait, which
  // must not reach the new script.
  if (playWait_) playWait_->script = nullptr;
  playWait_.reset();
  source_.clear();
  compileError_ = compileErrorLine_ = 0;
}

// name_ is replaced before unload(), so an ended hook invoked there already sees the new name.
// unload() also leaves loaded_ false, which is why a null or empty name falls through to the
// failure branch.
int32_t VXScript::load(const char* name) {
  // There is no file dialog: a load without a name loads nothing.
  if (name) name_ = name;
  else name_.clear();
  unreadable_ = false;
  unload();
  resetState();
  if (!name_.empty()) {
    callStack_.assign(kMaxScriptBlocks, 0);
    loaded_ = loadFile(name_.c_str()) != 0;
  }
  if (!loaded_) {
    program_.clear();
    callStack_.clear();
  }
  return loaded_ ? 1 : 0;
}

// The table is reinitialised only if this interpreter had a script loaded, so the first load of a
// new one keeps existing variables here. The ended hook is invoked on each call, even when nothing
// was loaded.
void VXScript::unload() {
  if (loaded_) {
    stop();
    program_.clear();
    callStack_.clear();
    table().clear();
    table().init();
    loaded_ = false;
  }
  waitingForPlay_ = false;
  if (playWait_) playWait_->script = nullptr;
  endedHook_.invokeBound();
}

void VXScript::stop() {
  running_ = false;
  VXScriptMessage::deleteAll();
}

int32_t VXScript::loadFile(const char* name) {
  int32_t r = readSourceFile(name, 0);
  if (r < 0) return 0;
  // A result of 1 means a compiled script is already in program_; only 0, source text waiting in
  // source_, needs compile().
  return r == 1 ? 1 : compile();
}

int32_t VXScript::loadStream(VXIStream* stream) {
  int32_t r = readSourceStream(stream, 0);
  if (r < 0) return 0;
  return r == 1 ? 1 : compile();
}

int32_t VXScript::loadBytes(const std::string& name, std::string bytes) {
  name_ = name;
  unload();
  resetState();
  callStack_.assign(kMaxScriptBlocks, 0);
  int32_t r = takeBytes(name, std::move(bytes), 0);
  // A result of -1 fails both tests, so compile() never runs on leftovers of a failed read.
  loaded_ = r == 1 || (r == 0 && compile());
  if (!loaded_) {
    program_.clear();
    callStack_.clear();
  }
  return loaded_ ? 1 : 0;
}

// Tries files_ first and the opener second, both with the name that scriptFileName() produced.
// Each failure shows its own alert, so callers just return.
bool VXScript::readScriptBytes(const std::string& name, std::string& bytes) {
  std::string safe;
  if (!scriptFileName(name, safe)) {
    showAlert("can't find " + name);
    return false;
  }
  if (files_->read(safe, bytes)) return true;
  if (!opener_) {
    showAlert("can't find " + safe);
    return false;
  }
  VXIStream* stream = opener_(safe.c_str());
  if (!stream) {
    showAlert(safe + " not found");
    return false;
  }
  vxReadWholeStream(stream, bytes);
  // The opener hands over ownership of the stream, so it is deleted here once its bytes are
  // copied.
  delete stream;
  return true;
}

int32_t VXScript::readSourceFile(const char* name, int32_t offset) {
  sourceName_.clear();
  std::string bytes;
  if (!name || !readScriptBytes(name, bytes)) {
    // Set for a file that cannot be read, and in takeBytes() for text over the limit; a compile
    // error or a damaged compiled script leaves it alone.
    unreadable_ = true;
    return -1;
  }
  return takeBytes(name, std::move(bytes), offset);
}

int32_t VXScript::readSourceStream(VXIStream* stream, int32_t offset) {
  if (!stream) {
    showAlert(sourceName_ + " not found");
    return -1;
  }
  // The class name check is what makes the downcast below valid; a stream of another class leaves
  // the name empty.
  if (sourceName_.empty() && std::string(stream->className()) == "VXIStreamFile")
    sourceName_ = static_cast<VXIStreamFile*>(stream)->fileName();
  std::string bytes;
  vxReadWholeStream(stream, bytes);
  return takeBytes(sourceName_, std::move(bytes), offset);
}

// The first byte tells a compiled script (2, or 1 byte-swapped) from text.
int32_t VXScript::takeBytes(const std::string& name, std::string bytes, int32_t offset) {
  // readSourceStream() passes sourceName_ itself as name, a self-assignment that std::string
  // allows.
  sourceName_ = name;
  if (!bytes.empty() && (bytes[0] == kCompiledNative || bytes[0] == kCompiledSwapped))
    return adoptCompiled(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1,
                         bytes[0] == kCompiledSwapped)
               ? 1
               : -1;
  // The limit applies to source text only, as compiled scripts have returned above; text of
  // exactly the limit is accepted.
  if (bytes.size() > static_cast<size_t>(kMaxScriptSourceBytes)) {
    showAlert("Script too long");
    unreadable_ = true;
    return -1;
  }
  source_ = std::move(bytes);
  // With 20 bytes of text, an offset of -5 becomes 0 and one of 50 becomes 20, which leaves
  // nothing to compile.
  sourceOffset_ = std::clamp<int32_t>(offset, 0, static_cast<int32_t>(source_.size()));
  return 0;
}

int32_t VXScript::compile() {
  VXScriptCompiler compiler([this](const std::string& n, std::string& b) { return readScriptBytes(n, b); },
                            [](const std::string& text) { showAlert(text); });
  // The text is moved out, so each compile() needs a fresh read before it. The error code and line
  // are copied below because the compiler object dies with this call.
  bool ok = compiler.compile(sourceName_, std::move(source_), program_, static_cast<size_t>(sourceOffset_));
  source_.clear();
  compileError_ = compiler.error();
  compileErrorLine_ = compiler.errorLine();
  pc_ = 0;
  return ok ? 1 : 0;
}

// The first byte is skipped without being examined; the caller's swapped flag alone decides the
// byte order.
int32_t VXScript::readCompiledFile(const char* name, bool swapped) {
  std::string bytes;
  if (!name || !readScriptBytes(name, bytes) || bytes.empty()) return 0;
  sourceName_ = name;
  return adoptCompiled(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1, swapped);
}

int32_t VXScript::readCompiledStream(VXIStream* stream, bool swapped) {
  std::string bytes;
  if (!vxReadWholeStream(stream, bytes) || bytes.empty()) return 0;
  return adoptCompiled(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1, swapped);
}

int32_t VXScript::readCompiledBytes(const uint8_t* data, size_t size, bool swapped) {
  return adoptCompiled(data, size, swapped);
}

// Compiled entries keep their numbers only over a table that holds just the
// three built-in entries; nothing is kept unless the whole file checks out.
int32_t VXScript::adoptCompiled(const uint8_t* data, size_t size, bool swapped) {
  if (!table().initialised() || table().count() != 3) {
    table().clear();
    table().init();
  }
  VXCompiledScript compiled;
  std::string why;
  if (!vxReadCompiled(data, size, swapped, compiled, why)) {
    showAlert(sourceName_ + ": damaged compiled script (" + why + ")");
    return 0;
  }
  for (auto& e : compiled.entries) {
    if (table().append(e.release()) < 0) {
      // Entries appended so far are discarded by starting the table over, so no part of the
      // damaged script stays behind.
      table().clear();
      table().init();
      showAlert(sourceName_ + ": damaged compiled script (too many entries)");
      return 0;
    }
  }
  // Assigned only after every entry is in the table, so a failure above leaves program_ as it was.
  program_ = std::move(compiled.program);
  pc_ = 0;
  return 1;
}

void VXScript::writeCompiledBytes(std::vector<uint8_t>& out) const { vxWriteCompiled(program_, table(), out); }

int32_t VXScript::writeCompiled(const char* path) const {
  if (!path) return 0;
  std::vector<uint8_t> bytes;
  writeCompiledBytes(bytes);
  return host::writeWholeFile(path, bytes.data(), bytes.size()) ? 1 : 0;
}

void VXScript::setSaySink(Sink sink) { vxScriptShared().saySink = std::move(sink); }
void VXScript::setAlertSink(Sink sink) { vxScriptShared().alertSink = std::move(sink); }

void VXScript::say(const std::string& line) {
  VXScriptShared& s = vxScriptShared();
  // A sink receives the line without a line end; only the file output below adds one.
  if (s.saySink) return s.saySink(line);
  // One line end per line: "\n" on this platform.
  std::string text = line + "\n";
  host::appendToFile("debug.txt", text.data(), text.size());
}

void VXScript::showAlert(const std::string& text) {
  VXScriptShared& s = vxScriptShared();
  if (s.alertSink) return s.alertSink(text);
  alert(text, kAlertFlags);
}

// The registry members from here on are static and simply pass on to VXScriptCommand, so they need
// no interpreter object.
void VXScript::registerCommand(const char* name, const VXFunctor* handler) {
  VXScriptCommand::registerCommand(name, handler);
}
VXScriptCommand* VXScript::findCommand(const char* name) { return VXScriptCommand::findCommand(name); }
void VXScript::setResultInt(int32_t v) { VXScriptCommand::setResultInt(v); }
void VXScript::setResultDouble(double v) { VXScriptCommand::setResultDouble(v); }
void VXScript::setResultText(const char* text) { VXScriptCommand::setResultText(text); }
const char* VXScript::firstCommand() { return VXScriptCommand::firstCommand(); }
const char* VXScript::nextCommand() { return VXScriptCommand::nextCommand(); }
VXFunctor* VXScript::currentCommandHandler() { return VXScriptCommand::currentCommandHandler(); }
