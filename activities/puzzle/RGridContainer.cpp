// RGridContainer: piece descriptions, the cells, the fit test and the
// recorded stamps, placement, permanent pieces and the drawing.
#include "activities/puzzle/RGridContainer.h"

#include <algorithm>
#include <climits>

#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// The range from tab to carriage return takes in newline, vertical tab and form feed. Comparing
// characters directly keeps the result independent of the locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number as a formatted scan reads one: blanks skipped, an
// optional sign, at least one digit; held at the 64-bit limits.
bool readNumber(const std::string& t, size_t& i, int64_t& out) {
  while (i < t.size() && isBlank(t[i])) ++i;
  bool negative = false;
  // Steps past either sign but takes just one, so "+-3" fails for want of a digit.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // Marked after the blanks and the sign, so that a lone "-" does not count as a number.
  const size_t first = i;
  int64_t v = 0;
  // The limit is tested before multiplying, so v * 10 + 9 cannot overflow. Once v has reached
  // INT64_MAX it stays there while the remaining digits are still consumed.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v > (INT64_MAX - 9) / 10 ? INT64_MAX : v * 10 + (t[i] - '0');
  out = negative ? -v : v;
  return i > first;
}

// Skips no blanks: "3;" is accepted and "3 ;" is not.
bool readSemicolon(const std::string& t, size_t& i) { return i < t.size() && t[i] == ';' ? (++i, true) : false; }

}  // namespace

// Reads width, height, anchor column, anchor row and then the shape, row by row. "2;2;1;2;AB*C" is
// a box of 2 by 2 with rows "AB" and "*C" and its anchor at column 1, row 2. Whatever breaks the
// form gives no piece at all.
std::optional<GridPiece> GridPiece::parse(const std::string& text) {
  int64_t n[4] = {};
  size_t i = 0;
  // The fourth number needs its semicolon too.
  for (int64_t& v : n)
    if (!readNumber(text, i, v) || !readSemicolon(text, i)) return std::nullopt;
  while (i < text.size() && isBlank(text[i])) ++i;
  // The shape is one word: it ends at the first blank, and text after that is ignored. No cell of
  // a shape can therefore be a blank.
  size_t end = i;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const int64_t length = static_cast<int64_t>(end - i);
  // The height is compared with a quotient instead of multiplying: for 7 characters and width 3, 7
  // / 3 is 2, so height 2 passes and 3 fails. The width is checked first because it is the
  // divisor.
  const int64_t w = n[0], h = n[1];
  // The box's cells counted without overflow: w x h <= length.
  if (w < 1 || h < 1 || w > length || h > length / w || length > INT32_MAX) return std::nullopt;
  // Anchors count from 1 and must lie inside the box, though the cell there may be a '*'.
  if (n[2] < 1 || n[2] > w || n[3] < 1 || n[3] > h) return std::nullopt;
  GridPiece p;
  p.width = static_cast<int32_t>(w);
  p.height = static_cast<int32_t>(h);
  p.anchorColumn = static_cast<int32_t>(n[2]);
  p.anchorRow = static_cast<int32_t>(n[3]);
  // Characters beyond width times height are dropped.
  p.shape = text.substr(i, static_cast<size_t>(w * h));
  return p;
}

RGridContainer::RGridContainer(int32_t x, int32_t y, int32_t z, int32_t columns, int32_t rows, int32_t cellWidth,
                               int32_t cellHeight, int32_t pattern)
    : RContainer(z),
      pattern_(pattern),
      cellHeight_(cellHeight),
      cellWidth_(cellWidth),
      columns_(columns),
      rows_(rows) {
  // All four sizes must be positive before any cell is made; the products are formed in 64 bits so
  // that large sizes can be compared with kMaxCells.
  const bool sized = columns >= 1 && rows >= 1 && cellWidth >= 1 && cellHeight >= 1;
  const int64_t n = sized ? int64_t{columns} * rows : 0;
  const bool some = n >= 1 && n <= kMaxCells;
  // A grid without cells keeps an empty box at its corner.
  const int64_t w = some ? int64_t{columns} * cellWidth : 0, h = some ? int64_t{rows} * cellHeight : 0;
  // The right and bottom edges follow from the cell sizes: x 10 with 8 columns of 32 ends at 266.
  setBoundsRect(VXRect(x, y, vxPosition(x + w), vxPosition(y + h)));
  markDirty(0);
  if (!some) return;
  // A blank marks a free cell; canPlace and freeCells rely on that.
  cells_.assign(static_cast<size_t>(n), ' ');
  if (pattern != 1 && pattern != 2) return;
  // Every second cell by running index is marked: in a 3 by 3 grid pattern 1 marks 1, 3, 5 and 7,
  // pattern 2 marks 0, 2, 4, 6 and 8. A '*' is not a blank, so canPlace refuses a covering piece
  // there.
  for (size_t i = pattern == 1 ? 1 : 0; i < cells_.size(); i += 2) cells_[i] = '*';
}

