// The device tests' stage, content, world port and sound hooks.
#include "device_fixture.h"

#include "activities/device/DeviceActivities.h"
#include "engine/script/VXRandom.h"
#include "engine/stage/VXAnimation.h"
#include "game/RWorldPort.h"
#include "host/headless/display_headless.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "platform/files/VXSearchPath.h"

namespace device_test {

// Gives each test a stage, served content, a world port over a scratch file, and sound hooks that
// record instead of playing. The hooks are free functions with no object to reach, so what they
// note lives in static members, which SetUp clears. A started sound leaves its completion in a map
// under its handle; stopping it drops the entry, and finishSound runs it as if the sound had
// ended.
qvtools::DeviceContent DeviceTest::content;
Ids DeviceTest::played;
Ids DeviceTest::stopped;
std::map<int32_t, std::unique_ptr<VXFunctor>> DeviceTest::completions;
std::map<int32_t, int32_t> DeviceTest::soundOf;
uint32_t DeviceTest::randomValue = 0;
int32_t DeviceTest::nextHandle = 100;
Ids DeviceTest::dialogs;

namespace {

VXIStream* served(const char* type, int32_t id) {
  const std::vector<uint8_t>* bytes = DeviceTest::content.find(type, id);
  return bytes ? new MemoryStream(*bytes) : nullptr;
}
VXIStream* loadAnimation(int32_t id) { return served("ASEQ", id); }
VXIStream* loadPalette(int32_t id) { return served("RRGB", id); }

// Keeps a clone of the completion, owned by the map, so it can outlive the device that started the
// sound. The handle counter runs on from test to test, so tests use lastHandle() and not a fixed
// number.
int32_t recordPlay(int32_t id, const VXFunctor* completion, int32_t) {
  DeviceTest::played.push_back(id);
  const int32_t handle = DeviceTest::nextHandle++;
  DeviceTest::soundOf[handle] = id;
  DeviceTest::completions[handle].reset(completion ? completion->clone() : nullptr);
  return handle;
}

void recordStop(int32_t handle) {
  DeviceTest::stopped.push_back(handle);
  DeviceTest::completions.erase(handle);  // a stopped sound runs no completion
}

uint32_t chosenRandom() { return DeviceTest::randomValue; }

// Stands for the confirmation dialog: shows nothing, keeps the callback.
class StandInDialog final : public VXTrinket {
 public:
  StandInDialog(const VXFunctor* callback) : VXTrinket(VXTrinketWindow::defaultWindow, 1) {
    this->callback.set(callback);
    newest = this;
  }
  ~StandInDialog() override {
    if (newest == this) newest = nullptr;
  }
  RObject* clone() const override { return nullptr; }
  void registerBindings() override {}
  void draw() override {}
  VXFunctorHolder callback;
  static StandInDialog* newest;
};
StandInDialog* StandInDialog::newest = nullptr;

VXTrinket* makeStandInDialog(int32_t background, const VXFunctor* callback) {
  DeviceTest::dialogs.push_back(background);
  return new StandInDialog(callback);
}

}  // namespace

// The dialog's destructor clears newest, so nothing here may use the dialog once the callback
// returns. With no dialog open only the passes run.
void DeviceTest::answerDialog(int32_t value) {
  // Deleted inside its own callback, as the real dialog is.
  if (StandInDialog::newest) StandInDialog::newest->callback.invoke(static_cast<VXWord>(value));
  passes(2, 10);
}

void DeviceTest::SetUp() {
  StageMouseTest::SetUp();
  stage->scrollTo(16, 16);
  mouse = {.afterDown = 2, .afterMove = 2, .restAfterUp = true};
  VXScript::setRunToCompletion(true);
  installDevice();
  // Built anew each time, so a resource that leaveOut removed in one test is back for the next.
  content = qvtools::buildDeviceContent();
  VXAnimation::loaderHook = loadAnimation;
  RTollbeck::setPaletteLoader(loadPalette);
  RTollbeck::setPaletteHighlightHook(nullptr);
  RTollbeck::setPlaySoundHook(recordPlay);
  RTollbeck::setStopSoundHook(recordStop);
  RTollbeck::setPauseHandler(nullptr);
  TollbeckOptionGroup::setClickSoundHook(nullptr);
  TollbeckLevelPanel::setConfirmMaker(makeStandInDialog);
  dialogs.clear();
  played.clear();
  stopped.clear();
  completions.clear();
  soundOf.clear();
  randomValue = 0;
  VXRandom::setSource(chosenRandom);
  RWorldPort::setDataFilePath(scratch / "KESTRL.DAT");
  RWorldPort::startUp();
  VXSearchPath::add(scratch.path().c_str(), false);
  forgetClicks();
}

void DeviceTest::TearDown() {
  // The script and the symbol table hold the devices, so they go first, while the stop hook and
  // the world port are still in place for the devices' destructors.
  delete script;
  script = nullptr;
  table().clear();
  EXPECT_EQ(RTollbeck::liveDevices(), 0);
  completions.clear();
  VXRandom::setSource(nullptr);
  VXSearchPath::clear();
  if (RWorldPort::isStarted()) RWorldPort::shutDown();
  VXAnimation::loaderHook = nullptr;
  RTollbeck::setPaletteLoader(nullptr);
  RTollbeck::setPlaySoundHook(nullptr);
  RTollbeck::setStopSoundHook(nullptr);
  RTollbeck::setPauseHandler(nullptr);
  StageMouseTest::TearDown();
}

void DeviceTest::signIn() {
  std::unique_ptr<RObject> port(RObject::create("RWorldPort"));
  port->callMethod("activatePlayer", "Robin");
  RWorldPort::setGlobalValue("inGame", "1");
  setPlayer("visitedCount", {"IWS1"}, "1");
  setPlayer("visitedCount", {"HUB"}, "1");
  setPlayer("currentLocation", "HUB");
}

std::string DeviceTest::player(const char* name, const std::vector<std::string>& args) {
  std::unique_ptr<RObject> port(RObject::create("RWorldPort"));
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  std::optional<std::string> v = port->getProperty(name);
  return v ? *v : "<none>";
}

void DeviceTest::setPlayer(const char* name, const std::vector<std::string>& args, const std::string& value) {
  std::unique_ptr<RObject> port(RObject::create("RWorldPort"));
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  port->setProperty(name, value.c_str());
}

// Both handlers come first, then the device, its events, and more. The extra handler code follows
// the say line, so with onClosed as "drop d" the line "closed" is noted before the device goes.
void DeviceTest::open(const std::string& code, const std::string& more, const std::string& onClosed,
                      const std::string& onSelected) {
  run("procedure onClosed\n[\nsay \"closed\"\n" + onClosed +
          "\n]\nprocedure onSelected\n[\nget d selectedLocation where\nsay \"selected\" where\n" + onSelected +
          "\n]\nd=RTollbeck 2000 " + code + "\nset d closed onClosed\nset d locationSelected onSelected\n" + more,
      30);
}

// Looks at the centre pixel alone: a block covered there counts as not showing.
bool DeviceTest::showing(int32_t id) {
  const VXRect r = qvtools::deviceBlock(id);
  return !r.isEmpty() && pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2) == qvtools::deviceColour(id);
}

