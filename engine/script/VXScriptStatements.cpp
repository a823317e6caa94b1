// What every record type does, dispatched through one table.
#include <algorithm>
#include <cstdlib>

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RObject.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/script/VXScriptMessage.h"
#include "engine/script/VXScriptShared.h"
#include "engine/script/VXSymbolTable.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"

namespace {

VXSymbolTable& table() { return VXSymbolTable::global(); }

// A condition is true unless its text begins with "0".
bool truth(const std::string& text) { return text.empty() || text[0] != '0'; }

// The pending functor a waiting `play ... }` leaves with the object. When the
// object runs it, or lets the last copy go unrun (it was deleted), the wait ends.
class VXPlayWaitFunctor final : public VXFunctor {
 public:
  explicit VXPlayWaitFunctor(std::shared_ptr<VXPlayWait> w) : w_(std::move(w)) { ++w_->live; }
  VXPlayWaitFunctor(const VXPlayWaitFunctor& o) : VXFunctor(), w_(o.w_) { ++w_->live; }
  ~VXPlayWaitFunctor() override {
    if (--w_->live == 0) w_->fire();
  }
  int32_t invoke(VXWord) override {
    w_->fire();
    return 0;
  }
  int32_t invokeBound() override { return invoke(0); }
  VXFunctor* clone() const override { return new VXPlayWaitFunctor(*this); }
  void setObject(void*) override {}
  void* getObject() const override { return nullptr; }

 private:
  std::shared_ptr<VXPlayWait> w_;
};

}  // namespace

struct VXScriptStatements {
  using R = const VXScriptRecord&;

  static bool isProcedure(const VXScript& s, int32_t n) {
    return n >= 0 && n < s.program_.recordCount() && s.program_.records[static_cast<size_t>(n)].type == kRecProcedure;
  }
  // "+N" naming a procedure record: N, else -1.
  static int32_t procedureOf(const VXScript& s, const std::string& text) {
    if (text.size() < 2 || text[0] != '+') return -1;
    long n = 0;
    size_t digits = 1;
    while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9')
      n = n * 10 + (text[digits++] - '0');
    if (digits < text.size()) {  // not the usual "+digits": read as strtol reads it
      char* end = nullptr;
      n = std::strtol(text.c_str() + 1, &end, 10);
      if (!end || *end != '\0') return -1;
    }
    return n >= 0 && n < 65536 && isProcedure(s, static_cast<int32_t>(n)) ? static_cast<int32_t>(n) : -1;
  }
  static void pushArguments(VXScript& s, uint16_t a, int32_t from, int32_t to) {
    RArgList::clear();
    for (int32_t k = from; k < to; ++k) RArgList::push(s.operandText(a, k));
  }

  // Follows texts that name variables to those variables' texts, stopping at
  // the first repeat. ("+N" names no variable: variable names never begin with "+".)
  static void followNames(std::string& text, int32_t& entry) {
    std::vector<int32_t> seen{entry};
    while (!text.empty() && text[0] != '+') {
      const int32_t e = table().findExact(text.c_str(), static_cast<int32_t>(text.size()));
      if (e < 0 || table().at(e)->kind() != kValuePlain || std::find(seen.begin(), seen.end(), e) != seen.end())
        break;
      seen.push_back(e);
      entry = e;
      text = table().at(e)->textOf();
    }
  }

  static void call(VXScript& s, R r) {
    VXScriptValue* x = s.operand(r.argument, 0);
    if (!x) return;
    std::string text = x->textOf();
    int32_t entry = s.program_.words[r.argument];
    if (text.empty() || text[0] != '+') followNames(text, entry);
    if (!text.empty() && text[0] == '+') {
      int32_t n = procedureOf(s, text);
      if (n < 0) return;  // "+N" is accepted only for a procedure record
      s.pushBlock(-1);
      if (!s.running_) return;
      s.pc_ = n;
      s.enteredByCall_ = true;
      if (s.inHandler_) ++s.handlerNesting_;
      return;
    }
    s.status_ = -entry;
    s.running_ = false;
    VXScriptShared& sh = vxScriptShared();
    vxPushCaller(s.name_);
    sh.pending = &s;
    sh.pendingName = text;
    sh.pendingEntry = entry;
  }

