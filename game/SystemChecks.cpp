// System and display checks, and the palette highlight.
#include "game/SystemChecks.h"

#include <algorithm>
#include <cmath>

namespace {

// Decides from given facts whether the game may start and in which display mode, and separately
// brightens a palette by way of HSV. The checks run in a fixed order and stop at the first fatal
// message or declined warning. The result begins with mayStart false, so an early return is a
// refusal.
constexpr uint64_t kMinVirtual = 8ull * 1024 * 1024;

// Resolution and colour depth, for the ordinary (not exclusive) display.
bool checkScreen(const SystemFacts& f, const CheckDialogs& d) {
  if (!(f.screenWidth == 640 && f.screenHeight == 480)) {
    // One short side is enough to refuse: 800x400 is fatal, while 800x600 only asks.
    if (f.screenWidth < 640 || f.screenHeight < 480) {
      d.fatal(1016);
      return false;
    }
    if (!d.warn(1015, 1027, "informResolutionWarning")) return false;
  }
  if (f.bitsPerPixel < 8) {
    d.fatal(1018);
    return false;
  }
  if (f.bitsPerPixel > 8 && !d.warn(1017, 1027, "informColorsWarning")) return false;
  return true;
}

}  // namespace

CheckResult runSystemChecks(const SystemFacts& f, const CheckDialogs& d) {
  CheckResult r;
  if (f.processorIs386) {
    d.fatal(1010);
    return r;
  }
  if (f.availableVirtualBytes < kMinVirtual) {
    d.fatal(1020);
    return r;
  }
  if (!f.soundDeviceOpens) {
    d.fatal(1019);
    return r;
  }
  r.displayMode = 3;
  if (f.useDirectDraw == 0) {
    if (!checkScreen(f, d)) return r;
    r.mayStart = true;
    return r;
  }
  if (!f.directDrawPresent) {
    if (!d.warn(1002, 1027, "informDirectDrawNotFoundWarning")) return r;
  } else if (!f.directDrawModeOffered) {
    if (!d.warn(1001, 1027, "informDirectDrawSwitchFailedWarning")) return r;
  } else {
    r.directDraw = true;
    // DirectDraw may be chosen and the mode still be 3; the screen is then checked below as for
    // the ordinary display.
    r.displayMode = f.displayFullScreen != 0 ? 5 : 3;
  }
  // Whenever the game ends up in the ordinary display, that display must do.
  if (r.displayMode == 3 && !checkScreen(f, d)) return r;
  r.mayStart = true;
  return r;
}

void brightenPalette(VXColor* colours) {
  for (int i = 10; i <= 245; ++i) {
    VXColor& c = colours[i];
    double r = c.red / 65535.0, g = c.green / 65535.0, b = c.blue / 65535.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double v = mx, s = mx == 0 ? 0 : (mx - mn) / mx, h = 0;
    // A grey has equal maximum and minimum, so the divisions below would divide by zero; its hue
    // stays 0.
    if (s != 0) {
      double rc = (mx - r) / (mx - mn), gc = (mx - g) / (mx - mn), bc = (mx - b) / (mx - mn);
      if (r == mx) h = (bc - gc) * 60;
      else if (g == mx) h = (2 + rc - bc) * 60;
      else h = (4 + gc - rc) * 60;
      // Red as the maximum with more blue than green gives a negative hue: red 1, green 0, blue
      // 0.5 gives (0.5 - 1) * 60 = -30, hence 330.
      if (h < 0) h += 360;
    }
    v = std::min(1.0, v + 0.13);
    double out[3];
    if (s == 0) {
      out[0] = out[1] = out[2] = v;
    } else {
      double hh = h / 60;
      int sector = static_cast<int>(hh);
      double frac = std::fmod(hh, 1.0);
      double p = v * (1 - s), q = v * (1 - s * frac), t = v * (1 - s * (1 - frac));
      // Hue 330 is 5.5 sixths: sector 5 with fraction 0.5, so red gets v, green p and blue q.
      switch (sector % 6) {
        case 0: out[0] = v; out[1] = t; out[2] = p; break;
        case 1: out[0] = q; out[1] = v; out[2] = p; break;
        case 2: out[0] = p; out[1] = v; out[2] = t; break;
        case 3: out[0] = p; out[1] = q; out[2] = v; break;
        case 4: out[0] = t; out[1] = p; out[2] = v; break;
        default: out[0] = v; out[1] = p; out[2] = q; break;
      }
    }
    c.red = static_cast<uint16_t>(out[0] * 65535);
    c.green = static_cast<uint16_t>(out[1] * 65535);
    c.blue = static_cast<uint16_t>(out[2] * 65535);
    c.index = -1;
    // Near-white is pulled down: grey 0xE000 is 0.875, rises past 1 and is cut to 1.0, giving
    // 0xFFFF and then 0xFE00.
    if (c.red >= 0xFF00 && c.green >= 0xFF00 && c.blue >= 0xFF00) c.red = c.green = c.blue = 0xFE00;
    else if (c.red <= 0x0100 && c.green <= 0x0100 && c.blue <= 0x0100) c.red = c.green = c.blue = 0x0100;
  }
}
