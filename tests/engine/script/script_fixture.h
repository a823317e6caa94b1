// Fixture of the interpreter tests: the headless backend with an application
// (so the shared idle task exists), scripts served from memory with CR line
// ends, `say` lines and alerts captured in memory, and RActor, a script class
// with a property, methods and events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RObject.h"
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptFiles.h"
#include "engine/script/VXSymbolTable.h"
#include "platform/core/VXApp.h"

// RActor: property "value"; methods "run" (keeps its arguments), "play"
// (starts something that ends only when the test says so) and "finish" (ends
// it now); events "mouseDown" and "finished"; counts live objects.
class RActor : public RObject {
 public:
  static int live;
  RActor() { ++live; }
  RActor(const RActor& o) : RObject(o), value(o.value) { ++live; }
  ~RActor() override { --live; }
  RObject* clone() const override {
    auto* c = new RActor(*this);
    copyMembersTo(c);
    return c;
  }
  void registerBindings() override;

  int32_t setValue(VXWord w);
  int32_t getValue(VXWord w);
  int32_t run();
  int32_t play() { return 1; }
  int32_t finish() {
    runPending();
    return 1;
  }

  std::string value;
  std::vector<std::string> args;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A script file: "\n" in the text becomes CR.
  void file(const std::string& name, const std::string& text);
  // Creates the interpreter for `name`, running, as the game does.
  VXScript* start(const std::string& name);
  // Compiles and starts a one-file script.
  VXScript* run(const std::string& text, int32_t passes = 50);
  // Main-loop passes, the clock advanced by `ms` before each.
  void passes(int32_t n, uint64_t ms = 0);
  // One pass after sleeping as the SDL backend's loop does: as long as the
  // last pass asked (at least the short rest of a millisecond).
  void sleepThenPass();
  RObject* object(const char* variable);

  static VXSymbolTable& table() { return VXSymbolTable::global(); }

  VXApp* app = nullptr;
  VXScript* script = nullptr;
  VXScriptMemoryFiles files;
  std::vector<std::string> lines;
  std::vector<std::string> alerts;
};

// CR line ends from "\n".
std::string cr(std::string text);