  // Skips a procedure body met in the normal flow, nested ones included.
  static void skipProcedure(VXScript& s) {
    const int32_t last = s.program_.recordCount();
    int32_t depth = 1, i = s.pc_;
    for (; i < last && depth > 0; ++i) {
      int32_t t = s.program_.records[static_cast<size_t>(i)].type;
      if (t == kRecProcedure) ++depth;
      else if (t == kRecEndProcedure) --depth;
    }
    s.pc_ = i;
  }

  static void procedure(VXScript& s, R r) {
    if (!s.enteredByCall_) return skipProcedure(s);
    s.enteredByCall_ = false;
    if (s.callDepth_ <= 0) return;
    const int32_t ret = s.callStack_[static_cast<size_t>(s.callDepth_ - 1)];
    if (ret < 1 || ret > s.program_.recordCount()) return;
    const VXScriptRecord& caller = s.program_.records[static_cast<size_t>(ret - 1)];
    if (caller.type != kRecCall) return;
    for (int32_t k = 1;; ++k) {
      VXScriptValue* arg = s.operand(caller.argument, k);
      VXScriptValue* param = s.operand(r.argument, k);
      if (!arg || !param) break;
      param->resolved()->setText(arg->textOf());
    }
  }

  static void loopStart(VXScript& s, R r) {
    VXScriptValue *v = s.operand(r.argument, 0), *from = s.operand(r.argument, 1);
    if (!v || !from) return;
    if (s.forTop_ + 1 >= static_cast<int32_t>(s.forStack_.size())) return s.halt("loops nested too deeply");
    VXScriptValue *to = s.operand(r.argument, 2), *step = s.operand(r.argument, 3);
    VXScript::ForEntry e{};
    e.counter = static_cast<int16_t>(from->asInt());
    e.limit = to ? static_cast<int16_t>(to->asInt()) : 0;
    e.step = to ? (step ? static_cast<int16_t>(step->asInt()) : 1) : -1;
    e.exit = static_cast<int16_t>(s.program_.records[static_cast<size_t>(s.pc_ + 1)].argument);
    e.direction = e.counter < e.limit ? 1 : -1;
    e.counter = static_cast<int16_t>(e.counter - e.step);
    s.forStack_[static_cast<size_t>(++s.forTop_)] = e;
  }

  static void loopTest(VXScript& s, R r) {
    VXScriptValue *v = s.operand(r.argument, 0), *from = s.operand(r.argument, 1);
    if (!v || !from) {
      s.condition_ = v ? truth(v->textOf()) : 1;
      return;
    }
    if (s.forTop_ < 0) {
      s.condition_ = 0;
      return;
    }
    VXScript::ForEntry& e = s.forStack_[static_cast<size_t>(s.forTop_)];
    e.counter = static_cast<int16_t>(e.counter + e.step);
    v->resolved()->setInt(e.counter);
    if (e.direction == 0) s.condition_ = 0;
    else if (e.counter == e.limit) {
      s.condition_ = 1;  // the limit runs once more; the next test ends the loop
      e.direction = 0;
    } else {
      s.condition_ = e.direction > 0 ? e.counter < e.limit : e.counter > e.limit;
    }
  }

  static void jump(VXScript& s, R r) {
    s.pc_ = r.argument;
    if (s.forTop_ >= 0 && static_cast<uint16_t>(s.forStack_[static_cast<size_t>(s.forTop_)].exit) == r.argument)
      --s.forTop_;
  }
  static void jumpIfFalse(VXScript& s, R r) {
    if (!s.condition_) jump(s, r);
  }
  static void condition(VXScript& s, R r) {
    VXScriptValue* v = s.operand(r.argument, 0);
    s.condition_ = v ? truth(v->textOf()) : 1;
  }
  static void nothing(VXScript&, R) {}

  static void say(VXScript& s, R r) {
    constexpr size_t kBuffer = 2048;
    std::string line;
    const int32_t n = s.operandCount(r.argument);
    for (int32_t k = 0; k < n; ++k) {
      std::string t = s.operandText(r.argument, k);
      if (line.size() + t.size() + 1 >= kBuffer) continue;  // would not fit: left out
      line += t;
      line += ' ';
    }
    if (!line.empty()) line.pop_back();
    VXScript::say(line);
  }

