// The display service's backend side: a presenter shows converted frames.
#pragma once

#include <memory>
#include <vector>

#include "host/display.h"

namespace host::display::detail {

struct PresentJob {
  const uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  Size size;
  const uint32_t* table = nullptr;  // 0xFFRRGGBB for each index
  const std::vector<Rect>* dirty = nullptr;
  bool full = false;                // every pixel (palette or size changed)
  bool outputChanged = false;       // the window was exposed or resized
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const PresentJob& job) = 0;
  virtual Point windowToFrame(Point p, Size frame) { (void)frame; return p; }
  virtual void frameClosed() {}
  virtual bool modeAvailable(int32_t w, int32_t h) = 0;
  virtual bool setExclusiveMode(int32_t w, int32_t h) = 0;
};

// Whether a box holds pixels and lies wholly inside the job's frame.
inline bool insideFrame(const PresentJob& job, const Rect& box) {
  return !box.isEmpty() && box.left >= 0 && box.top >= 0 && box.right <= job.size.w && box.bottom <= job.size.h;
}
// Converts one box of the job's frame through table (the job's own, or one
// derived from it) into dst, which points at the box's top-left pixel; a box
// not insideFrame is left out.
void convertBox(const PresentJob& job, const Rect& box, uint32_t* dst, int32_t dstPitchBytes, const uint32_t table[256]);

std::unique_ptr<Presenter> makeHeadlessPresenter();

}  // namespace host::display::detail
