// The map path tests' fixture.
#include "map_fixture.h"

#include "activities/map/MapActivities.h"
#include "engine/stage/VXAnimation.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// A still: a card paused on its one frame from the start.
VXIStream* still(int32_t w, int32_t h, uint8_t colour) {
  qvtools::AseqSpec s = qvtools::opaqueCard(w, h, colour);
  s.sequences = {{{0, 0, -4, 0}, {0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}}};
  return new MemoryStream(qvtools::buildAseq(s));
}

VXIStream* loadMapGraphic(int32_t id) {
  using namespace map_test;
  if (id == 300) return still(300, 200, kMapColour);
  if (id == 301) return still(20, 10, kOverlayColour);
  return nullptr;
}

}  // namespace

namespace map_test {

void MapTest::SetUp() {
  // Before the leaf classes are registered, as the program installs it.
  installMapActivities();
  ActionTest::SetUp();
  VXAnimation::loaderHook = loadMapGraphic;
}

void MapTest::scene(const std::string& after) {
  run(reporter("m") +
      "m=RIWS2Map 5\nset m mapGraphicID 300\nplay m place 100 100\nset m lineWidth 1\nset m finished onm\n"
      "play m addCorrectMove 0 0\nplay m addCorrectMove 100 0\nplay m addCorrectMove 100 100\n"
      "play m addCurrentMove 0 0\nplay m addCurrentMove 100 0\nplay m addCurrentMove 200 0\n" +
      after);
  passes(2, 10);
  ASSERT_NE(map(), nullptr);
  lines.clear();
}

void MapTest::until(uint64_t ms) {
  while (sinceMove() < ms) passes(1, std::min<uint64_t>(10, ms - sinceMove()));
}

}  // namespace map_test