  static void endProcedure(VXScript& s, R) {
    if (s.inHandler_ && s.handlerNesting_ == 0) {
      s.leaveHandler();
      if (vxScriptShared().runToCompletion) s.status_ = kStatusRefused;
      return;
    }
    if (s.callDepth_ <= 0) return;
    s.pc_ = s.popBlock();
    if (s.inHandler_ && s.handlerNesting_ > 0) --s.handlerNesting_;
  }

  static void assign(VXScript& s, R r) {
    VXScriptValue* t0 = s.operand(r.argument, 0);
    if (!t0) return;
    VXScriptValue* t = t0->resolved();
    if (RObject* held = t->object()) VXScript::dropMessages(held, nullptr);
    VXScriptValue* src = s.operand(r.argument, 1);
    if (!src) return t->clearValue();
    if (src->kind() == kValuePlain && !src->hasValue() && RClass::find(src->name().c_str())) {
      pushArguments(s, r.argument, 2, s.operandCount(r.argument));
      RObject* object = RObject::create(src->name().c_str(), kArgEnd);
      if (!object) return t->setInt(0);
      if (t->flags() == kFlagAlias) {  // an alias cannot own what it is given
        delete object;
        return t->setInt(0);
      }
      t->setObject(object);
      if (t->flags() == kFlagReferrer) t->setFlags(kFlagOwner);
      return;
    }
    t->assign(*src);
  }

  static void dropPrefix(const std::string& prefix) {
    for (int32_t e = 3; e < table().count(); ++e) {
      VXScriptValue* v = table().at(e);
      const std::string& n = v->name();
      if (v->kind() != kValuePlain || !v->hasValue() || n.size() <= prefix.size() + 1 ||
          n.compare(0, prefix.size(), prefix) != 0 || n[prefix.size()] != '.' ||
          n.find('.', prefix.size() + 1) != std::string::npos)
        continue;
      if (RObject* o = v->object()) VXScript::dropMessages(o, nullptr);
      v->clearValue();
    }
  }

  static void drop(VXScript& s, R r) {
    const int32_t n = s.operandCount(r.argument);
    for (int32_t k = 0; k < n; ++k) {
      VXScriptValue* v = s.operand(r.argument, k);
      const std::string& word = v->name();
      if (word == "schedule") s.scheduledProc_ = 0;
      else if (word == "idle") s.idleProc_ = 0;
      else if (word == "stack") s.callDepth_ = s.saved_.callDepth = 0;
      else if (word == "wait") s.waiting_ = s.saved_.waiting = 0;
      else if (word == "[") {
        if (VXScriptValue* p = s.operand(r.argument, ++k)) {
          std::string text;
          dropPrefix(p->evaluate(text) > 0 ? text : p->name());
        }
      } else if (word == "trinkets") {
        VXScriptMessage::deleteAll();
        table().clearObjectVariables(true);
      } else if (word == "var") {
        std::string name = s.operandText(r.argument, ++k);
        if (VXScriptValue* target = table().at(table().findExact(name.c_str(), static_cast<int32_t>(name.size()))))
          target->clearValue();
      } else if (word == "script") {
        if (s.operandText(r.argument, ++k) == "stack") VXScript::clearScriptStack();
      } else {
        VXScriptValue* e = v->resolved();
        if (RObject* o = e->object()) {
          VXScript::dropMessages(o, nullptr);
          table().dropObject(o, true);
        } else {
          e->clearValue();
        }
      }
    }
  }

  static void command(VXScript& s, R r) {
    VXScriptCommand* c = VXScriptCommand::findCommand(s.operandText(r.argument, 0).c_str());
    if (!c) return;
    pushArguments(s, r.argument, 1, s.operandCount(r.argument));
    RArgList::rewind();
    c->run();
  }

  static void wait(VXScript& s, R) {
    s.waiting_ = 1;
    if (s.restHook_ && s.restHookArmed_) {
      s.restHookArmed_ = false;
      s.restHook_.invokeBound();
    }
  }

