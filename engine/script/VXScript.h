// VXScript: the script interpreter, one object per running script, reused
// across script changes. It loads a script (compiling text or reading the
// compiled form), runs one record per idle pass (or continuously after
// `yield`), delivers events and timed procedures through messages, and
// hands over to other scripts with a script stack. One shared idle task
// drives every interpreter; its tick is a pass more than 100 ms after the last.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/VXScriptProgram.h"
#include "platform/core/VXFunctor.h"

class RObject;
class VXIStream;
class VXScriptCommand;
class VXScriptFiles;
class VXScriptMessage;
class VXScriptValue;
struct VXPlayWait;

// Status values.
enum VXScriptStatus : int32_t { kStatusStep = 0, kStatusRun = 1, kStatusHalted = 333, kStatusRefused = 777 };

class VXScript {
 public:
  using Opener = VXIStream* (*)(const char* name);
  using Sink = std::function<void(const std::string& text)>;

  // Loads `name` (not running yet: the creator sets running and invokes the
  // started hook). Files come from `files` (default: the script search path),
  // then from the opener. A null name loads nothing (there is no file dialog).
  VXScript(const char* name, Opener opener = nullptr, VXScriptFiles* files = nullptr);
  explicit VXScript(VXIStream* stream);
  VXScript(const VXScript&) = delete;
  VXScript& operator=(const VXScript&) = delete;
  ~VXScript();

  // Loading. Results are 1 on success, 0 on failure (an alert has been shown).
  int32_t load(const char* name);
  void unload();
  void stop();  // not running; every message deleted
  int32_t loadFile(const char* name);
  int32_t loadStream(VXIStream* stream);
  // Source text or a compiled file (first byte 2, or 1 byte-swapped).
  int32_t loadBytes(const std::string& name, std::string bytes);
  // 1: a compiled script was loaded; 0: source text is ready for compile(); -1: failed.
  int32_t readSourceFile(const char* name, int32_t offset);
  int32_t readSourceStream(VXIStream* stream, int32_t offset);
  int32_t compile();
  int32_t readCompiledFile(const char* name, bool swapped);
  int32_t readCompiledStream(VXIStream* stream, bool swapped);
  // The bytes after the format byte; validated before anything is kept.
  int32_t readCompiledBytes(const uint8_t* data, size_t size, bool swapped);
  int32_t writeCompiled(const char* path) const;  // a native compiled file
  void writeCompiledBytes(std::vector<uint8_t>& out) const;

  // Running.
  void execute(VXScriptMessage* message);
  int32_t runPass();        // one idle pass of this interpreter; 1 when a change is pending
  int32_t scheduleTick();   // the tick work
  int32_t onEvent(VXScriptMessage* message);
  void onPlayFinished();
  void pushBlock(int32_t value);  // -1: the program counter
  int32_t popBlock();
  void enterHandler(int32_t record);
  void leaveHandler();
  static void idleTask();
  // When the shared idle task next has work, in milliseconds from now (its
  // due functor): the next tick, the end of a pause, or at once while an
  // interpreter has records to step.
  static int32_t idleDueMs();
  static void setRunToCompletion(bool on);
  static bool runToCompletion();
  // Records one continuous run or run-to-completion delivery may execute
  // before it hands the loop back (default about four million).
  static void setRunBudget(int32_t records);

  // Messages.
  static void dropMessages(RObject* object, const char* event);
  static const char* bindingNameOf(RObject* object);

  // Changes and the script stack.
  void requestChange(const char* name);
  void changeTo(const char* name);
  static void returnFromScript(VXScript* interpreter);
  static void saveScriptStack(std::string& out);        // one name a line
  static void loadScriptStack(const std::string& text);  // white-space separated names
  static const std::vector<std::string>& scriptStack();
  static void clearScriptStack();
  static VXScript* pendingChange();

  // Every interpreter.
  static VXScript* firstInterpreter();
  static int32_t interpreterCount();
  static void resetIdleCounts();
  static void suspendAll();
  static void resumeAll();
  static void holdAll();
  static void releaseAll();

  // Global commands (the registry of VXScriptCommand).
  static void registerCommand(const char* name, const VXFunctor* handler);
  static VXScriptCommand* findCommand(const char* name);
  static void setResultInt(int32_t v);
  static void setResultDouble(double v);
  static void setResultText(const char* text);
  static const char* firstCommand();
  static const char* nextCommand();
  static VXFunctor* currentCommandHandler();

  // Side output: `say` lines (default: appended to "debug.txt", each ended
  // by "\n") and alerts (default: the engine's alert box). Null restores.
  static void setSaySink(Sink sink);
  static void setAlertSink(Sink sink);
  static void say(const std::string& line);
  static void showAlert(const std::string& text);