// stamps_ is left out on purpose of the list and starts empty in the copy, while cells_ is taken
// as it stands. A field added to the class must be added here too, or copies will get its default.
RGridContainer::RGridContainer(const RGridContainer& o)
    : RContainer(o),
      gridVisible_(o.gridVisible_),
      cells_(o.cells_),
      pattern_(o.pattern_),
      cellHeight_(o.cellHeight_),
      cellWidth_(o.cellWidth_),
      columns_(o.columns_),
      rows_(o.rows_),
      fillColor_(o.fillColor_),
      gridColor_(o.gridColor_),
      matches_(o.matches_) {}

// The permanent pieces are only forgotten: the answers stay as they are.
RGridContainer::~RGridContainer() = default;

RObject* RGridContainer::clone() const {
  auto* copy = new RGridContainer(*this);
  copyMembersTo(copy);
  return copy;
}

// The attribute is read and parsed anew on each call, so it may change between two calls. That is
// why a stamp records the cells it wrote instead of working them out again later.
std::optional<GridPiece> RGridContainer::pieceOf(RAnswer* answer) {
  if (!answer) return std::nullopt;
  const auto attribute = answer->getProperty("attribute");
  return attribute ? GridPiece::parse(*attribute) : std::nullopt;
}

// Gives a column and row from 0, which may lie outside the grid, so callers check or clamp it.
// Division drops the fraction toward zero: with cells 20 wide, a point 45 right of the edge is in
// column 2. The guard comes first because the cell sizes are divisors.
VXPoint RGridContainer::cellOf(const VXPoint& p) {
  if (!hasCells()) return VXPoint(-1, -1);
  return VXPoint(vxPosition((int64_t{p.x} - x()) / cellWidth_), vxPosition((int64_t{p.y} - y()) / cellHeight_));
}

// column and row, from 0, say where the piece's anchor goes. Sweeping first frees the cells of
// answers that are gone, which would otherwise block the piece.
bool RGridContainer::canPlace(RAnswer* answer, int32_t column, int32_t row) {
  sweep();
  if (!hasCells() || column < 0 || column >= columns_ || row < 0 || row >= rows_) return false;
  const auto piece = pieceOf(answer);
  if (!piece) return false;
  // The + 1 offsets the anchor's counting from 1: column 4 with anchor column 2 puts the box's
  // left at column 3.
  const int64_t left = int64_t{column} - piece->anchorColumn + 1, top = int64_t{row} - piece->anchorRow + 1;
  // The whole box must fit, even where its border holds just '*' cells.
  if (left < 0 || top < 0 || left + piece->width > columns_ || top + piece->height > rows_) return false;
  // A '*' in the shape is a hole and may lie over anything; each other character needs a blank
  // cell under it.
  for (int64_t j = 0; j < piece->height; ++j)
    for (int64_t i = 0; i < piece->width; ++i)
      if (piece->shape[static_cast<size_t>(j * piece->width + i)] != '*' &&
          cells_[static_cast<size_t>((top + j) * columns_ + left + i)] != ' ')
        return false;
  return true;
}

// Writes without testing the fit, so callers that care ask canPlace first. A piece reaching over
// the edge is cut off there.
void RGridContainer::stampPiece(RAnswer* answer, int32_t column, int32_t row, bool permanent) {
  if (!answer) return;
  // Holds a reference and not a bare pointer, so that sweep can tell when the answer no longer
  // exists.
  Stamp s{ObjectRef::to(answer), permanent, {}};
  const auto write = [&](int64_t c, int64_t r, char ch) {
    if (c < 0 || c >= columns_ || r < 0 || r >= rows_ || !hasCells()) return;
    // Cells run row by row: with 5 columns, column 2 of row 1 is index 7. The index and character
    // are recorded together so that freeCells can undo exactly this write.
    const auto index = static_cast<int32_t>(r * columns_ + c);
    cells_[static_cast<size_t>(index)] = ch;
    s.cells.emplace_back(index, ch);
  };
  if (const auto piece = pieceOf(answer)) {
    const int64_t left = int64_t{column} - piece->anchorColumn + 1, top = int64_t{row} - piece->anchorRow + 1;
    for (int64_t j = 0; j < piece->height; ++j)
      for (int64_t i = 0; i < piece->width; ++i) {
        const char ch = piece->shape[static_cast<size_t>(j * piece->width + i)];
        // Holes write nothing, so what shows through them belongs to whoever stamped it.
        if (ch != '*') write(left + i, top + j, ch);
      }
  } else {
    // An answer without a valid description takes a single cell, marked '*'.
    write(column, row, '*');
  }
  stamps_.push_back(std::move(s));
}

