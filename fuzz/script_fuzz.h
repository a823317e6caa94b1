// Shared by the script fuzz targets: a quiet interpreter (say lines and
// alerts go nowhere) in the headless game world (tools/fixtures/GameWorld.h:
// the shell and stage, resources under the demo's ids, the stock classes and
// the global commands), a small script class to talk to, and a bounded run of
// the shared idle task on a clock that moves only when told, with ticks,
// events and finished plays.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/object/RObject.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptFiles.h"
#include "engine/script/VXSymbolTable.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "tools/fixtures/GameWorld.h"

class RFuzz final : public RObject {
 public:
  RObject* clone() const override {
    auto* c = new RFuzz(*this);
    copyMembersTo(c);
    return c;
  }
  void registerBindings() override {
    addProperty<RFuzz>("value", &RFuzz::set, &RFuzz::get);
    addMethod<RFuzz>("play", &RFuzz::play);
    addMethod<RFuzz>("finish", &RFuzz::finish);
    addEvent("mouseDown");
  }
  int32_t set(VXWord w) { return static_cast<int32_t>((value_ = RMember::textArg(w)).size()); }
  int32_t get(VXWord w) { return (RMember::output(w) = value_, 1); }
  int32_t play() { return 1; }
  int32_t finish() { return (runPending(), 1); }

 private:
  std::string value_;
};

inline RClass gFuzzClass("RFuzz", []() -> RObject* { return new RFuzz; });

inline void fuzzScriptSetUp() {
  static const bool ready = [] {
    if (qvtools::gameWorldSetUp().empty()) std::abort();
    VXScript::setSaySink([](const std::string&) {});
    VXScript::setAlertSink([](const std::string&) {});
    VXScript::setRunBudget(200);
    return true;
  }();
  (void)ready;
}

// Loads "Main.mps" from the files and runs it for a while: whole main-loop
// passes of the shell (input, the script's idle task, the stage's drawing),
// 37 ms apart, with clicks on the stage and events sent to every object.
inline void fuzzScriptRun(VXScriptFiles& files, bool runToCompletion) {
  qvtools::InGameWorld here;
  VXScript::setRunToCompletion(runToCompletion);
  auto* script = new VXScript("Main.mps", nullptr, &files);
  if (script->loaded()) {
    script->setRunning(true);
    for (int pass = 0; pass < 120; ++pass) {
      host::headless::advanceMs(37);
      if (pass % 30 == 10) host::headless::mouseDown(100 + pass * 3, 60 + pass * 2);
      if (pass % 30 == 12) host::headless::mouseUp(100 + pass * 3, 60 + pass * 2);
      if (gApp) gApp->runPass();
      else VXScript::idleTask();
      if (pass % 40 != 39) continue;
      VXSymbolTable& t = VXSymbolTable::global();
      for (int32_t e = 0; e < t.count(); ++e) {
        RObject* o = t.at(e) ? t.at(e)->object() : nullptr;
        if (!o) continue;
        o->sendEvent("mouseDown");
        if (t.at(e) && t.at(e)->object() == o) o->callMethod("finish", kArgEnd);
      }
    }
  }
  delete script;
  VXScript::clearScriptStack();
  VXSymbolTable::global().clear();
  host::headless::forgetBoxes();
}
