// A grid container of any small size (zero and negative sizes included)
// and a piece of any attribute text whose hot point lies on any cell near
// the grid: the fit test at every cell around the grid, the hit test, the
// placement, a permanent copy of the piece, moves, removal, clearing and a
// deleted piece. The cells text keeps its length throughout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "activities/puzzle/RGraphicAnswer.h"
#include "activities/puzzle/RGridContainer.h"
#include "tools/fixtures/GameWorld.h"

namespace {

int32_t take(const uint8_t*& data, size_t& size, int32_t low, int32_t high) {
  if (size == 0) return low;
  const int32_t v = low + data[0] % (high - low + 1);
  ++data;
  --size;
  return v;
}

RGraphicAnswer* makeAnswer(const std::string& attribute, int32_t x, int32_t y) {
  auto* a = new RGraphicAnswer(VXPoint(x, y), 20, 0);
  a->registerBindings();
  a->setAttributeText(attribute.c_str());
  return a;
}

void check(RGridContainer& g, size_t length) {
  if (g.cells().size() != length) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = !qvtools::gameWorldSetUp().empty();
  if (!ready) std::abort();
  const int32_t columns = take(data, size, -1, 7), rows = take(data, size, -1, 7);
  const int32_t cellWidth = take(data, size, -1, 30), cellHeight = take(data, size, -1, 30);
  const int32_t pattern = take(data, size, -1, 3);
  const int32_t column = take(data, size, -2, 8), row = take(data, size, -2, 8);
  const std::string attribute(reinterpret_cast<const char*>(data), size);

  auto grid = std::make_unique<RGridContainer>(100, 100, 5, columns, rows, cellWidth, cellHeight, pattern);
  RGridContainer& g = *grid;
  g.registerBindings();
  const size_t length = g.cells().size();
  const int64_t px = 100 + int64_t{column} * cellWidth + cellWidth / 2;
  const int64_t py = 100 + int64_t{row} * cellHeight + cellHeight / 2;
  RGraphicAnswer* a = makeAnswer(attribute, static_cast<int32_t>(px), static_cast<int32_t>(py));
  RGraphicAnswer* b = makeAnswer(attribute, 0, 0);
  size_t fits = 0;
  for (int32_t r = -2; r <= rows + 1 && r <= 9; ++r)
    for (int32_t c = -2; c <= columns + 1 && c <= 9; ++c) fits += g.canPlace(a, c, r) ? 1 : 0;
  int32_t score = 0;
  const bool hit = g.hitTest(a, &score);
  g.addAnswer(a);
  check(g, length);
  g.addPermanentPiece(b, column, row);
  check(g, length);
  int32_t dx = 17, dy = -9;
  a->offset(dx, dy);
  g.removeAnswer(a);
  check(g, length);
  g.addAnswer(a);
  g.addAnswer(a);
  delete b;
  check(g, length);
  g.clearPermanentPieces();
  g.removeAnswer(a);
  check(g, length);
  delete a;
  (void)g.isSolved();
  check(g, length);
  return fits > 1000 || (hit && score < 0) ? 0 : 0;
}
