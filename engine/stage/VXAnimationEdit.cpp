// VXAnimation: watermarks, colour edits of cels, and the editing of
// sequences and frame records.
#include <cmath>

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqResource.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/draw/VXMemCanvas.h"
#include "engine/stage/VXCelEdit.h"

namespace {

// Changes an animation's colours, sequences and frame records. Watermark tables map each palette
// index to the index nearest a shifted colour, while replace and swap edit the cels' runs and
// report each edited cel to the resource. A sequence is an array of frame records closed by an end
// record; table_ points at each array, and records_ must point at the same array as the current
// sequence's entry. Inserting first gives the sequence an owned vector with room to grow, then
// renews both pointers and moves the current and displayed positions along.
struct Hsv {
  double h = 0, s = 0, v = 0;  // hue in degrees
};

Hsv toHsv(const VXColor& c) {
  double r = c.red, g = c.green, b = c.blue;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsv o;
  o.v = mx / 65535.0;
  // Black would divide by zero here, so its saturation is set to 0.
  o.s = mx > 0 ? (mx - mn) / mx : 0;
  // Greys leave with hue 0, before the spread d, which is 0 for them, is used as a divisor.
  if (o.s == 0) return o;
  double d = mx - mn;
  // Adding 6 before the remainder keeps hues just below red positive: (g - b) / d of -0.5 becomes
  // 5.5, or 330 degrees.
  if (mx == r) o.h = 60 * std::fmod((g - b) / d + 6, 6);
  else if (mx == g) o.h = 60 * ((b - r) / d + 2);
  else o.h = 60 * ((r - g) / d + 4);
  return o;
}

void fromHsv(const Hsv& c, double out[3]) {
  if (c.s == 0) {
    out[0] = out[1] = out[2] = c.v * 65535.0;
    return;
  }
  double h = std::fmod(c.h, 360.0) / 60.0;
  // The sector picks a table row and f is the position within it. Hue 210 gives h 3.5, sector 3
  // and f 0.5; with s and v at 1 the row {p, q, v} yields 0, 32767.5, 65535.
  int sector = static_cast<int>(h) % 6;
  double f = h - std::floor(h);
  double p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
  const double table[6][3] = {{c.v, t, p}, {q, c.v, p}, {p, c.v, t}, {p, q, c.v}, {t, p, c.v}, {c.v, p, q}};
  for (int k = 0; k < 3; ++k) out[k] = table[sector][k] * 65535.0;
}

uint8_t nearestIndex(const VXColor pal[256], const double rgb[3]) {
  // A negative best means no entry has been measured yet. The strict comparison below gives ties
  // to the lowest index.
  double best = -1;
  int index = 0;
  for (int k = 0; k < 256; ++k) {
    double dr = pal[k].red - rgb[0], dg = pal[k].green - rgb[1], db = pal[k].blue - rgb[2];
    double d = dr * dr + dg * dg + db * db;
    if (best < 0 || d < best) best = d, index = k;
  }
  return static_cast<uint8_t>(index);
}

}  // namespace

void VXAnimation::makeWatermark(int32_t n, const VXWatermarkEntry* entries) {
  // Clearing comes before the argument checks, so a call with no entries just removes the old
  // watermark.
  clearWatermark();
  VXMemCanvas* stage = offscreenCanvas();
  if (n <= 0 || !entries || !stage) return;
  setZ(32764);
  VXColor pal[256];
  stage->getPalette(pal);
  watermarkTables_.resize(static_cast<size_t>(n));
  watermarkIndices_.resize(static_cast<size_t>(n));
  for (int32_t e = 0; e < n; ++e) {
    watermarkIndices_[static_cast<size_t>(e)] = entries[e].index;
    for (int p = 0; p < 256; ++p) {
      Hsv c = toHsv(pal[p]);
      // Saturation and value shifts are added and held within 0 to 1: 0.8 shifted by 0.3 gives
      // 1.0.
      c.s = std::clamp(c.s + entries[e].saturation, 0.0, 1.0);
      c.v = std::clamp(c.v + entries[e].value, 0.0, 1.0);
      // The hue change is a fraction of a full turn; the hue wraps round.
      c.h = std::fmod(std::fmod(c.h + entries[e].hue * 360.0, 360.0) + 360.0, 360.0);
      double rgb[3];
      fromHsv(c, rgb);
      watermarkTables_[static_cast<size_t>(e)][static_cast<size_t>(p)] = nearestIndex(pal, rgb);
    }
  }
  watermarkCount_ = n;
  // The pointers are collected after the tables have their final size, since resizing the vector
  // could move them. blitState hands this list to the blitters.
  watermarkTablePtrs_.clear();
  for (const auto& t : watermarkTables_) watermarkTablePtrs_.push_back(t.data());
}