// A cell that something stamped over since keeps what is there now.
void RGridContainer::freeCells(const Stamp& s) {
  for (const auto& [index, ch] : s.cells)
    if (static_cast<size_t>(index) < cells_.size() && cells_[static_cast<size_t>(index)] == ch)
      cells_[static_cast<size_t>(index)] = ' ';
}

// Removes the first stamp of this answer that is not permanent and returns at once, as the erase
// has made the iterator invalid. Permanent stamps stay until clearPermanentPieces or until their
// answer is gone.
void RGridContainer::erasePiece(RAnswer* answer) {
  if (!answer) return;
  for (auto it = stamps_.begin(); it != stamps_.end(); ++it)
    if (!it->permanent && it->answer.resolve<RAnswer>() == answer) {
      freeCells(*it);
      stamps_.erase(it);
      return;
    }
}

// Drops the stamps, permanent ones included, whose answer no longer resolves, and frees their
// cells. Methods that read or fill the cells call it first, so the grid catches up when it is next
// used.
void RGridContainer::sweep() {
  for (auto it = stamps_.begin(); it != stamps_.end();) {
    if (it->answer.resolve<RAnswer>()) {
      ++it;
      continue;
    }
    freeCells(*it);
    it = stamps_.erase(it);
  }
}

// The reference is to the live string, so later placements show through it; copy it to keep a
// state.
const std::string& RGridContainer::cells() {
  sweep();
  return cells_;
}

// '~' accepts any character, so "A~C" matches "AXC". Just the common length is compared: "AB"
// matches "ABCD", and an empty pattern matches everything.
bool RGridContainer::matches(const std::string& pattern, const std::string& cells) {
  const size_t n = std::min(pattern.size(), cells.size());
  for (size_t i = 0; i < n; ++i)
    if (pattern[i] != '~' && pattern[i] != cells[i]) return false;
  return true;
}

// One matching pattern is enough; with no patterns the grid is not solved.
bool RGridContainer::isSolved() {
  const std::string& now = cells();
  return std::any_of(matches_.begin(), matches_.end(), [&](const std::string& m) { return matches(m, now); });
}