  // Hooks (clones stored; null removes).
  void setOpener(Opener opener) { opener_ = opener; }
  void setEndedHook(const VXFunctor* f) { endedHook_.set(f); }
  void setYieldHook(const VXFunctor* f) { yieldHook_.set(f); }
  void setStartedHook(const VXFunctor* f) { startedHook_.set(f); }
  void setRestHook(const VXFunctor* f) { restHook_.set(f); }
  void invokeStartedHook() { startedHook_.invokeBound(); }

  // State.
  bool loaded() const { return loaded_; }
  bool running() const { return running_; }
  void setRunning(bool on) { running_ = on; }
  int32_t status() const { return status_; }
  bool waiting() const { return waiting_; }
  bool waitingForPlay() const { return waitingForPlay_; }
  bool eventsEnabled() const { return eventsEnabled_; }
  bool inHandler() const { return inHandler_; }
  int32_t programCounter() const { return pc_; }
  int32_t callDepth() const { return callDepth_; }
  int32_t forStackTop() const { return forTop_; }
  const std::string& scriptName() const { return name_; }
  const VXScriptProgram& program() const { return program_; }
  int32_t compileError() const { return compileError_; }
  int32_t compileErrorLine() const { return compileErrorLine_; }

 private:
  friend struct VXScriptStatements;
  struct ForEntry {
    int16_t counter, direction, limit, step, exit;
  };
  // The main state a handler runs over (with the loop top, the pause and a
  // pending procedure entry, so that a handler cannot disturb them).
  struct SavedState {
    int32_t pc, waiting, callDepth, condition, forTop;
    bool pauseArmed, enteredByCall;
    uint64_t pauseDeadline;
  };

  void construct(Opener opener, VXScriptFiles* files);
  void dispatch(const VXScriptRecord& record);  // runs one record by its type
  void resetState();
  bool readScriptBytes(const std::string& name, std::string& bytes);
  int32_t takeBytes(const std::string& name, std::string bytes, int32_t offset);
  int32_t adoptCompiled(const uint8_t* data, size_t size, bool swapped);
  void halt(const char* why);
  void rest(int32_t type);
  inline bool loopEnds() const;   // defined in VXScriptShared.h
  void step();                    // one record of a running script (execute without a message)
  // When step would next do something: now, at the end of a pause, or never
  // (kVXIdleNever: it waits for an event, or rests where nothing happens).
  uint64_t nextStepAt(uint64_t now) const;
  static bool restsOn(const VXScriptRecord& record);  // a record without a statement
  void runRecords(int32_t budget);  // records until the run loop ends, at most `budget`
  void requestChangeByEntry(int32_t entry, bool pushCurrent);
  void requestReturn();
  // Loads the target of a change and starts it. A target that cannot be read
  // at all (no such file, or one too long) leaves nothing to run: after its
  // alert the application quits with status 1, through its normal shutdown.
  static void serveChange(VXScript* interpreter, const std::string& name);

  // Operand access: operand k of the list at code word a.
  inline VXScriptValue* operand(uint16_t a, int32_t k) const;  // defined in VXScriptShared.h
  int32_t operandCount(uint16_t a) const;
  std::string operandText(uint16_t a, int32_t k) const;

  Opener opener_ = nullptr;
  VXScriptFiles* files_ = nullptr;
  bool restHookArmed_ = true;
  VXFunctorHolder endedHook_, yieldHook_, startedHook_, restHook_;
  VXScriptProgram program_;
  std::vector<int32_t> callStack_;
  std::string name_;
  std::vector<ForEntry> forStack_;
  std::string source_;                  // text read for compile()
  std::string sourceName_;
  int32_t sourceOffset_ = 0;
  int32_t forTop_ = -1;
  int32_t idleProc_ = 0, scheduledProc_ = 0, scheduleCount_ = 0, idleCount_ = 0;
  int32_t schedulePeriod_ = 0, idlePeriod_ = 0;
  bool waitingForPlay_ = false, loaded_ = false, eventsEnabled_ = true, inHandler_ = false, running_ = false;
  bool enteredByCall_ = false, rested_ = false;
  bool unreadable_ = false;  // the last load found no file to read, or one too long
  int32_t handlerNesting_ = 0;
  int32_t status_ = kStatusStep;
  int32_t pc_ = 0;
  int32_t waiting_ = 0;
  int32_t callDepth_ = 0;
  int32_t condition_ = 1;
  bool pauseArmed_ = false;
  uint64_t pauseDeadline_ = 0;
  SavedState saved_{};
  std::shared_ptr<VXPlayWait> playWait_;
  int32_t compileError_ = 0, compileErrorLine_ = 0;
};