void VXAnimation::clearWatermark() {
  watermarkTables_.clear();
  watermarkIndices_.clear();
  watermarkTablePtrs_.clear();
  watermarkCount_ = 0;
}

void VXAnimation::watermarkUpkeep() {
  if (watermarkCount_ == 0 || !window_) return;
  const VXRect b = bounds();
  // A pending redraw that touches the bounds settles the matter, and the overlap search is
  // skipped.
  if (window_->pendingRegion(window_->bufferIndex()).intersects(VXRegion(b))) return invalidate();
  VXRegion u;
  window_->displayList().forEach([&](VXTrinket* t) {
    if (t == this || !t->isVisible()) return;
    VXRect r = b;
    r.intersect(t->bounds());
    if (!r.isEmpty()) u.unite(r);
  });
  VXRect ub = u.bounds();
  // Only a change in the box around all overlaps asks for a redraw. If the same trinkets cover the
  // same box as last time, nothing happens; with no overlap the remembered box stays.
  if (!u.isEmpty() && !ub.equals(overlap_)) {
    overlap_ = ub;
    invalidate();
  }
}

void VXAnimation::replacePaletteEntries(int32_t n, const uint8_t* from, const uint8_t* to, int32_t cel) {
  VXMemCanvas* stage = offscreenCanvas();
  if (!resource_ || !stage || stage->depth() != 8 || n <= 0) return;
  if (cel == -1) cel = cel_;
  // A cel of -1 has become the current one above, and -2 means the whole set: with 5 cels the loop
  // runs from 0 to 4.
  int32_t first = cel == -2 ? 0 : cel, last = cel == -2 ? resource_->info().celCount - 1 : cel;
  for (int32_t k = first; k <= last; ++k) {
    VXCelRef c = resource_->info().cel(k);
    if (!c) continue;
    vxCelReplaceColors(resource_->celRuns(k), c.bytes, c.width, c.height, n, from, to);
    resource_->celEdited(k);
  }
  invalidate();
}

void VXAnimation::replacePaletteEntry(uint8_t from, uint8_t to, int32_t cel) { replacePaletteEntries(1, &from, &to, cel); }

void VXAnimation::swapPaletteEntries(uint8_t a, uint8_t b, int32_t cel) {
  VXMemCanvas* stage = offscreenCanvas();
  if (!resource_ || !stage || stage->depth() != 8) return;
  if (cel == -1) cel = cel_;
  int32_t first = cel == -2 ? 0 : cel, last = cel == -2 ? resource_->info().celCount - 1 : cel;
  for (int32_t k = first; k <= last; ++k) {
    VXCelRef c = resource_->info().cel(k);
    if (!c) continue;
    // Both indices are exchanged in one call because two replacements in turn would merge them: a
    // to b, then b to a, leaves only a.
    vxCelSwapColors(resource_->celRuns(k), c.bytes, c.width, c.height, a, b);
    resource_->celEdited(k);
  }
  invalidate();
}

// ---- Sequences and frame records ---------------------------------------------

void VXAnimation::makeOwned(int32_t s, size_t extra) {
  size_t k = static_cast<size_t>(s);
  if (owned_[k]) {
    owned_[k]->reserve(owned_[k]->size() + extra);
  } else {
    const VXFrameRecord* r = table_[k];
    size_t n = 0;
    while (r[n].cel != VXAseqCode::kEnd) ++n;
    // The end record is copied too. Three records make a vector of 4, and with extra 1 the reserve
    // asks for 5.
    owned_[k] = std::make_unique<std::vector<VXFrameRecord>>(r, r + n + 1);
    owned_[k]->reserve(n + 1 + extra);
  }
  // Reserving may have moved the vector, so table_, and records_ for the current sequence, must be
  // renewed before anyone reads through them.
  table_[k] = owned_[k]->data();
  if (s == sequence_) records_ = table_[k];
}

