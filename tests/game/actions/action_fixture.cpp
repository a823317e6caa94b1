// The action tests' fixture and probe.
#include "action_fixture.h"

#include <gtest/gtest.h>

#include "game/actions/ActionGroup.h"

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/stage/VXAnimation.h"
#include "engine/script/VXSymbolTable.h"
#include "host/clock.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/WaveBuilder.h"

// Gives action tests a probe object that scripts can create and command, plus sound and animation
// loaders that make their data in memory. The probe logs x, mark and call as text to the list that
// its static pointer names, so a test can compare the order of events. SetUp points it at the
// fixture's list and TearDown nulls it again; while it is null the probe logs nothing.
int RProbe::live = 0;
std::vector<std::string>* ActionProbe::lines = nullptr;

RObject* makeProbe() {
  auto* p = new ActionProbe;
  p->size = RArgList::nextInt();
  return p;
}

static RClass gProbeClass("RProbe", makeProbe);

RObject* ActionProbe::clone() const {
  auto* c = new ActionProbe(*this);
  copyMembersTo(c);
  return c;
}

void ActionProbe::registerBindings() {
  RProbe::registerBindings();
  addProperty<ActionProbe>("x", &ActionProbe::setX, nullptr);
  addMethod<ActionProbe>("mark", &ActionProbe::mark);
  addMethod<ActionProbe>("drop", &ActionProbe::drop);
  addMethod<ActionProbe>("call", &ActionProbe::call);
}

namespace {
// Consumes the rest of the argument list, so nothing after it can read arguments: mark with a and
// b left gives "mark a b".
std::string withArguments(std::string line) {
  while (!RArgList::atEnd()) line += " " + RArgList::next();
  return line;
}
}  // namespace

int32_t ActionProbe::setX(VXWord w) {
  x = RMember::textArg(w);
  if (lines) lines->push_back(withArguments("x=" + x));
  return 1;
}

int32_t ActionProbe::mark() {
  if (lines) lines->push_back(withArguments("mark"));
  return 1;
}

std::vector<std::pair<int32_t, int32_t>> gSoundRequests;

VXIStream* testSoundResolver(int32_t id, int32_t bufferSize) {
  // Recorded before the id is checked, so requests that yield null are seen too. At 11025 samples
  // a second, 6615 samples last 600 ms and 2205 last 200 ms.
  gSoundRequests.emplace_back(id, bufferSize);
  const size_t samples = id == 12 ? 6615 : id == 13 ? 2205 : 0;
  if (!samples) return nullptr;
  return new MemoryStream(qvtools::buildRiff({qvtools::fmtChunk(11025), qvtools::dataChunk(qvtools::squareSamples(samples, 50))}),
                          bufferSize == 0 ? 0 : -1);
}

VXIStream* testAnimationLoader(int32_t) { return new MemoryStream(qvtools::buildAseq(qvtools::simpleAnimation(3, 10, 8, 50))); }

int32_t ActionProbe::drop() {
  VXSymbolTable& table = VXSymbolTable::global();
  table.dropObject(table.objectNamed(RArgList::next().c_str(), false), true);
  return 1;
}

int32_t ActionProbe::call() {
  // Declarators in one declaration are evaluated left to right, so the name is read before the
  // method. The line is logged ahead of the call, which puts anything the called method logs after
  // it.
  const std::string name = RArgList::next(), method = RArgList::next();
  if (lines) lines->push_back("call " + name + " " + method);
  if (RObject* o = VXSymbolTable::global().objectNamed(name.c_str(), false)) o->callMethod(method.c_str());
  return 1;
}

void ActionTest::SetUp() {
  StockStageTest::SetUp();
  host::headless::audioReset();
  stage->scrollTo(16, 16);
  // Animations step on the stage's beat and stand where scripts put them.
  useAnimationBeat();
  VXAnimation::useEmbeddedCoordinates = false;
  passes(2);
  VXScript::setRunToCompletion(true);
  VXRandom::seed(1234);
  registerLeafActions();
  ActionProbe::lines = &lines;
  gSoundRequests.clear();
  VXAnimation::loaderHook = testAnimationLoader;
  // Taken last, so that time spent in the set-up passes does not count in now().
  t0 = host::nowMs();
}

void ActionTest::TearDown() {
  // The script goes first, then the symbol table, then the retired objects. The live count is
  // checked after the base TearDown, so probes released there are not reported as left over.
  delete script;
  script = nullptr;
  table().clear();
  freeRetired();
  ActionRegistry::clear();
  ActionProbe::lines = nullptr;
  VXAnimation::loaderHook = nullptr;
  VXAnimation::useEmbeddedCoordinates = true;
  StockStageTest::TearDown();
  EXPECT_EQ(RProbe::live, 0);
}

// Resets the script state between cases of one test; the stage, the clock and the recorded sound
// requests stay as they are.
void ActionTest::fresh() {
  delete script;
  script = nullptr;
  table().clear();
  freeRetired();
  lines.clear();
}

void ActionTest::advance(int64_t ms, int64_t step) {
  // Moves in whole steps: 250 ms in steps of 100 advances 300. The step must be positive, or the
  // loop would not end.
  for (int64_t gone = 0; gone < ms; gone += step) passes(1, static_cast<uint64_t>(step));
}

std::string ActionTest::get(const char* variable, const char* property) {
  RObject* o = object(variable);
  if (!o) return "(none)";
  return o->getProperty(property).value_or("(no property)");
}

uint64_t ActionTest::now() const { return host::nowMs() - t0; }

std::vector<std::string> ActionTest::taken() {
  std::vector<std::string> out;
  // Swapping empties the same vector object, so ActionProbe::lines stays valid.
  out.swap(lines);
  return out;
}

void expectAdds(ActionGroup* g, const std::vector<AddRow>& rows) {
  ASSERT_NE(g, nullptr);
  for (const AddRow& r : rows) {
    std::string trace;
    for (const std::string& a : r.args) trace += a + " ";
    SCOPED_TRACE(trace);
    const int32_t before = g->childCount();
    std::vector<const char*> texts;
    // Borrowed pointers: the strings belong to rows, which outlasts the call.
    for (const std::string& a : r.args) texts.push_back(a.c_str());
    g->callMethodWith("add", texts.data(), texts.size());
    ASSERT_EQ(g->childCount() - before, r.made);
    if (r.made) {
      // The old child count is used as the index of the first child added.
      EXPECT_EQ(g->childAt(before)->isInterruptible(), r.interruptible);
    }
  }
}
