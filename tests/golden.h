// Pictures compared with small checked-in PNG files (tests/golden/<name>.png).
// A mismatch fails with the number of differing pixels and the first of
// them, and writes <name>-actual.png beside the expected file; with the
// environment variable QV_UPDATE_GOLDENS=1 the expected file is written from
// the picture instead (and the check passes).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/types.h"
#include "tools/fixtures/PngImage.h"

namespace golden {

// The part of the frame the headless backend presented last (clipped to it).
qvtools::RgbImage presented(const host::Rect& area);
qvtools::RgbImage presented();

// The picture against <dir>/<name>.png; matches() uses tests/golden.
testing::AssertionResult matchesIn(const std::string& dir, const std::string& name,
                                   const qvtools::RgbImage& picture);
testing::AssertionResult matches(const std::string& name, const qvtools::RgbImage& picture);

}  // namespace golden
