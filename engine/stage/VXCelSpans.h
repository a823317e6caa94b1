// VXCelSpans: a cel's rows decoded once into opaque spans {skip, length,
// pixels}, adjacent fill and literal runs merged. Drawing from spans writes
// the same pixels as drawing from runs, with one copy per opaque span and
// rows above a clip passed over without decoding.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/stage/VXAseq.h"

class VXCelSpans {
 public:
  // Null when the runs do not decode into whole rows within their bytes.
  static std::unique_ptr<VXCelSpans> build(const VXCelRef& cel);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // Row i's spans lie in [rowBegin(i), rowEnd(i)): each a skip byte, a length
  // byte, then the pixels (long stretches are split).
  const uint8_t* rowBegin(int32_t i) const { return data_.data() + rows_[static_cast<size_t>(i)]; }
  const uint8_t* rowEnd(int32_t i) const { return data_.data() + rows_[static_cast<size_t>(i) + 1]; }
  size_t bytes() const { return data_.size(); }

 private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> rows_;
  std::vector<uint8_t> data_;
};