// Tries the cell under the hot point first and then its eight neighbours, from the upper left to
// the lower right. The first that fits wins, even if a later one is nearer.
std::optional<VXPoint> RGridContainer::fitCell(RAnswer* answer) {
  if (!answer || !hasCells()) return std::nullopt;
  const VXPoint c = cellOf(answer->hotPoint());
  static constexpr int32_t kAround[9][2] = {{0, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {1, 0},  {-1, 1},  {0, 1},  {1, 1}};
  for (const auto& d : kAround) {
    // The range is checked in 64 bits before the casts below narrow the values.
    const int64_t col = int64_t{c.x} + d[0], row = int64_t{c.y} + d[1];
    if (col < 0 || col >= columns_ || row < 0 || row >= rows_) continue;
    if (canPlace(answer, static_cast<int32_t>(col), static_cast<int32_t>(row)))
      return VXPoint(static_cast<int32_t>(col), static_cast<int32_t>(row));
  }
  return std::nullopt;
}

// The hot point decides, not the overlap: outside the box there is no hit however much the answer
// covers. The score is filled in before the fit test, so it may be set although the result is
// false.
bool RGridContainer::hitTest(RAnswer* answer, int32_t* score) {
  if (!answer || !hasCells()) return false;
  const VXPoint p = answer->hotPoint();
  if (bounds().isEmpty() || !bounds().contains(p)) return false;
  if (score) *score = overlapArea(bounds(), answer->innerRect());
  return fitCell(answer).has_value();
}

// Moves the answer so that its hot point lands on the middle of the cell: grid x 100, cells 20
// wide and column 3 give 100 + 60 + 10 = 170.
void RGridContainer::centreOn(RAnswer* answer, int32_t column, int32_t row) {
  const int64_t cx = int64_t{x()} + int64_t{cellWidth_} * column + cellWidth_ / 2;
  const int64_t cy = int64_t{y()} + int64_t{cellHeight_} * row + cellHeight_ / 2;
  const VXPoint p = answer->hotPoint();
  VXRect r = answer->bounds();
  // Empty bounds are not shifted and go to snapToRect as they are.
  if (!r.isEmpty()) {
    const int64_t dx = cx - p.x, dy = cy - p.y;
    r = VXRect(vxPosition(r.left + dx), vxPosition(r.top + dy), vxPosition(r.right + dx), vxPosition(r.bottom + dy));
  }
  // Taken before the snap, which may end the answer's life; setZ, which lifts it one above the
  // grid, must not run on an answer that is gone.
  auto life = answer->lifeToken();
  answer->snapToRect(r.left, r.top, r.right, r.bottom);
  if (!life.expired()) answer->setZ(vxPosition(int64_t{z()} + 1));
}

// A piece put in directly where none of the candidates fits goes onto its
// hot point's cell, held inside the grid, and covers no cell.
void RGridContainer::placeAnswer(RAnswer* answer) {
  sweep();
  if (!answer || !hasCells()) return;
  const auto target = fitCell(answer);
  // centreOn can end either object, so both tokens are taken beforehand and tested before stamps_
  // or the answer is used again.
  const auto mine = lifeToken();
  const auto its = answer->lifeToken();
  if (!target) {
    const VXPoint c = cellOf(answer->hotPoint());
    centreOn(answer, std::clamp(c.x, 0, columns_ - 1), std::clamp(c.y, 0, rows_ - 1));
    // A stamp without cells still puts the answer on record, so erasePiece and sweep treat it like
    // the others.
    if (!mine.expired() && !its.expired()) stamps_.push_back(Stamp{ObjectRef::to(answer), false, {}});
    return;
  }
  centreOn(answer, target->x, target->y);
  if (!mine.expired() && !its.expired()) stampPiece(answer, target->x, target->y);
}

void RGridContainer::onAnswerRemoved(RAnswer* answer, bool) {
  erasePiece(answer);
  sweep();
}

// Checks that the anchor's cell is in the grid but not whether the piece fits, so it can write
// over what is there. Disabling comes last, after the stamp is recorded.
void RGridContainer::addPermanentPiece(RAnswer* answer, int32_t column, int32_t row) {
  sweep();
  if (!answer || !hasCells() || column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
  const auto mine = lifeToken();
  const auto its = answer->lifeToken();
  centreOn(answer, column, row);
  if (mine.expired() || its.expired()) return;
  // The last argument makes erasePiece pass over this stamp.
  stampPiece(answer, column, row, true);
  answer->disable();
}

void RGridContainer::clearPermanentPieces() {
  sweep();
  // Taken out first: what enabling an answer runs leaves the walk alone.
  std::vector<Stamp> permanent;
  for (auto it = stamps_.begin(); it != stamps_.end();) {
    if (!it->permanent) {
      ++it;
      continue;
    }
    // Must come before the move below, which empties the stamp's list of cells.
    freeCells(*it);
    permanent.push_back(std::move(*it));
    it = stamps_.erase(it);
  }
  // Each reference is resolved at its turn, because enabling one answer may end another.
  for (const Stamp& s : permanent)
    if (RAnswer* a = s.answer.resolve<RAnswer>()) a->enable();
}

void RGridContainer::setGridVisible(int32_t flag) {
  gridVisible_ = flag;
  invalidate();  // the stage under it too, so that hidden cells go
}

void RGridContainer::draw() {
  if (!gridVisible_) return;
  if (VXMemCanvas* canvas = offscreenCanvas()) drawCells(*canvas);
}

// Pattern 1 fills the cells whose column and row add up to an odd number,
// pattern 2 those adding up to an even one; any other draws outlines only.
void RGridContainer::drawCells(VXCanvas& canvas) {
  // The canvas is shared with other drawing, so its pen settings are saved here and put back after
  // the loop.
  const int32_t width = canvas.frameWidth;
  const VXColor frame = canvas.frameColor, fill = canvas.fillColor;
  canvas.frameWidth = 1;
  canvas.frameColor = gridColor_;
  canvas.fillColor = fillColor_;
  canvas.fillOn = 0;
  const int64_t left = x(), top = y();
  for (int64_t i = 0; hasCells() && i < columns_; ++i)
    for (int64_t j = 0; j < rows_; ++j) {
      // With pattern 1 the cell at column 0, row 0 stays open and its right neighbour is filled;
      // pattern 2 does the reverse.
      if (pattern_ == 1) canvas.fillOn = (i + j) % 2 == 1;
      else if (pattern_ == 2) canvas.fillOn = (i + j) % 2 == 0;
      // Neighbouring cells use the same edge coordinate, the right of one being the left of the
      // next, so no gap opens between them.
      canvas.drawRect(VXRect(vxPosition(left + i * cellWidth_), vxPosition(top + j * cellHeight_),
                             vxPosition(left + (i + 1) * cellWidth_), vxPosition(top + (j + 1) * cellHeight_)));
    }
  canvas.fillOn = 0;
  // A saved width below 1 goes back as 1.
  canvas.frameWidth = width <= 0 ? 1 : width;
  canvas.frameColor = frame;
  canvas.fillColor = fill;
}

// The first three properties have no setter, so scripts can read the cell positions and the cell
// text but not write them.
void RGridContainer::registerBindings() {
  RContainer::registerBindings();
  using T = RGridContainer;
  addProperty<T>("answerGridCellH", nullptr, &T::getCellHProp);
  addProperty<T>("answerGridCellV", nullptr, &T::getCellVProp);
  addProperty<T>("answerMatchString", nullptr, &T::getMatchStringProp);
  addProperty<T>("fillColorIndex", &T::setFillColorIndexProp, &T::getFillColorIndexProp);
  addProperty<T>("gridColorIndex", &T::setGridColorIndexProp, &T::getGridColorIndexProp);
  addProperty<T>("isGridVisible", &T::setGridVisibleProp, &T::getGridVisibleProp);
  addMethod<T>("addAnswerMatch", &T::addAnswerMatchMethod);
  addMethod<T>("addPermanentPiece", &T::addPermanentPieceMethod);
  addMethod<T>("clearPermanentPieces", &T::clearPermanentPiecesMethod);
  addMethod<T>("dumpAnswerMatches", &T::dumpAnswerMatchesMethod);
}

int32_t RGridContainer::getCellHProp(VXWord w) { return getCellProp(w, false); }
int32_t RGridContainer::getCellVProp(VXWord w) { return getCellProp(w, true); }

// The hot point's column (row) from 1 of an answer this grid holds, else "".
int32_t RGridContainer::getCellProp(VXWord w, bool vertical) {
  // The answer is looked up by name first and then sought among this grid's own, so an answer held
  // elsewhere reads as empty too.
  const ObjectRef ref = ObjectRef::toNamed<RAnswer>(RArgList::next());
  RAnswer* a = ref.resolve<RAnswer>();
  const bool held = a && hasCells() && std::any_of(answers().begin(), answers().end(), [&](const ObjectRef& r) {
                      return resolveAnswer(r) == a;
                    });
  if (!held) {
    if (w) RMember::output(w).clear();
    return 1;
  }
  const VXPoint cell = cellOf(a->hotPoint());
  // Scripts count cells from 1, so the first column or row comes out as 1.
  return vxPutInt(w, vxPosition(int64_t{vertical ? cell.y : cell.x} + 1));
}

int32_t RGridContainer::getMatchStringProp(VXWord w) {
  if (w) RMember::output(w) = cells();
  return 1;
}

int32_t RGridContainer::setFillColorIndexProp(VXWord w) {
  // The colour is used at the next draw, which invalidate() asks for.
  fillColor_ = VXColor::paletteIndex(vxTextInt(w));
  invalidate();
  return 1;
}

int32_t RGridContainer::getFillColorIndexProp(VXWord w) { return vxPutInt(w, fillColor_.index); }

int32_t RGridContainer::setGridColorIndexProp(VXWord w) {
  gridColor_ = VXColor::paletteIndex(vxTextInt(w));
  invalidate();
  return 1;
}

int32_t RGridContainer::getGridColorIndexProp(VXWord w) { return vxPutInt(w, gridColor_.index); }
int32_t RGridContainer::setGridVisibleProp(VXWord w) { return setGridVisible(vxTextInt(w)), 1; }
int32_t RGridContainer::getGridVisibleProp(VXWord w) { return vxPutInt(w, gridVisible_); }
int32_t RGridContainer::addAnswerMatchMethod() { return addAnswerMatch(RArgList::next()), 1; }

int32_t RGridContainer::addPermanentPieceMethod() {
  const ObjectRef ref = ObjectRef::toNamed<RAnswer>(RArgList::next());
  // One declaration keeps the order: column is read before row.
  const int32_t column = RArgList::nextInt(), row = RArgList::nextInt();
  // Turns the script's counting from 1 into counting from 0, in 64 bits so that the smallest
  // int32_t does not overflow. An unknown name resolves to null, which addPermanentPiece ignores.
  addPermanentPiece(ref.resolve<RAnswer>(), vxPosition(int64_t{column} - 1), vxPosition(int64_t{row} - 1));
  return 1;
}

int32_t RGridContainer::clearPermanentPiecesMethod() { return clearPermanentPieces(), 1; }
int32_t RGridContainer::dumpAnswerMatchesMethod() { return dumpAnswerMatches(), 1; }
