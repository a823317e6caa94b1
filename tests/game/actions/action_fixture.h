// Fixture of the action tests: the headless stage of the stock class tests
// (showing its canvas from (16, 16)) with scripts in run-to-completion mode,
// the leaf classes registered, the generator seeded, and RProbe extended to
// write each property set and method call, with its arguments, to the same
// lines as `say` ("debug.txt").
#pragma once

#include <string>
#include <vector>

#include "engine/script/VXRandom.h"
#include "engine/stock/probe_object.h"
#include "engine/stock/stock_stage_fixture.h"
#include "game/actions/ActionRegistry.h"
#include "game/actions/Retire.h"

// RProbe with a property "x" and a method "mark" that write
// "x=TEXT [ARG ...]" and "mark [ARG ...]" to the lines, a method "drop"
// that deletes the object of the variable its argument names, and a method
// "call NAME METHOD" that writes "call NAME METHOD" and calls that method
// of the object of that variable.
class ActionProbe : public RProbe {
 public:
  static std::vector<std::string>* lines;
  ActionProbe() = default;
  ActionProbe(const ActionProbe& o) : RProbe(o) {}
  RObject* clone() const override;
  void registerBindings() override;
  int32_t setX(VXWord w);
  int32_t mark();
  int32_t drop();
  int32_t call();
  std::string x;
};

class VXIStream;
class ActionGroup;

// One call of a group's "add": the texts it passes (the class name first),
// whether it makes a child (0 or 1) and that child's interruptible flag.
struct AddRow {
  std::vector<std::string> args;
  int32_t made;
  int32_t interruptible;
};
// Calls g's "add" with each row's texts and checks what it made.
void expectAdds(ActionGroup* g, const std::vector<AddRow>& rows);

// Counts the calls of a functor bound to bump (a completion, say).
struct CallCount {
  int32_t n = 0;
  int32_t bump() { return ++n, 0; }
};

// A procedure "onNAME" that says "NAME finished".
inline std::string reporter(const std::string& name) {
  return "procedure on" + name + "\n[\nsay \"" + name + " finished\"\n]\n";
}

// Sound resources for the sound actions: "WAVE" 12 is 600 ms and 13 is
// 200 ms of 8-bit 11025 Hz samples; other ids have none. Each request is
// logged as {id, buffer size}.
VXIStream* testSoundResolver(int32_t id, int32_t bufferSize);
extern std::vector<std::pair<int32_t, int32_t>> gSoundRequests;
// Every "ASEQ" id is three cels of 10 x 8 in the colours 50, 51 and 52
// (inside a transparent border), then the end of the sequence.
VXIStream* testAnimationLoader(int32_t id);

class ActionTest : public StockStageTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The interpreter and every variable gone, the lines forgotten.
  void fresh();
  // Passes of `step` ms until `ms` more have gone by.
  void advance(int64_t ms, int64_t step = 20);
  std::string get(const char* variable, const char* property);
  uint64_t now() const;
  // The lines since the last call.
  std::vector<std::string> taken();

  uint64_t t0 = 0;  // the clock when the fixture started
};
