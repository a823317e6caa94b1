// The world the script fuzz targets run in: the game's own shell (headless
// application and stage), its content hooks over one resource file that
// holds an animation, a palette, a sound and a bitmap font under the ids the
// demo uses, the stock classes and the game's global commands.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/stock/VXStockClasses.h"
#include "game/ContentDiscovery.h"
#include "game/FontCache.h"
#include "game/GameShell.h"
#include "game/GlobalCommands.h"
#include "game/RResourcePort.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXResSource.h"
#include "script_fuzz.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"
#include "tools/fixtures/nfnt_writer.h"

namespace {

void writeContent() {
  RscWriter w;
  const std::vector<uint8_t> anim = qvtools::buildAseq(qvtools::simpleAnimation(3, 24, 16, 10, {-2, -1}));
  for (uint16_t id : {1, 2, 3, 4001, 4002, 4003, 4004, 4011, 4061, 4062, 4063}) w.add("ASEQ", id, anim);
  uint8_t rgb[256][3];
  for (int k = 0; k < 256; ++k) rgb[k][0] = rgb[k][1] = rgb[k][2] = static_cast<uint8_t>(k);
  for (uint16_t id : {1, 4001}) w.add("RRGB", id, qvtools::buildPalette(rgb));
  const std::vector<uint8_t> wave = qvtools::buildRiffWave(qvtools::RiffSpec(11025, qvtools::squareSamples(600, 20)));
  for (uint16_t id : {1, 4001}) w.add("WAVE", id, wave);
  tools::NfntFont font;
  font.lastChar = 127;
  for (uint8_t c = 32; c < 127; ++c) font.glyphs.push_back({c, {"#.#", ".#.", "#.#", "...", "..."}});
  const std::vector<uint8_t> nfnt = tools::writeNfnt(font);
  for (uint16_t id : {1, 4001, 4002}) w.add("NFNT", id, nfnt);
  mkdir("RSC", 0700);
  mkdir("scripts", 0700);
  w.write("RSC/fuzz.rsc");
}

// The game's own order of shutdown, so that nothing is left at exit.
void tearDown() {
  FontCache::shutdown();
  shutdownContent();
  teardownShell();
  VXResSource::clearAll();
  host::shutdown();
}

}  // namespace

void fuzzWorldSetUp() {
  char dir[] = "/tmp/qv_fuzz_world_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  host::init(host::BackendKind::Headless);
  gDirectDrawRequested = false;
  gDirectDrawDeclined = true;
  writeContent();
  vxLinkStockClasses();
  discoverContent();
  if (!buildShell(3)) std::abort();
  registerShellCommands();
  RResourcePort::activateFile("fuzz.rsc", true);
  installCursors();
  std::atexit(tearDown);
}
