// The simulator's frame: one generation of a 64 x 48 grid of 8 x 8 cels,
// half full, then its area and a graph of 2 series x 200 points drawn on
// the stage's canvas; against SDL's colour-key (RLE) blits of the same cels
// and SDL_RenderDrawLines of the same lines on a software renderer.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "activities/data/PredatorPreyGrid.h"
#include "activities/data/RGraph.h"
#include "activities/data/RVMASimulator.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"
#include "tests/memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// Times one frame of a predator and prey simulation with its population graph, and the same
// picture drawn by SDL alone. Both benchmarks take their grids from startGrid and their graph
// values from populations, which draw on one shared random sequence. The first restores the grid,
// steps it and draws through the engine's canvas; the second works out its rectangles and line
// points beforehand, so its loop holds drawing only and no simulation step. Hooks that live in
// static members are set before use and cleared before each benchmark ends.
constexpr int kCols = 64, kRows = 48, kCell = 8, kPoints = 200, kW = 672, kH = 512;
constexpr int kLeft = 20, kTop = 20;                       // the simulator
// The cels end at y = 20 + 1 + 48 * 8 = 405, above the graph's top at 420, and the graph ends at
// 500, inside the 512-pixel canvas.
constexpr int kGraphX = 20, kGraphY = 420, kGraphW = 600, kGraphH = 80;
constexpr int kPredators = 512, kPrey = 1024;              // half of the 3072 cells
constexpr uint8_t kKey = 0, kPredatorColour = 40, kPreyColour = 60;

// An 8 x 8 animal: a filled body inside a clear one-pixel border.
qvtools::AseqCel animalCel(uint8_t colour) { return qvtools::AseqCel::framed(kCell, kCell, colour, kKey, 1); }

std::vector<uint8_t> spriteBytes() {
  qvtools::AseqSpec spec = qvtools::simpleAnimation(2, kCell, kCell, kPredatorColour);
  spec.key = kKey;
  spec.cels[0] = animalCel(kPredatorColour);
  spec.cels[1] = animalCel(kPreyColour);
  return qvtools::buildAseq(spec);
}

// Ignores the id, so whichever animation is asked for gets the same two-cel sprite, in a new
// stream for each call.
VXIStream* loadSprite(int32_t) { return new MemoryStream(spriteBytes()); }

// The state starts from a constant and lives across calls, so a run of the program repeats the
// same sequence. Unsigned arithmetic wraps without undefined behaviour, and the mask keeps results
// within 0 to 32767.
int32_t fixedRandom() {
  static uint32_t state = 12345;
  state = state * 1103515245u + 12345u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

constexpr PredatorPreyGrid::Life kLife{6, 3, 4};
// One more than the number of cells, so even a full grid stays inside the graph: in the
// reference's formula 3072 gives 80 * 3072 / 3073 = 79 and lands on row 420, while 0 lands on row
// 499.
constexpr int32_t kMaxValue = kCols * kRows + 1;

// The half-full grid every frame starts from.
PredatorPreyGrid startGrid() {
  PredatorPreyGrid::setRandomSource(fixedRandom);
  PredatorPreyGrid g(kCols, kRows);
  g.populate(kPredators, kPrey, kLife);
  return g;
}

// What the graph shows: the populations of the first kPoints generations.
std::vector<int32_t> populations(int series) {
  PredatorPreyGrid g = startGrid();
  std::vector<int32_t> out;
  for (int i = 0; i < kPoints; ++i) {
    // Steps before recording, so the first point is the population after one generation, not the
    // starting count.
    g.step();
    out.push_back(series == 1 ? g.predatorCount : g.preyCount);
  }
  return out;
}

struct Stage {
  Stage() {
    host::init(host::BackendKind::Headless);
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    auto* picture = new VXPictureHolder(kW, kH, 8);
    picture->canvas()->fillBackground(VXColor::paletteIndex(30));
    stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), picture, 0, kW, kH, false);
    stage->activate();
  }
  // Tears down in reverse order of construction: the window goes before the application, and the
  // host last.
  ~Stage() {
    delete stage;
    delete app;
    host::shutdown();
  }
  VXApp* app;
  VXTrinketWindow* stage;
};