int32_t VXAnimation::addSequence(const VXFrameRecord* records) {
  if (!resource_) return sequenceCount();
  auto seq = std::make_unique<std::vector<VXFrameRecord>>();
  for (size_t i = 0; records && records[i].cel != VXAseqCode::kEnd; ++i) seq->push_back(records[i]);
  VXFrameRecord end;
  end.cel = VXAseqCode::kEnd;
  // The loop stops with the vector's size equal to the index of the caller's end record, so that
  // record is copied with all its fields. Null records give a sequence holding just an end.
  seq->push_back(records ? records[seq->size()] : end);
  table_.push_back(seq->data());
  owned_.push_back(std::move(seq));
  modified_ = 1;
  return sequenceCount();
}

void VXAnimation::removeSequence(int32_t s) {
  if (s == -1) s = sequence_;
  if (s < 0 || s >= sequenceCount() || sequenceCount() <= 1) return;  // the last sequence stays
  table_.erase(table_.begin() + s);
  owned_.erase(owned_.begin() + s);
  // The count has already dropped by one. Removing index 2 of 3 selects 1, while removing index 0
  // selects the record list that moved into 0.
  int32_t next = s < sequenceCount() ? s : s - 1;
  setSequence(next, true);
  modified_ = 1;
}

void VXAnimation::setFrameRecord(const VXFrameRecord& record, int32_t i) {
  if (i == -1) i = current_;
  // Records before the end record only: every sequence keeps its end.
  if (!records_ || i < 0 || i >= recordCount_) return;
  records_[i] = record;
  // The new record may itself carry the end code and cut the sequence short, so the positions are
  // checked against the count again below.
  recount();
  if (current_ > recordCount_) current_ = recordCount_;
  if (displayed_ > recordCount_) displayed_ = current_;
  modified_ = 1;
}

void VXAnimation::setFrameValues(int32_t cel, int32_t px, int32_t py, int32_t param, int32_t i) {
  // The record's fields run x, y, cel, param, unlike the arguments, and each is narrowed to 16
  // bits.
  VXFrameRecord r{static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<int16_t>(cel),
                  static_cast<int16_t>(param)};
  setFrameRecord(r, i);
}

void VXAnimation::removeFrame(int32_t i) {
  if (i == -1) i = current_;
  if (!records_ || i < 0 || i >= recordCount_) return;
  // If the current record is the one removed, this step and the next cancel out, and the index
  // then names the record that moves into its place. A current position of 5 with record 2 removed
  // becomes 4.
  if (current_ == i) current_ = i + 1;
  if (current_ > i) --current_;
  if (displayed_ > i) --displayed_;
  for (int32_t k = i; k < recordCount_; ++k) records_[k] = records_[k + 1];  // the end record moves down too
  --recordCount_;
  modified_ = 1;
}

void VXAnimation::insertFrameRecord(const VXFrameRecord& record, int32_t i) {
  if (i == -1) i = current_;
  // Unlike removal, i may equal recordCount_, which inserts just before the end record.
  if (!records_ || i < 0 || i > recordCount_) return;
  makeOwned(sequence_, 1);
  auto& seq = *owned_[static_cast<size_t>(sequence_)];
  seq.insert(seq.begin() + i, record);
  table_[static_cast<size_t>(sequence_)] = records_ = seq.data();
  // Positions at or past the insertion point move up one to stay on the same records.
  if (current_ >= i) ++current_;
  if (displayed_ >= i) ++displayed_;
  recount();
  modified_ = 1;
}

void VXAnimation::insertFrameValues(int32_t cel, int32_t px, int32_t py, int32_t param, int32_t i) {
  VXFrameRecord r{static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<int16_t>(cel),
                  static_cast<int16_t>(param)};
  insertFrameRecord(r, i);
}

void VXAnimation::attachSound(int32_t soundId, int32_t frame) {
  if (frame == -1) frame = frameNumber();
  if (frame < 1 || !records_) return;
  int32_t i = 0, seen = 0;
  // Counts real frames, skipping code records with a negative cel. For cel 4, a sound, cel 5 and
  // frame 2 it stops at index 2, so the cue lands just before cel 5. A frame beyond the last
  // leaves i at recordCount_, and the cue goes before the end record.
  for (; i < recordCount_; ++i)
    if (records_[i].cel >= 0 && ++seen == frame) break;
  insertFrameValues(VXAseqCode::kSound, 0, 0, soundId, i);
}
