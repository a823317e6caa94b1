// Running scripts: the record step, handlers, the shared idle task with its
// 100 ms tick, event delivery, script changes and the interpreter list.
#include <algorithm>
#include <cstdio>

#include "engine/object/RObject.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptMessage.h"
#include "engine/script/VXScriptShared.h"
#include "engine/script/VXSymbolTable.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"

namespace {

VXSymbolTable& table() { return VXSymbolTable::global(); }

constexpr uint64_t kTickMs = 100;

}  // namespace

int32_t VXScript::operandCount(uint16_t a) const {
  const std::vector<int16_t>& w = program_.words;
  int32_t n = 0;
  while (static_cast<size_t>(a) + static_cast<size_t>(n) < w.size() && w[a + static_cast<size_t>(n)] >= 0) ++n;
  return n;
}

std::string VXScript::operandText(uint16_t a, int32_t k) const {
  VXScriptValue* v = operand(a, k);
  return v ? v->textOf() : std::string();
}

void VXScript::pushBlock(int32_t value) {
  if (callDepth_ >= kMaxScriptBlocks) return halt("procedure calls nested too deeply");
  if (callStack_.size() < static_cast<size_t>(kMaxScriptBlocks)) callStack_.assign(kMaxScriptBlocks, 0);
  callStack_[static_cast<size_t>(callDepth_++)] = value == -1 ? pc_ : value;
}

int32_t VXScript::popBlock() { return callDepth_ > 0 ? callStack_[static_cast<size_t>(--callDepth_)] : pc_; }

// The script cannot go on: it stops running and says why in the debug log.
void VXScript::halt(const char* why) {
  running_ = false;
  status_ = kStatusHalted;
  say(std::string("script halted: ") + why);
}

void VXScript::enterHandler(int32_t record) {
  saved_ = {pc_, waiting_, callDepth_, condition_, forTop_, pauseArmed_, enteredByCall_, pauseDeadline_};
  inHandler_ = true;
  waiting_ = 0;
  pauseArmed_ = false;
  enteredByCall_ = false;
  pc_ = record;
}

void VXScript::leaveHandler() {
  pc_ = saved_.pc;
  waiting_ = saved_.waiting;
  callDepth_ = saved_.callDepth;
  condition_ = saved_.condition;
  forTop_ = saved_.forTop;
  pauseArmed_ = saved_.pauseArmed;
  enteredByCall_ = saved_.enteredByCall;
  pauseDeadline_ = saved_.pauseDeadline;
  inHandler_ = false;
}

void VXScript::rest(int32_t type) {
  VXScriptShared& s = vxScriptShared();
  if (restHook_ && restHookArmed_) {
    restHookArmed_ = false;
    s.lastRestType = type;
    restHook_.invokeBound();
  }
  if (s.runToCompletion) status_ = kStatusHalted;
  --pc_;
  rested_ = true;
}

void VXScript::step() {
  if (pauseArmed_ && host::nowMs() > pauseDeadline_) {
    pauseArmed_ = false;
    waiting_ = 0;
  }
  if (waiting_) return;
  const int32_t last = program_.recordCount();
  if (pc_ < 0 || pc_ > last) pc_ = last;
  const VXScriptRecord record = program_.records[static_cast<size_t>(pc_++)];
  if (restHook_ && !restHookArmed_ && record.type != vxScriptShared().lastRestType) restHookArmed_ = true;
  dispatch(record);
}

void VXScript::execute(VXScriptMessage* message) {
  if (!running_ || waitingForPlay_ || program_.records.empty()) {
    status_ = kStatusHalted;
    return;
  }
  rested_ = false;
  if (message) {
    if (!eventsEnabled_) {
      status_ = kStatusRefused;
      return;
    }
    VXScriptValue* receiver = table().at(kEntryReceiver);
    if (receiver) {
      receiver->setLink(0);
      if (message->kind() == VXScriptMessage::Kind::Schedule) receiver->setText("schedule");
      else if (message->kind() == VXScriptMessage::Kind::Idle) receiver->setText("idle");
      else if (RObject* o = message->object() ? message->object() : RObject::beingBorn()) receiver->setObject(o);
    }
    handlerNesting_ = 0;
    if (inHandler_) leaveHandler();  // a newer entry abandons the handler still running
    enterHandler(message->procedure());
  }
  step();
}