void BM_SimulatorFrame(benchmark::State& state) {
  Stage s;
  // Set before the simulator is built, so its sprite comes from memory whether it is loaded at
  // construction or at first draw.
  VXAnimation::loaderHook = loadSprite;
  auto* sim = new RVMASimulator(kLeft, kTop, 1, kCols, kRows, kCell, kCell, 1000000, 5);
  auto* graph = new RGraph(kGraphX, kGraphY, 1, kGraphW, kGraphH, kPoints, kMaxValue, 2);
  for (int series = 1; series <= 2; ++series) {
    const std::vector<int32_t> values = populations(series);
    for (int i = 0; i < kPoints; ++i) graph->setPoint(series, i, values[static_cast<size_t>(i)]);
  }
  graph->setNoDisplayedPoints(kPoints);
  const PredatorPreyGrid start = startGrid();
  VXMemCanvas* canvas = s.stage->offscreenCanvas();
  for (auto _ : state) {
    // This copy is inside the timed loop and counts towards the frame; without it the populations
    // would drift and iterations would do unequal work.
    sim->grid() = start;  // every frame from the same half-full grid
    sim->grid().step();
    sim->drawTo(*canvas, nullptr);
    graph->drawTo(*canvas);
    benchmark::ClobberMemory();
  }
  // Counts the 1536 starting animals per frame, as the reference does, so the two rates can be
  // compared.
  state.SetItemsProcessed(state.iterations() * (kPredators + kPrey));
  delete graph;
  delete sim;
  // The hooks are static and would outlast this function, so they are cleared once the objects
  // using them are gone.
  VXAnimation::loaderHook = nullptr;
  PredatorPreyGrid::setRandomSource(nullptr);
}

SDL_Surface* celSurface(const qvtools::AseqCel& cel, SDL_Palette* pal) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cel.width, cel.height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(s, pal);
  // Copies row by row because SDL may pad a surface's rows, making the pitch larger than the cel's
  // width.
  for (int y = 0; y < cel.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, cel.pixels.data() + y * cel.width,
                static_cast<size_t>(cel.width));
  SDL_SetColorKey(s, SDL_TRUE | SDL_RLEACCEL, kKey);
  return s;
}

void BM_SimulatorFrame_Reference(benchmark::State& state) {
  const PredatorPreyGrid grid = startGrid();
  SDL_Palette* pal = SDL_AllocPalette(256);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(dst, pal);
  SDL_Surface* cels[2] = {celSurface(animalCel(kPredatorColour), pal), celSurface(animalCel(kPreyColour), pal)};
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(dst);
  std::vector<SDL_Point> lines[2];
  for (int series = 0; series < 2; ++series) {
    const std::vector<int32_t> values = populations(series + 1);
    // Points are 600 / 200 = 3 pixels apart, from x = 20 to 617.
    for (int i = 0; i < kPoints; ++i)
      lines[series].push_back({kGraphX + i * kGraphW / kPoints,
                               kGraphY + kGraphH - kGraphH * values[static_cast<size_t>(i)] / kMaxValue - 1});
  }
  PredatorPreyGrid::setRandomSource(nullptr);
  std::vector<SDL_Rect> at[2];
  // Turns a cell index into a pixel position, row by row: cell 65 is column 1, row 1, and lands at
  // (29, 29). A cell that is neither empty nor a predator is listed as prey.
  for (int cell = 0; cell < grid.cellCount(); ++cell) {
    const char c = grid.cells()[static_cast<size_t>(cell)];
    if (c == PredatorPreyGrid::kEmpty) continue;
    at[c == PredatorPreyGrid::kPredator ? 0 : 1].push_back(
        {kLeft + 1 + (cell % kCols) * kCell, kTop + 1 + (cell / kCols) * kCell, kCell, kCell});
  }
  for (int k = 0; k < 2; ++k) {
    // An empty list has no first element, so a cel without animals is drawn at the origin instead
    // and still gets encoded.
    SDL_Rect r = at[k].empty() ? SDL_Rect{0, 0, kCell, kCell} : at[k][0];
    SDL_BlitSurface(cels[k], nullptr, dst, &r);  // encodes the runs once, outside the loop
  }
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k)
      for (const SDL_Rect& a : at[k]) {
        // SDL writes the clipped rectangle back through this pointer, so a copy keeps the list
        // unchanged for the next frame.
        SDL_Rect r = a;
        SDL_BlitSurface(cels[k], nullptr, dst, &r);
      }
    for (int series = 0; series < 2; ++series) {
      SDL_SetRenderDrawColor(renderer, 0, 0, series ? 255 : 0, 255);
      SDL_RenderDrawLines(renderer, lines[series].data(), kPoints);
    }
    benchmark::DoNotOptimize(dst->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPredators + kPrey));
  // The renderer draws into dst, so it is destroyed before that surface is freed.
  SDL_DestroyRenderer(renderer);
  for (SDL_Surface* c : cels) SDL_FreeSurface(c);
  SDL_FreeSurface(dst);
  SDL_FreePalette(pal);
}

}  // namespace

BENCHMARK(BM_SimulatorFrame);
BENCHMARK(BM_SimulatorFrame_Reference);