Ids DeviceTest::blocksShown() {
  Ids out;
  for (int32_t id : qvtools::deviceBlockIds())
    if (showing(id)) out.push_back(id);
  return out;
}

void DeviceTest::clickAt(int32_t x, int32_t y) {
  press(x, y);
  release(x, y);
}

void DeviceTest::click(int32_t id) {
  const VXRect r = qvtools::deviceBlock(id);
  clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Takes letters A to Z in either case: 'q' becomes kVkA + 16. Ctrl is pressed and released as a
// key of its own around each letter, while Alt is given in mods alone.
void DeviceTest::type(const std::string& letters, uint32_t mods) {
  for (char c : letters) {
    const uint32_t vk = host::kVkA + static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c)) - 'A');
    if (mods & host::kModCtrl) host::headless::keyDown(host::kVkControl, 224, host::kModCtrl);
    host::headless::keyDown(vk, 30, mods);
    host::headless::text(std::string(1, c), mods);
    host::headless::keyUp(vk, 30, mods);
    if (mods & host::kModCtrl) host::headless::keyUp(host::kVkControl, 224, 0);
    passes(6, 10);  // one message a pass
  }
}

void DeviceTest::key(uint32_t vk, const char* text) {
  host::headless::keyDown(vk, 30, 0);
  if (*text) host::headless::text(text, 0);
  host::headless::keyUp(vk, 30, 0);
  passes(4, 10);
}

// The completion is moved out and erased before it runs, because it may start the next sound,
// which adds to the same map. A handle already stopped or finished is not found, so a second call
// does nothing.
void DeviceTest::finishSound(int32_t handle) {
  if (handle == -1) handle = lastHandle();
  auto it = completions.find(handle);
  if (it == completions.end()) return;
  std::unique_ptr<VXFunctor> done = std::move(it->second);
  completions.erase(it);
  if (done) done->invokeBound();
}

void DeviceTest::idleFor(uint64_t ms) {
  for (uint64_t t = 0; t < ms; t += 100) passes(1, 100);
}

// Indexes the window row by row: stage point (20, 20) is window (4, 4), pixel 4 * w + 4. A point
// outside gives 0xFFFFFFFF, which no pixel can equal, since results are masked to 24 bits.
uint32_t DeviceTest::presented(int32_t x, int32_t y) {
  passes(2, 10);
  const std::vector<uint32_t>& px = host::headless::presentedPixels();
  const host::Size size = host::headless::presentedSize();
  const int32_t wx = x - 16, wy = y - 16;
  if (wx < 0 || wy < 0 || wx >= size.w || wy >= size.h) return 0xFFFFFFFF;
  return px[static_cast<size_t>(wy * size.w + wx)] & 0xFFFFFF;
}

}  // namespace device_test
