// PredatorPreyGrid: placement, the neighbour choice and one generation.
#include "activities/data/PredatorPreyGrid.h"

#include <algorithm>

#include "engine/script/VXRandom.h"

namespace {

int32_t engineRandom() { return static_cast<int32_t>(VXRandom::next() & 0x7FFF); }
PredatorPreyGrid::RandomSource gRandom = engineRandom;

// Ages and energies count without wrapping.
int32_t older(int32_t v) { return v < INT32_MAX ? v + 1 : v; }
int32_t weaker(int32_t v) { return v > INT32_MIN ? v - 1 : v; }

}  // namespace

void PredatorPreyGrid::setRandomSource(RandomSource source) { gRandom = source ? source : engineRandom; }

int32_t PredatorPreyGrid::randomBelow(int32_t n) { return n < 1 ? 0 : gRandom() % n; }

PredatorPreyGrid::PredatorPreyGrid(int32_t cols, int32_t rows)
    : cols_(std::clamp(cols, 1, kMaxSide)), rows_(std::clamp(rows, 1, kMaxSide)) {
  const size_t n = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  cells_.assign(n, kEmpty);
  ages_.assign(n, 0);
  energies_.assign(n, 0);
  moved_.assign(n, 0);
}

void PredatorPreyGrid::clear() {
  std::fill(cells_.begin(), cells_.end(), kEmpty);
  std::fill(ages_.begin(), ages_.end(), 0);
  std::fill(energies_.begin(), energies_.end(), 0);
  predatorCount = preyCount = 0;
}

void PredatorPreyGrid::populate(int32_t predators, int32_t prey, const Life& life) {
  clear();
  life_ = life;
  preyCount = place(prey, kPrey, life.preyBreedAge, 0);
  predatorCount = place(predators, kPredator, life.predatorBreedAge, life.predatorEnergy);
}

int32_t PredatorPreyGrid::place(int32_t count, char state, int32_t breedAge, int32_t energy) {
  const int32_t n = cellCount();
  int32_t placed = 0;
  int32_t free = static_cast<int32_t>(std::count(cells_.begin(), cells_.end(), kEmpty));
  for (; placed < count && free > 0; ++placed, --free) {
    int32_t cell = randomBelow(n);
    while (cells_[static_cast<size_t>(cell)] != kEmpty) cell = cell + 1 < n ? cell + 1 : 0;
    const size_t c = static_cast<size_t>(cell);
    cells_[c] = state;
    ages_[c] = randomBelow(breedAge);
    energies_[c] = energy;
  }
  return placed;
}

// Left, right, up and down, in that order; the ones holding state are
// counted and one of them is chosen at random.
int32_t PredatorPreyGrid::neighbour(int32_t cell, int32_t col, int32_t row, char state) const {
  const int32_t around[4] = {
      col > 0 ? cell - 1 : cell + cols_ - 1,
      col + 1 < cols_ ? cell + 1 : cell - col,
      row > 0 ? cell - cols_ : cell + (rows_ - 1) * cols_,
      row + 1 < rows_ ? cell + cols_ : col,
  };
  int32_t found[4];
  int32_t count = 0;
  for (int32_t c : around)
    if (cells_[static_cast<size_t>(c)] == state) found[count++] = c;
  return count == 0 ? -1 : found[randomBelow(count)];
}

void PredatorPreyGrid::step() {
  std::fill(moved_.begin(), moved_.end(), 0);
  for (const char kind : {kPredator, kPrey})
    for (int32_t row = 0, cell = 0; row < rows_; ++row)
      for (int32_t col = 0; col < cols_; ++col, ++cell) {
        const size_t c = static_cast<size_t>(cell);
        if (cells_[c] != kind || moved_[c]) continue;
        if (kind == kPredator) predatorStep(cell, col, row);
        else preyStep(cell, col, row);
      }
}

// A predator eats a neighbouring prey (and breeds in its place when of
// breeding age), else starves without energy, else moves or breeds into an
// empty neighbour, else stays.
void PredatorPreyGrid::predatorStep(int32_t cell, int32_t col, int32_t row) {
  const size_t c = static_cast<size_t>(cell);
  const bool breeds = ages_[c] == life_.predatorBreedAge;
  if (const int32_t prey = neighbour(cell, col, row, kPrey); prey >= 0) {
    --preyCount;
    predatorInto(c, static_cast<size_t>(prey), breeds, life_.predatorEnergy);
    return;
  }
  // Energies below 0 (a negative start) starve as well.
  if (energies_[c] <= 0) {
    cells_[c] = kEmpty;
    --predatorCount;
    ages_[c] = 0;
    return;
  }
  if (const int32_t room = neighbour(cell, col, row, kEmpty); room >= 0) {
    predatorInto(c, static_cast<size_t>(room), breeds, weaker(energies_[c]));
    return;
  }
  ages_[c] = breeds ? 0 : older(ages_[c]);
  energies_[c] = weaker(energies_[c]);
  moved_[c] = 1;
}

// The predator at c takes the cell `to` with the energy given: a newborn
// when it breeds (both young, the parent with full energy), else itself.
void PredatorPreyGrid::predatorInto(size_t c, size_t to, bool breeds, int32_t energy) {
  cells_[to] = kPredator;
  energies_[to] = energy;
  moved_[to] = 1;
  if (breeds) {
    ++predatorCount;
    ages_[c] = ages_[to] = 0;
    energies_[c] = life_.predatorEnergy;
    moved_[c] = 1;
  } else {
    cells_[c] = kEmpty;
    ages_[to] = older(ages_[c]);
    ages_[c] = energies_[c] = 0;
  }
}

// A prey moves or breeds into an empty neighbour, else stays.
void PredatorPreyGrid::preyStep(int32_t cell, int32_t col, int32_t row) {
  const size_t c = static_cast<size_t>(cell);
  const bool breeds = ages_[c] == life_.preyBreedAge;
  if (const int32_t room = neighbour(cell, col, row, kEmpty); room >= 0) {
    const size_t r = static_cast<size_t>(room);
    cells_[r] = kPrey;
    moved_[r] = 1;
    if (breeds) {
      ++preyCount;
      ages_[c] = ages_[r] = 0;
      moved_[c] = 1;
    } else {
      cells_[c] = kEmpty;
      ages_[r] = older(ages_[c]);
      ages_[c] = 0;
    }
    return;
  }
  ages_[c] = breeds ? 0 : older(ages_[c]);
  moved_[c] = 1;
}
