// Bytes drive a small tree of actions: three named groups (a queue, a
// composite and a random group) gain leaves, fakes that complete on command,
// inside their start or inside their halt, and proxies on each other; they
// are started, halted, paused, resumed, cleared and deleted, also from
// inside their own runs, while the clock moves. No sanitizer report, no
// hang, and no group reports one run twice.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/script/VXSymbolTable.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/ActionRegistry.h"
#include "game/actions/RQueue.h"
#include "game/actions/RRandomAction.h"
#include "game/actions/RCompositeAction.h"
#include "game/actions/Retire.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"

namespace {

// Completes when told (mode 0), inside its start (1) or inside its halt (2).
class FakeLeaf final : public Action {
 public:
  static inline std::vector<FakeLeaf*> live;
  FakeLeaf(int32_t mode, int32_t interruptible) : Action(interruptible), mode_(mode) { live.push_back(this); }
  ~FakeLeaf() override {
    retireCallbacks();
    if (active_) halt();
    std::erase(live, this);
  }
  static std::unique_ptr<Action> make(int32_t interruptible) {
    const int32_t mode = RArgList::nextInt();
    std::string given = RArgList::next();
    return std::make_unique<FakeLeaf>(mode, given.empty() ? interruptible : std::atoi(given.c_str()));
  }
  void start() override {
    Action::start();
    if (mode_ == 1) finished();
  }
  void halt() override {
    const bool was = active_ != 0;
    Action::halt();
    if (mode_ == 2 && was) finished();
  }
  void completeNow() {
    if (active_) finished();
  }

 private:
  int32_t mode_;
};

// The object the leaves call: "x" takes anything, "drop" deletes a group.
class Target final : public RObject {
 public:
  RObject* clone() const override { return nullptr; }
  void registerBindings() override {
    addProperty<Target>("x", &Target::setX, nullptr);
    addMethod<Target>("drop", &Target::drop);
  }
  int32_t setX(VXWord) { return 1; }
  int32_t drop() {
    VXSymbolTable& t = VXSymbolTable::global();
    t.dropObject(t.objectNamed(RArgList::next().c_str(), false), true);
    return 1;
  }
};

const char* const kNames[] = {"g0", "g1", "g2"};
// Reports heard from each group; a group reports no more runs than it started
// (a report may come after runs that nested in it, so runs are counted).
std::map<const void*, uint32_t> gReported;

int32_t onFinished(VXWord index) {
  auto* g = dynamic_cast<Action*>(VXSymbolTable::global().objectNamed(kNames[index], false));
  if (g && ++gReported[g] > g->runNumber()) std::abort();
  return 0;
}

ActionGroup* makeGroup(int32_t index, uint8_t arg) {
  ActionGroup* g = nullptr;
  switch (index) {
    case 0: g = new RQueue(arg % 3 == 0 ? -1 : arg % 3, 1); break;
    case 1: g = new RCompositeAction(arg & 1); break;
    default: g = new RRandomAction(arg & 1, 1); break;
  }
  gReported.erase(g);  // a new group may take the address of one deleted before
  g->attachClass(index == 0 ? "RQueue" : index == 1 ? "RCompositeAction" : "RRandomAction");
  g->registerBindings();
  VXStaticFunctor heard(onFinished, static_cast<VXWord>(index));
  g->bindEvent("finished", &heard, nullptr);
  VXSymbolTable::global().setObjectNamed(kNames[index], g);
  return g;
}

ActionGroup* group(int32_t index, uint8_t arg) {
  auto* g = dynamic_cast<ActionGroup*>(VXSymbolTable::global().objectNamed(kNames[index], false));
  return g ? g : makeGroup(index, arg);
}

void add(ActionGroup* g, std::vector<std::string> texts) {
  std::vector<const char*> list;
  for (const std::string& t : texts) list.push_back(t.c_str());
  g->callMethodWith("add", list.data(), list.size());
}

void addLeaf(ActionGroup* g, uint8_t arg) {
  const std::string other = kNames[(arg >> 4) % 3];
  const char* const verbs[] = {"halt", "start", "clear", "pause", "resume"};
  switch ((arg / 3) % 10) {
    case 0: add(g, {"EmptyAction"}); break;
    case 1: add(g, {"DelayAction", std::to_string((arg % 4) * 50)}); break;
    case 2: add(g, {"FakeAction", std::to_string(arg % 3)}); break;
    case 3: add(g, {"VerbAction", other, "1", verbs[arg % 5]}); break;
    case 4: add(g, {"PropertyAction", "target", "x", "1"}); break;
    case 5: add(g, {"RandomDelayAction", "0", "100"}); break;
    case 6: add(g, {"DelayAction", "100", "0"}); break;
    case 7: add(g, {"FakeAction", "0", "0"}); break;
    case 8: add(g, {"VerbAction", "target", "1", "drop", other}); break;
    default: add(g, {other}); break;  // a proxy
  }
}

void setUp() {
  static const bool ready = [] {
    host::init(host::BackendKind::Headless);
    new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    return true;
  }();
  (void)ready;
  VXSymbolTable::global().init();
  registerLeafActions();
  ActionRegistry::add("FakeAction", FakeLeaf::make);
  auto* target = new Target;
  target->registerBindings();
  VXSymbolTable::global().setObjectNamed("target", target);
  gReported.clear();
}

void tearDown() {
  VXSymbolTable::global().clear();
  freeRetired();
  ActionRegistry::clear();
  if (!FakeLeaf::live.empty()) std::abort();  // a leaf outlived its group
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  for (size_t i = 0; i + 1 < size && i < 1024; i += 2) {
    const uint8_t op = data[i] % 10, arg = data[i + 1];
    ActionGroup* g = group(arg % 3, arg);
    switch (op) {
      case 0: addLeaf(g, arg); break;
      case 1: add(g, {kNames[(arg / 3) % 3]}); break;
      case 2: g->start(); break;
      case 3: g->halt(); break;
      case 4: g->pause(); break;
      case 5: g->resume(); break;
      case 6:
        if (auto* q = dynamic_cast<RQueue*>(g)) q->clear();
        break;
      case 7: VXSymbolTable::global().dropObject(g, true); break;
      case 8:
        host::headless::advanceMs((arg % 8) * 25u);
        gApp->runPass();
        break;
      default:
        if (!FakeLeaf::live.empty()) FakeLeaf::live[arg % FakeLeaf::live.size()]->completeNow();
        break;
    }
  }
  tearDown();
  return 0;
}
