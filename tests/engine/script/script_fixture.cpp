// The interpreter tests' fixture and their script class.
#include "script_fixture.h"

#include <algorithm>

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "host/headless/headless.h"
#include "host/host.h"

// Runs interpreter tests against a headless host with a clock set by hand, scripts held in memory,
// and say lines and alerts gathered in vectors. SetUp builds the host, then the application, then
// the sinks; a test adds files, calls start or run, and moves the main loop on with passes.
// TearDown undoes this and checks that no RActor is left. The sinks, script stack and variable
// table are global, so they are reset between tests.
int RActor::live = 0;

static RClass gActorClass("RActor", []() -> RObject* { return new RActor; });

void RActor::registerBindings() {
  addProperty<RActor>("value", &RActor::setValue, &RActor::getValue);
  addMethod<RActor>("run", &RActor::run);
  addMethod<RActor>("play", &RActor::play);
  addMethod<RActor>("finish", &RActor::finish);
  addEvent("mouseDown");
  addEvent("finished");
}

int32_t RActor::setValue(VXWord w) {
  value = RMember::textArg(w);
  return 1;
}

int32_t RActor::getValue(VXWord w) {
  RMember::output(w) = value;
  return 1;
}

int32_t RActor::run() {
  // Keeps just the latest call's arguments, reading from the list's current position to its end.
  args.clear();
  while (!RArgList::atEnd()) args.push_back(RArgList::next());
  return 1;
}

std::string cr(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

void ScriptTest::SetUp() {
  host::init(host::BackendKind::Headless);
  host::headless::setNowMs(1000);
  app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  app->runPass();
  VXScript::setSaySink([this](const std::string& l) { lines.push_back(l); });
  VXScript::setAlertSink([this](const std::string& t) { alerts.push_back(t); });
  VXScript::setRunToCompletion(false);
  VXScript::clearScriptStack();
  RActor::live = 0;
}

void ScriptTest::TearDown() {
  delete script;
  script = nullptr;
  delete app;
  app = nullptr;
  // The sinks capture this fixture, so they must be unset before it is destroyed.
  VXScript::setSaySink(nullptr);
  VXScript::setAlertSink(nullptr);
  VXScript::setRunToCompletion(false);
  VXScript::clearScriptStack();
  // Variables may hold the last RActor objects, so the table has to be emptied before the live
  // count is checked.
  table().clear();
  host::shutdown();
  EXPECT_EQ(RActor::live, 0) << "objects left alive";
}

void ScriptTest::file(const std::string& name, const std::string& text) { files.add(name, cr(text)); }

VXScript* ScriptTest::start(const std::string& name) {
  // Replaces the earlier interpreter, which lets a test start several scripts in turn; the
  // variable table is not cleared here.
  delete script;
  script = new VXScript(name.c_str(), nullptr, &files);
  // A script that fails to load is still returned, but not set running, so callers can check
  // loaded().
  if (script->loaded()) {
    script->setRunning(true);
    script->invokeStartedHook();
  }
  return script;
}

VXScript* ScriptTest::run(const std::string& text, int32_t n) {
  file("Main.mps", text);
  start("Main.mps");
  passes(n);
  return script;
}

void ScriptTest::passes(int32_t n, uint64_t ms) {
  for (int32_t i = 0; i < n; ++i) {
    // With ms at 0 the clock stands still and the passes all happen at the same time.
    if (ms) host::headless::advanceMs(ms);
    app->runPass();
  }
}

void ScriptTest::sleepThenPass() { passes(1, std::max<uint32_t>(host::headless::lastIdleWaitMs(), 1)); }

RObject* ScriptTest::object(const char* variable) { return table().objectNamed(variable, false); }