// The loop of execute(nullptr) and loopEnds, with execute's checks in line.
void VXScript::runRecords(int32_t budget) {
  while (!loopEnds() && --budget > 0) {
    if (waitingForPlay_ || program_.records.empty()) {
      status_ = kStatusHalted;  // as execute: the next test ends the loop
      continue;
    }
    rested_ = false;
    step();
  }
}

int32_t VXScript::runPass() {
  VXScriptShared& s = vxScriptShared();
  if (s.tick && scheduleTick()) return 0;
  if (!s.pending) {
    execute(nullptr);
    runRecords(s.runBudget);
  }
  if (!s.pending) return 0;
  if (s.pending == this && status_ < -1) s.pendingEntry = -status_;
  return 1;
}

int32_t VXScript::scheduleTick() {
  ++scheduleCount_;
  ++idleCount_;
  if (scheduledProc_ && scheduleCount_ > schedulePeriod_) {
    VXScriptMessage m(VXScriptMessage::Kind::Schedule, "schedule", scheduledProc_, nullptr, std::string());
    scheduledProc_ = scheduleCount_ = idleCount_ = 0;
    execute(&m);
    if (status_ != kStatusRefused) return status_ >= 0 ? 1 : 0;
  }
  if (idleProc_ && idleCount_ > idlePeriod_) {
    VXScriptMessage m(VXScriptMessage::Kind::Idle, "idle", idleProc_, nullptr, std::string());
    idleCount_ = 0;
    execute(&m);
    return status_ == kStatusRefused ? 0 : (status_ >= 0 ? 1 : 0);
  }
  return 0;
}

int32_t VXScript::onEvent(VXScriptMessage* message) {
  VXScriptShared& s = vxScriptShared();
  if (s.pending) return 1;
  // A handler that makes its own event fire again (a creation hook that
  // clones an object of its class) would recurse without end: deliveries
  // nested this deep are dropped.
  if (s.deliveryDepth >= kMaxNestedDeliveries) return 0;
  ++s.deliveryDepth;
  const int32_t saved = status_;
  if (s.runToCompletion) status_ = kStatusRun;
  execute(message);
  runRecords(s.runBudget);
  if (s.pending == this && status_ < -1) s.pendingEntry = -status_;
  if (s.runToCompletion) status_ = saved;
  --s.deliveryDepth;
  return s.runToCompletion ? 1 : 0;
}

void VXScript::onPlayFinished() {
  waitingForPlay_ = false;
  if (playWait_) playWait_->script = nullptr;
  playWait_.reset();
}

void VXScript::setRunBudget(int32_t records) { vxScriptShared().runBudget = records > 0 ? records : 1; }

void VXScript::setRunToCompletion(bool on) { vxScriptShared().runToCompletion = on; }
bool VXScript::runToCompletion() { return vxScriptShared().runToCompletion; }

void VXScript::idleTask() {
  VXScriptShared& s = vxScriptShared();
  if (s.interpreters.empty()) return;
  const uint64_t now = host::nowMs();
  if (!s.ticked) {
    s.ticked = true;  // the first pass is never a tick
    s.lastTick = now;
  } else if (now > s.lastTick + kTickMs) {
    s.tick = true;
    s.lastTick = now;
  }
  const std::vector<VXScript*> list = s.interpreters;
  for (VXScript* x : list)
    if (std::find(s.interpreters.begin(), s.interpreters.end(), x) != s.interpreters.end() && x->runPass()) break;
  s.tick = false;
  VXScript* x = s.pending;
  if (!x) return;
  std::optional<std::string> name = std::move(s.pendingName);
  s.pending = nullptr;
  s.pendingName.reset();
  s.pendingEntry = 0;
  VXScriptMessage::deleteAll();
  if (!name) return returnFromScript(x);
  serveChange(x, *name);
}

void VXScript::serveChange(VXScript* x, const std::string& name) {
  if (x->load(name.c_str())) {
    x->running_ = true;
    x->startedHook_.invokeBound();
    return;
  }
  if (x->unreadable_ && gApp) gApp->quit(1);
}