  static void timed(VXScript& s, R r, int32_t& proc, int32_t& period, int32_t& count) {
    VXScriptValue *secs = s.operand(r.argument, 0), *p = s.operand(r.argument, 1);
    double seconds = secs ? secs->asDouble() : 0.0;
    if (seconds == 0.0 || !p) return;
    const int32_t n = p->asInt();
    if (!isProcedure(s, n)) return;
    proc = n + 1;
    const double ticks = seconds * 9.0;
    period = ticks >= 2e9 ? 2000000000 : ticks <= -2e9 ? -2000000000 : static_cast<int32_t>(ticks);
    count = 0;
  }
  static void idle(VXScript& s, R r) { timed(s, r, s.idleProc_, s.idlePeriod_, s.idleCount_); }
  static void schedule(VXScript& s, R r) { timed(s, r, s.scheduledProc_, s.schedulePeriod_, s.scheduleCount_); }

  static void exitScript(VXScript& s, R) {
    s.running_ = false;
    s.requestReturn();
  }
  static void suspend(VXScript& s, R) { s.eventsEnabled_ = false; }
  static void resume(VXScript& s, R) { s.eventsEnabled_ = true; }

  static void pause(VXScript& s, R r) {
    VXScriptValue* v = s.operand(r.argument, 0);
    const double seconds = v ? v->asDouble() : 0.0;
    if (seconds == 0.0) return;
    const double ms = seconds * 900.0;
    const int64_t wait = ms >= 9e15 ? static_cast<int64_t>(9e15) : ms <= -9e15 ? -static_cast<int64_t>(9e15)
                                                                               : static_cast<int64_t>(ms);
    const int64_t now = static_cast<int64_t>(host::nowMs());
    s.pauseDeadline_ = now + wait < 0 ? 0 : static_cast<uint64_t>(now + wait);
    s.pauseArmed_ = true;
    s.waiting_ = 1;
  }

  static void set(VXScript& s, R r);
  static void get(VXScript& s, R r);
  static void play(VXScript& s, R r);

  static void yield(VXScript& s, R r) {
    s.status_ = s.operandText(r.argument, 0).size() == 2 ? kStatusStep : kStatusRun;
    s.yieldHook_.invokeBound();
  }

  static void relay(VXScript& s, R r) {
    const int16_t w = s.program_.words[r.argument];
    s.running_ = false;
    if (w < 0) {
      s.status_ = kStatusRun;
      return s.requestReturn();
    }
    s.status_ = -w;
    s.requestChangeByEntry(w, false);
  }
  static void quit(VXScript& s, R r) {
    if (gApp) gApp->quit();
    relay(s, r);
  }
  static void restHere(VXScript& s, R r) { s.rest(r.type); }
};

void VXScriptStatements::set(VXScript& s, R r) {
  const int32_t n = s.operandCount(r.argument);
  if (n < 2) return;
  VXScriptValue* target = s.operand(r.argument, 0);
  RObject* object = nullptr;
  const std::string targetText = target->objectOfResolved(&object);
  if (!object && !RClass::find(targetText.c_str())) return;
  const std::string member = s.operandText(r.argument, 1);
  if (n == 2) {  // no value: unbind
    if (object) {
      VXScript::dropMessages(object, member.c_str());
      object->bindEvent(member.c_str(), nullptr, nullptr);
    } else {
      VXScriptMessage::deleteClassHooks(targetText);
      RClass::setCreationHook(targetText.c_str(), nullptr);
    }
    return;
  }
  pushArguments(s, r.argument, 2, n - 1);
  const std::string value = s.operandText(r.argument, n - 1);
  if (value.empty() || value[0] != '+') {
    if (object) object->setProperty(member.c_str(), value.c_str());
    return;
  }
  const int32_t proc = procedureOf(s, value);
  if (proc < 0) return;
  if (object) {
    VXScript::dropMessages(object, member.c_str());
    auto* m = new VXScriptMessage(VXScriptMessage::Kind::Event, target->resolved()->name(), proc + 1, object, member);
    VXScriptBinding handler(VXScriptBinding::Role::Handler, &s, m, object);
    VXScriptBinding cloneHook(VXScriptBinding::Role::CloneHook, &s, m, object);
    if (!object->bindEvent(member.c_str(), &handler, &cloneHook)) delete m;
    return;
  }
  // A class: the procedure runs for every object of the class made by cloning.
  VXScriptMessage::deleteClassHooks(targetText);
  auto* m = new VXScriptMessage(VXScriptMessage::Kind::ClassHook, targetText, proc + 1, nullptr, member);
  VXScriptBinding handler(VXScriptBinding::Role::Handler, &s, m, nullptr);
  if (!RClass::setCreationHook(targetText.c_str(), &handler)) delete m;
}

