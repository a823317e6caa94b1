// The headless presenter: keeps the presented picture for tests and counts
// presents, converting exactly what the SDL presenter would.
#include "host/headless/display_headless.h"

#include "host/detail/display_presenter.h"

namespace host {
namespace {

// Keeps the last presented frame, its boxes and the mode settings in one process-wide record,
// which the presenter fills and the test controls read through hd(). A present converts just the
// boxes it is given, so pixels outside them keep what earlier presents left there. Making a new
// presenter zeroes the present count and the box list, while the picture, offered modes, refusal
// and switch count carry over.
struct HeadlessDisplay {
  int presents = 0;
  bool full = false;
  std::vector<Rect> rects;
  std::vector<uint32_t> picture;
  Size size;
  std::vector<Size> modes{Size{640, 480}};
  bool refuse = false;
  int switches = 0;
};

HeadlessDisplay& hd() {
  static HeadlessDisplay d;
  return d;
}

class HeadlessPresenter final : public display::detail::Presenter {
 public:
  void present(const display::detail::PresentJob& job) override {
    HeadlessDisplay& d = hd();
    if (job.size.w != d.size.w || job.size.h != d.size.h) {
      // A new size starts from an all-zero picture, so after a partial present the area outside
      // its boxes reads as black.
      d.size = job.size;
      d.picture.assign(static_cast<size_t>(job.size.w) * static_cast<size_t>(job.size.h), 0);
    }
    ++d.presents;
    d.full = job.full;
    d.rects.clear();
    if (job.full) d.rects.push_back(Rect{0, 0, job.size.w, job.size.h});
    else d.rects = *job.dirty;
    // The picture holds 0x00RRGGBB: converting through the table without its
    // alpha byte touches only the presented boxes.
    uint32_t rgb[256];
    for (int i = 0; i < 256; ++i) rgb[i] = job.table[i] & 0x00FFFFFFu;
    for (const Rect& r : d.rects) {
      // A box that fails this test is not converted, yet it stays in the list that
      // lastPresentRects() returns.
      if (!display::detail::insideFrame(job, r)) continue;
      // Rows are stored without padding: at width 640, top 2 and left 5 give pixel 2 * 640 + 5 =
      // 1285.
      uint32_t* dst = d.picture.data() + static_cast<size_t>(r.top) * job.size.w + r.left;
      display::detail::convertBox(job, r, dst, job.size.w * 4, rgb);
    }
  }
  bool modeAvailable(int32_t w, int32_t h) override {
    for (const Size& m : hd().modes)
      if (m.w == w && m.h == h) return true;
    return false;
  }
  bool setExclusiveMode(int32_t w, int32_t h) override {
    // A refused or unlisted mode leaves the switch count alone.
    if (hd().refuse || !modeAvailable(w, h)) return false;
    ++hd().switches;
    return true;
  }
};

}  // namespace

namespace display::detail {
std::unique_ptr<Presenter> makeHeadlessPresenter() {
  HeadlessDisplay& d = hd();
  d.presents = 0;
  d.rects.clear();
  return std::make_unique<HeadlessPresenter>();
}
}  // namespace display::detail

namespace headless {
int presentCount() { return hd().presents; }
bool lastPresentWasFull() { return hd().full; }
const std::vector<Rect>& lastPresentRects() { return hd().rects; }
const std::vector<uint32_t>& presentedPixels() { return hd().picture; }
Size presentedSize() { return hd().size; }
void setDisplayModes(const std::vector<Size>& modes) { hd().modes = modes; }
void refuseExclusiveMode(bool refuse) { hd().refuse = refuse; }
int modeSwitches() { return hd().switches; }
}  // namespace headless
}  // namespace host