uint64_t VXScript::nextStepAt(uint64_t now) const {
  if (!running_ || waitingForPlay_ || program_.records.empty()) return kVXIdleNever;
  if (waiting_) return pauseArmed_ ? std::max(now, pauseDeadline_ + 1) : kVXIdleNever;
  // A rest repeats itself each pass; only its hook (when it would fire) is work.
  const int32_t last = program_.recordCount();
  const int32_t at = pc_ < 0 || pc_ > last ? last : pc_;
  const VXScriptRecord& record = program_.records[static_cast<size_t>(at)];
  if (!restsOn(record)) return now;
  const bool hookFires = restHook_ && (restHookArmed_ || record.type != vxScriptShared().lastRestType);
  return hookFires ? now : kVXIdleNever;
}

int32_t VXScript::idleDueMs() {
  VXScriptShared& s = vxScriptShared();
  if (s.interpreters.empty()) return kVXIdleNotTimed;
  if (s.pending || !s.ticked) return 0;  // a change to make; the first pass starts the tick
  const uint64_t now = host::nowMs();
  uint64_t due = s.lastTick + kTickMs + 1;  // a tick comes on the first pass more than kTickMs later
  for (const VXScript* x : s.interpreters) due = std::min(due, x->nextStepAt(now));
  return vxIdleDueIn(due, now);
}

void VXScript::dropMessages(RObject* object, const char* event) { VXScriptMessage::deleteFor(object, event); }

const char* VXScript::bindingNameOf(RObject* object) {
  VXScriptMessage* m = object ? VXScriptMessage::firstFor(object) : nullptr;
  if (!m) return nullptr;
  if (!m->name().empty()) return m->name().c_str();
  int32_t number = 0;
  return table().findObjectVariable(object, &number);
}

void VXScript::requestChange(const char* name) {
  if (!name || name_ == name) return;
  VXScriptShared& s = vxScriptShared();
  s.pending = this;
  s.pendingName = std::string(name);
  s.pendingEntry = 0;
}

void VXScript::changeTo(const char* name) {
  if (!name) return;
  if (name_ != name) vxPushCaller(name_);
  requestChange(name);
}

// A change without a target: back to the previous script, or nothing.
void VXScript::requestReturn() {
  VXScriptShared& s = vxScriptShared();
  s.pending = this;
  s.pendingName.reset();
  s.pendingEntry = 0;
}

void VXScript::requestChangeByEntry(int32_t entry, bool pushCurrent) {
  VXScriptShared& s = vxScriptShared();
  VXScriptValue* v = table().at(entry);
  if (entry < 2 || !v) return requestReturn();
  if (pushCurrent) vxPushCaller(name_);
  s.pending = this;
  s.pendingName = v->textOf();  // an owned copy: the table is cleared before the load
  s.pendingEntry = entry;
}

void VXScript::returnFromScript(VXScript* x) {
  VXScriptShared& s = vxScriptShared();
  if (!x) return;
  if (s.scriptStack.empty()) return x->unload();
  std::string name = std::move(s.scriptStack.back());
  s.scriptStack.pop_back();
  serveChange(x, name);
}

void VXScript::saveScriptStack(std::string& out) {
  out.clear();
  for (const std::string& n : vxScriptShared().scriptStack) out += n + "\n";
}

void VXScript::loadScriptStack(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 0x20) ++i;
    size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) > 0x20) ++i;
    if (i > start) vxPushCaller(text.substr(start, i - start));
  }
}

const std::vector<std::string>& VXScript::scriptStack() { return vxScriptShared().scriptStack; }
void VXScript::clearScriptStack() { vxScriptShared().scriptStack.clear(); }
VXScript* VXScript::pendingChange() { return vxScriptShared().pending; }

VXScript* VXScript::firstInterpreter() {
  auto& l = vxScriptShared().interpreters;
  return l.empty() ? nullptr : l.front();
}
int32_t VXScript::interpreterCount() { return static_cast<int32_t>(vxScriptShared().interpreters.size()); }
void VXScript::resetIdleCounts() {
  for (VXScript* x : vxScriptShared().interpreters) x->idleCount_ = 0;
}
void VXScript::suspendAll() {
  for (VXScript* x : vxScriptShared().interpreters) x->waitingForPlay_ = true;
}
void VXScript::resumeAll() {
  for (VXScript* x : vxScriptShared().interpreters) x->waitingForPlay_ = false;
}
void VXScript::holdAll() {
  for (VXScript* x : vxScriptShared().interpreters) x->waiting_ = 1;
}
void VXScript::releaseAll() {
  for (VXScript* x : vxScriptShared().interpreters) x->waiting_ = 0;
}