void VXScriptStatements::get(VXScript& s, R r) {
  const int32_t n = s.operandCount(r.argument);
  if (n < 3) return;
  VXScriptValue* source = s.operand(r.argument, 0);
  RObject* object = nullptr;
  source->objectOfResolved(&object);
  const std::string member = s.operandText(r.argument, 1);
  pushArguments(s, r.argument, 2, n - 1);
  VXScriptValue* target = s.operand(r.argument, n - 1)->resolved();
  if (member == "name") {
    if (s.program_.words[r.argument] != kEntryReceiver) return target->setText(source->name());
    if (const char* bound = VXScript::bindingNameOf(object)) target->setText(std::string(bound));
    return;
  }
  if (!object) return;
  if (std::optional<std::string> v = object->getProperty(member.c_str())) target->setText(*v);
}

void VXScriptStatements::play(VXScript& s, R r) {
  const int32_t n = s.operandCount(r.argument);
  RObject* object = nullptr;
  if (n < 1) return;
  s.operand(r.argument, 0)->objectOfResolved(&object);
  if (!object) return;
  RArgList::clear();
  std::string method = n >= 2 ? s.operandText(r.argument, 1) : std::string();
  bool wait = false;
  if (n == 2 && !method.empty() && method[0] == '}') {
    wait = true;
    method.clear();
  }
  for (int32_t k = 2; k < n && !wait; ++k) {
    std::string t = s.operandText(r.argument, k);
    if (!t.empty() && t[0] == '}') wait = true;
    else RArgList::push(t);
  }
  if (method.empty()) method = "default";
  if (wait) {
    if (s.playWait_) s.playWait_->script = nullptr;  // an older wait no longer counts
    s.playWait_ = std::make_shared<VXPlayWait>();
    s.playWait_->script = &s;
    s.waitingForPlay_ = true;
    VXPlayWaitFunctor done(s.playWait_);
    object->setPending(&done);
  }
  if (object->callMethod(method.c_str(), kArgEnd)) return;
  if (wait && s.waitingForPlay_) {  // no such method: no wait
    s.onPlayFinished();
    object->setPending(nullptr);
  }
}

namespace {

using Statement = void (*)(VXScript&, const VXScriptRecord&);

struct StatementTable {
  Statement rows[kRecTypeCount];
  constexpr StatementTable() : rows{} {
    using S = VXScriptStatements;
    rows[kRecCall] = S::call;
    rows[kRecProcedure] = S::procedure;
    rows[kRecLoopStart] = S::loopStart;
    rows[kRecLoopTest] = S::loopTest;
    rows[kRecJumpIfFalse] = S::jumpIfFalse;
    rows[kRecJump] = S::jump;
    rows[kRecCondition] = S::condition;
    rows[kRecNop] = S::nothing;
    rows[kRecDebug] = S::nothing;
    rows[kRecSay] = S::say;
    rows[kRecEndProcedure] = S::endProcedure;
    rows[kRecAssign] = S::assign;
    rows[kRecDrop] = S::drop;
    rows[kRecCommand] = S::command;
    rows[kRecWait] = S::wait;
    rows[kRecIdle] = S::idle;
    rows[kRecSchedule] = S::schedule;
    rows[kRecExit] = S::exitScript;
    rows[kRecSuspend] = S::suspend;
    rows[kRecResume] = S::resume;
    rows[kRecPause] = S::pause;
    rows[kRecSet] = S::set;
    rows[kRecGet] = S::get;
    rows[kRecYield] = S::yield;
    rows[kRecPlay] = S::play;
    rows[kRecRelay] = S::relay;
    rows[kRecQuit] = S::quit;
  }
};

constexpr StatementTable kStatements;


Statement statementFor(const VXScriptRecord& record) {
  return record.type >= 0 && record.type < kRecTypeCount ? kStatements.rows[record.type] : nullptr;
}

}  // namespace

bool VXScript::restsOn(const VXScriptRecord& record) { return statementFor(record) == nullptr; }

// Record 0 and every type without a row: the script rests there.
void VXScript::dispatch(const VXScriptRecord& record) {
  if (Statement f = statementFor(record)) f(*this, record);
  else VXScriptStatements::restHere(*this, record);
}
