// PredatorPreyGrid: the predator and prey population on a grid whose edges
// wrap around (a torus). Prey move and multiply; predators hunt prey,
// multiply and starve. One step computes one generation: first every
// predator, then every prey, each in cell order, an animal that moved or
// was born in this step not acting again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PredatorPreyGrid {
 public:
  static constexpr char kEmpty = ' ', kPrey = '.', kPredator = '*';
  // Grids are kept within 1..kMaxSide cells on each side.
  static constexpr int32_t kMaxSide = 1024;

  // Random numbers 0..32767; null: the engine's generator.
  using RandomSource = int32_t (*)();
  static void setRandomSource(RandomSource source);
  static int32_t randomBelow(int32_t n);  // 0..n-1; 0 when n < 1

  struct Life {
    int32_t predatorBreedAge = 0, preyBreedAge = 0, predatorEnergy = 0;
  };

  PredatorPreyGrid(int32_t cols, int32_t rows);

  // Every cell empty, every age and energy 0, both counts 0.
  void clear();
  // Clears, then places the prey and then the predators, each at a random
  // cell or the next empty one after it; placing stops when the grid is
  // full, and the counts hold what was placed.
  void populate(int32_t predators, int32_t prey, const Life& life);
  void step();

  int32_t cols() const { return cols_; }
  int32_t rows() const { return rows_; }
  int32_t cellCount() const { return cols_ * rows_; }
  const std::vector<char>& cells() const { return cells_; }
  const std::vector<int32_t>& ages() const { return ages_; }
  const std::vector<int32_t>& energies() const { return energies_; }
  const Life& life() const { return life_; }

  // The populations; scripts may set them.
  int32_t predatorCount = 0, preyCount = 0;

 private:
  // A random neighbour of the cell (at col, row) holding state, or -1.
  int32_t neighbour(int32_t cell, int32_t col, int32_t row, char state) const;
  int32_t place(int32_t count, char state, int32_t breedAge, int32_t energy);
  void predatorStep(int32_t cell, int32_t col, int32_t row);
  void predatorInto(size_t c, size_t to, bool breeds, int32_t energy);
  void preyStep(int32_t cell, int32_t col, int32_t row);

  int32_t cols_, rows_;
  std::vector<char> cells_;
  std::vector<int32_t> ages_, energies_;
  std::vector<uint8_t> moved_;
  Life life_;
};
