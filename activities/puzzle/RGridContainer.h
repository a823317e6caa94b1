// RGridContainer: a rectangle of columns x rows equal cells that takes
// shaped pieces. An answer's attribute describes its piece as
// "width;height;anchor column;anchor row;shape": the shape lists the box's
// cells row by row, "*" for a hole, any other character a cell of the piece.
// The grid keeps one character per cell (" " free, "*" blocked, else the
// piece covering it) and takes a piece where it fits at the cell under the
// answer's hot point or one of the eight around it. It is solved when its
// cells match a registered pattern, "~" matching any cell. Scripts can fix
// pieces in place for good (permanent pieces) and show the cells.
//
// Every stamp writes only cells inside the grid and is recorded, so taking
// a piece out frees exactly the cells it covered, wherever the answer has
// been moved since; the stamps of answers that were deleted are freed before
// the grid is next tested or read. A grid with no cells accepts nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/puzzle/RContainer.h"
#include "platform/draw/VXColor.h"

class VXCanvas;

// A piece description read from an attribute text. Good when width and
// height are at least 1, the anchor lies in the box and the shape holds at
// least width x height characters (those after are ignored).
struct GridPiece {
  int32_t width = 0, height = 0, anchorColumn = 0, anchorRow = 0;
  std::string shape;
  static std::optional<GridPiece> parse(const std::string& text);
};

class RGridContainer : public RContainer {
 public:
  // The grid's cells free (pattern 0), or blocked at the odd (1) or the even
  // (2) places of the row-by-row index; any other pattern starts free.
  RGridContainer(int32_t x, int32_t y, int32_t z, int32_t columns, int32_t rows, int32_t cellWidth,
                 int32_t cellHeight, int32_t pattern);
  // Everything but the permanent pieces and the placements' records.
  RGridContainer(const RGridContainer& other);
  ~RGridContainer() override;

  RObject* clone() const override;
  void registerBindings() override;
  void draw() override;

  bool hitTest(RAnswer* answer, int32_t* score) override;
  bool isFull() override { return false; }
  bool isSolved() override;
  void placeAnswer(RAnswer* answer) override;
  void onAnswerRemoved(RAnswer* answer, bool held) override;

  // Whether the answer's piece fits with its anchor on the cell (from 0).
  bool canPlace(RAnswer* answer, int32_t column, int32_t row);
  // Writes the piece (a "*" on the cell when the attribute is no piece) and
  // records what it wrote for the answer; cells outside the grid are skipped.
  void stampPiece(RAnswer* answer, int32_t column, int32_t row, bool permanent = false);
  // Frees the cells the answer's first placement stamped (not a permanent piece's).
  void erasePiece(RAnswer* answer);
  static bool matches(const std::string& pattern, const std::string& cells);
  void addAnswerMatch(const std::string& text) { matches_.push_back(text); }
  void dumpAnswerMatches() { matches_.clear(); }
  // Fixes the answer with its hot point on the cell's centre (from 0),
  // stamped without a fit test and disabled; nothing outside the grid.
  void addPermanentPiece(RAnswer* answer, int32_t column, int32_t row);
  // Frees each permanent piece's cells and enables it again.
  void clearPermanentPieces();
  const std::string& cells();
  // Whether the grid has any cell: columns, rows and cell sizes of at least
  // 1 and not more than kMaxCells cells.
  bool hasCells() const { return !cells_.empty(); }
  // The cell (from 0) of a stage point; only with cells.
  VXPoint cellOf(const VXPoint& p);
  static constexpr int64_t kMaxCells = 65536;

  int32_t isGridVisible() const { return gridVisible_; }
  void setGridVisible(int32_t flag);
  void drawCells(VXCanvas& canvas);

 private:
  struct Stamp {
    ObjectRef answer;  // by pointer: gone when the answer is deleted
    bool permanent = false;
    std::vector<std::pair<int32_t, char>> cells;  // index, character written
  };
  void freeCells(const Stamp& s);
  // Frees and forgets the stamps whose answer was deleted.
  void sweep();
  // The first candidate cell around the hot point's where the piece fits.
  std::optional<VXPoint> fitCell(RAnswer* answer);
  // Moves the answer's hot point onto the cell's centre and raises it over the grid.
  void centreOn(RAnswer* answer, int32_t column, int32_t row);
  std::optional<GridPiece> pieceOf(RAnswer* answer);

  int32_t getCellHProp(VXWord w);
  int32_t getCellVProp(VXWord w);
  int32_t getCellProp(VXWord w, bool vertical);
  int32_t getMatchStringProp(VXWord w);
  int32_t setFillColorIndexProp(VXWord w);
  int32_t getFillColorIndexProp(VXWord w);
  int32_t setGridColorIndexProp(VXWord w);
  int32_t getGridColorIndexProp(VXWord w);
  int32_t setGridVisibleProp(VXWord w);
  int32_t getGridVisibleProp(VXWord w);
  int32_t addAnswerMatchMethod();
  int32_t addPermanentPieceMethod();
  int32_t clearPermanentPiecesMethod();
  int32_t dumpAnswerMatchesMethod();

  int32_t gridVisible_ = 0;
  std::string cells_;
  int32_t pattern_ = 0;
  int32_t cellHeight_ = 0;
  int32_t cellWidth_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  VXColor fillColor_;
  VXColor gridColor_;
  std::vector<std::string> matches_;
  std::vector<Stamp> stamps_;  // placements and permanent pieces, oldest first
};
