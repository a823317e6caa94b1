// The golden-picture check: read the expected PNG, compare pixel by pixel,
// report and keep the actual picture on a mismatch, or rewrite the expected
// picture when asked to.
#include "golden.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "host/headless/display_headless.h"

namespace golden {
namespace {

// Compares a picture with its expected PNG file, or rewrites that file when the environment
// variable is exactly "1". A test usually cuts a picture out of the last presented frame and
// passes it to matches, which hands it to matchesIn with the golden directory. There an unusable
// picture is refused first, then comes either the rewrite or the comparison. A mismatch leaves the
// actual picture beside the expected one, and a later success or rewrite removes it.
bool updating() {
  const char* v = std::getenv("QV_UPDATE_GOLDENS");
  return v && std::string_view(v) == "1";
}

// The top byte is masked off, so 0xFF3070A0 prints as #3070A0.
std::string hex(uint32_t rgb) {
  char s[16];
  std::snprintf(s, sizeof s, "#%06X", rgb & 0xFFFFFFu);
  return s;
}

std::string sizeText(const qvtools::RgbImage& p) { return std::to_string(p.width) + "x" + std::to_string(p.height); }

// What differs between two pictures of the same size: empty when nothing.
std::string difference(const qvtools::RgbImage& expected, const qvtools::RgbImage& actual) {
  // Both pictures must have the same size, which matchesIn checks before calling: the loop indexes
  // both by one counter. The first index becomes a position by the width, for example 645 at width
  // 320 is (5, 2).
  size_t count = 0, first = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    if (actual.pixels[i] != expected.pixels[i] && count++ == 0) first = i;
  if (count == 0) return {};
  int32_t x = static_cast<int32_t>(first % actual.width), y = static_cast<int32_t>(first / actual.width);
  return std::to_string(count) + " of " + std::to_string(actual.pixels.size()) + " pixels differ; the first at (" +
         std::to_string(x) + ", " + std::to_string(y) + "): expected " + hex(expected.at(x, y)) + ", actual " +
         hex(actual.at(x, y));
}

}  // namespace

qvtools::RgbImage presented(const host::Rect& area) {
  host::Size size = host::headless::presentedSize();
  const std::vector<uint32_t>& frame = host::headless::presentedPixels();
  // Right and bottom are exclusive, so clipping to the frame's width and height keeps the row
  // copies inside the buffer.
  host::Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, size.w),
               std::min(area.bottom, size.h)};
  qvtools::RgbImage out;
  // An area wholly outside the frame gives an empty picture, which matchesIn reports as a failure.
  if (r.isEmpty()) return out;
  out.width = r.width();
  out.height = r.height();
  out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    auto row = frame.begin() + static_cast<ptrdiff_t>(y) * size.w;
    out.pixels.insert(out.pixels.end(), row + r.left, row + r.right);
  }
  return out;
}

qvtools::RgbImage presented() {
  host::Size size = host::headless::presentedSize();
  return presented(host::Rect{0, 0, size.w, size.h});
}

testing::AssertionResult matchesIn(const std::string& dir, const std::string& name,
                                   const qvtools::RgbImage& picture) {
  std::string expectedPath = dir + "/" + name + ".png", actualPath = dir + "/" + name + "-actual.png";
  // Comes before the update branch, so an empty picture cannot overwrite a good expected file.
  if (picture.pixels.empty() || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
    return testing::AssertionFailure() << name << ": the picture to check is empty";
  std::error_code ec;
  if (updating()) {
    std::filesystem::remove(actualPath, ec);
    if (!qvtools::writePngFile(expectedPath, picture))
      return testing::AssertionFailure() << name << ": " << expectedPath << " cannot be written";
    return testing::AssertionSuccess() << name << ": " << expectedPath << " rewritten";
  }
  qvtools::RgbImage expected;
  std::string error, why;
  // A missing or unreadable expected file is a mismatch too, so a new picture fails at first and
  // is kept as -actual.png for inspection.
  if (!qvtools::readPngFile(expectedPath, expected, error)) why = error;
  else if (expected.width != picture.width || expected.height != picture.height)
    why = "the picture is " + sizeText(picture) + ", the expected one " + sizeText(expected);
  else why = difference(expected, picture);
  if (why.empty()) {
    // The error code keeps this from throwing if the removal fails.
    std::filesystem::remove(actualPath, ec);
    return testing::AssertionSuccess();
  }
  bool kept = qvtools::writePngFile(actualPath, picture);
  return testing::AssertionFailure() << name << ": " << why << "\n  "
                                     << (kept ? "actual picture written to " + actualPath
                                              : actualPath + " cannot be written")
                                     << "\n  (QV_UPDATE_GOLDENS=1 rewrites the expected picture)";
}

testing::AssertionResult matches(const std::string& name, const qvtools::RgbImage& picture) {
  return matchesIn(QV_GOLDEN_DIR, name, picture);
}

}  // namespace golden
