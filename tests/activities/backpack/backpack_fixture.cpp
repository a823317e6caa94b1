// The backpack tests' stage, art, player and sound hooks.
#include "backpack_fixture.h"

#include "activities/backpack/Backpack.h"
#include "activities/puzzle/Activities.h"
#include "engine/stage/VXAnimation.h"
#include "game/RWorldPort.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// n frames of w x h in colours first.., at (x, y), paused on the first
// frame until played; they loop (played once, they hold on the last frame).
qvtools::AseqSpec art(int32_t n, int32_t w, int32_t h, uint8_t first, int32_t x, int32_t y) {
  qvtools::AseqSpec spec = qvtools::simpleAnimation(n, w, h, first, {-2, -1});
  auto& records = spec.sequences.front();
  // The extra record goes ahead of those simpleAnimation made, so it is the first in the sequence.
  records.insert(records.begin(), qvtools::AseqFrame{0, 0, -4, 0});
  spec.regX = x, spec.regY = y;
  return spec;
}

VXIStream* loadArt(int32_t id) {
  qvtools::AseqSpec spec;
  // Page art is derived from the id: 2005 starts at colour 53 and sits at y 40. Each page has
  // three colours of its own, so a pixel tells both page and frame.
  if (id == 2000 || id == 2002 || id == 2003) spec = art(5, 200, 160, static_cast<uint8_t>(id == 2000 ? 20 : id == 2002 ? 30 : 40), 0, 0);
  else if (id >= 2004 && id <= 2007) spec = art(3, 30, 20, static_cast<uint8_t>(50 + 3 * (id - 2004)), 205, 10 + 30 * (id - 2004));
  else if (id >= 2008 && id <= 2011) spec = art(3, 200, 160, 70, 0, 0);
  else if (id >= 2101 && id <= 2106) spec = art(2, 20, 20, static_cast<uint8_t>(80 + 2 * (id - 2101)), 0, 0);
  else if (id >= 2161 && id <= 2164) spec = art(3, 20, 20, 100, 0, 0);
  else return nullptr;
  return new MemoryStream(qvtools::buildAseq(spec));
}

// The handle is the list's length after the push, so stops count too: after "play 2000" and "stop
// 1" the next play returns 3. The functor is ignored, so this hook never reports a sound as
// finished.
int32_t recordPlay(int32_t id, const VXFunctor*, int32_t) {
  backpack_test::BackpackTest::sounds.push_back("play " + std::to_string(id));
  return static_cast<int32_t>(backpack_test::BackpackTest::sounds.size());
}

void recordStop(int32_t handle) { backpack_test::BackpackTest::sounds.push_back("stop " + std::to_string(handle)); }

}  // namespace

namespace backpack_test {

Lines BackpackTest::sounds;

void BackpackTest::SetUp() {
  StageMouseTest::SetUp();
  stage->scrollTo(16, 16);
  useAnimationBeat();
  installActivities();
  installBackpack();
  VXScript::setRunToCompletion(true);
  VXAnimation::loaderHook = loadArt;
  RBackPack::setPlaySoundHook(recordPlay);
  RBackPack::setStopSoundHook(recordStop);
  RBackPack::setCursorLookup(nullptr);
  // The path must be set before startUp, so that the player data stays in the test's scratch
  // directory.
  RWorldPort::setDataFilePath(scratch_ / "KESTRL.DAT");
  RWorldPort::startUp();
  RWorldPort::activatePlayer("Ann");
  // The list is static and outlives a test; emptied here, it makes the first handle 1.
  sounds.clear();
  forgetClicks();
}

void BackpackTest::TearDown() {
  // The base goes first, while the recording hooks are still set.
  StageMouseTest::TearDown();
  if (RWorldPort::isStarted()) RWorldPort::shutDown();
  VXAnimation::loaderHook = nullptr;
  RBackPack::setPlaySoundHook(nullptr);
  RBackPack::setStopSoundHook(nullptr);
}

// The counts land in the active player's record, not in this local port, so they outlast it.
void BackpackTest::give(int32_t item, int32_t n) {
  RWorldPort port;
  port.registerBindings();
  for (int32_t i = 0; i < n; ++i) port.callMethod("backpackAddItem", std::to_string(item));
}

// Items count from 1, so item 3 is backpack[2]; -1 means no active player, distinct from a count
// of 0.
int32_t BackpackTest::saved(int32_t item) {
  PlayerRecord* ann = RWorldPort::activePlayer();
  return ann ? ann->block().backpack[item - 1] : -1;
}

// The text sets handlers on b, so it must follow the line creating b.
std::string BackpackTest::sayEvents() {
  std::string text;
  for (const char* e : {"opened", "closed", "itemAdded", "itemDropped"})
    text += std::string("procedure b_") + e + "\n[\nsay b." + e + "\n]\nset b " + e + " b_" + e + "\n";
  return text;
}

int32_t BackpackTest::frameOf(int32_t tag) {
  RBackPack* b = backpack();
  auto* a = b ? dynamic_cast<VXAnimation*>(b->getTrinket(tag)) : nullptr;
  return a && a->isVisible() ? a->frameNumber() : 0;
}

}  // namespace backpack_test
