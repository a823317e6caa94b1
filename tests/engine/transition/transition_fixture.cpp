// The headless stage of the transition-window and composite tests.
#include "transition_fixture.h"

#include "engine/transition/VXTransitionEffects.h"
#include "platform/draw/VXMemCanvas.h"
#include "tools/fixtures/AseqBuilder.h"
#include "headless_app.h"

namespace transition_test {

// Builds the headless stage the tests run on and the bytes its loaders serve, and reads results
// back from the frame buffer. Pictures and palettes are made in memory by the fixture writer, and
// a loader call wraps them in a new stream. SetUp starts the host, then the application, then the
// stage, and installs the static loader hooks; TearDown deletes the stage first, clears the
// loaders, and ends with the application and the host.
void Box::draw() {
  VXMemCanvas* c = offscreenCanvas();
  if (!c) return;
  c->fillColor = VXColor::paletteIndex(colour);
  c->fillOn = 1;
  c->frameOn = 0;
  c->paintRegion(VXRegion(bounds()));
}

namespace {

// One sequence showing one cel at (0, 0): a picture.
qvtools::AseqSpec pictureSpec() {
  qvtools::AseqSpec spec;
  spec.key = 255;
  qvtools::AseqCel cel;
  cel.width = 672;
  cel.height = 512;
  cel.pixels.resize(672 * 512);
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 672; ++x) cel.pixels[static_cast<size_t>(y * 672 + x)] = effect_test::scenePixel(x, y);
  spec.cels.push_back(cel);
  spec.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
  return spec;
}

}  // namespace

std::vector<uint8_t> scenePictureBytes() {
  // Built once, on the first call; callers get a copy, so they cannot alter the shared bytes.
  static const std::vector<uint8_t> bytes = qvtools::buildAseq(pictureSpec());
  return bytes;
}

std::vector<uint8_t> damagedPictureBytes() {
  qvtools::AseqSpec spec = pictureSpec();
  spec.damage.truncateTo = 64;
  return qvtools::buildAseq(spec);
}

std::vector<uint8_t> paletteBytes() {
  uint8_t rgb[256][3];
  for (int i = 0; i < 256; ++i) {
    rgb[i][0] = static_cast<uint8_t>(i);
    rgb[i][1] = static_cast<uint8_t>(255 - i);
    rgb[i][2] = 40;
  }
  return qvtools::buildPalette(rgb);
}

VXIStream* loadPicture(int32_t id) {
  if (id == 1) return new ByteStream(scenePictureBytes());
  if (id == 2) return new ByteStream(damagedPictureBytes());
  return nullptr;
}

VXIStream* loadPalette(int32_t id) {
  if (id == 1) return new ByteStream(paletteBytes());
  if (id == 2) return new ByteStream(std::vector<uint8_t>(100, 7));  // too short
  return nullptr;
}

void StageTest::SetUp() {
  startHeadless();
  // 10000 ms is tick 600, the start time that many tests set again with atTick.
  host::headless::setNowMs(10000);
  VXTrinketWindow::nextMoveTime = 0;  // the move throttle outlives a stage
  app = std::make_unique<VXApp>(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  // Run passes until one returns false, but 50 at most, so that start-up cannot hang the tests.
  for (int i = 0; i < 50 && app->runPass(); ++i) {
  }
  stage = new VXTransitionWindow(VXRect(0, 0, 640, 480), nullptr, 0, 672, 512, false);
  stage->scrollTo(16, 16);
  VXTransitionWindow::setPictureLoader(&loadPicture);
  VXTransitionWindow::setPaletteLoader(&loadPalette);
  VXTransitionWindow::setPaletteHighlightHook(nullptr);
}

void StageTest::TearDown() {
  delete stage;
  VXTransitionWindow::setPictureLoader(nullptr);
  VXTransitionWindow::setPaletteLoader(nullptr);
  app.reset();
  host::shutdown();
}

uint8_t StageTest::shown(int32_t x, int32_t y) {
  host::display::Frame f;
  EXPECT_TRUE(host::display::frame(f));
  // Rows are pitch bytes apart, which may be more than the visible width.
  return f.pixels[y * f.pitch + x];
}

int StageTest::tilesShowingScene() {
  int n = 0;
  for (int32_t v = 0; v < kDissolveTiles; ++v) {
    VXRect t = vxDissolveTile(v);
    if (showsScene(t.left + 10, t.top + 7)) ++n;
  }
  return n;
}

}  // namespace transition_test
