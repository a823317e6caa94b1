// The demo's landscape, gull, windmill and push-button looks, drawn in code.
#include "tools/demo/DemoArt.h"

#include <algorithm>
#include <cmath>

namespace qvtools::demo {
namespace {

// Draws the demo's pictures from formulas and fixed coordinates, with y growing downwards. The
// landscape is built from back to front on one image, each layer painting over the last, and the
// trees and flowers take their height from the same ridge functions that shape the hills. The
// gull's cels and its flight path are made apart but belong together: the path names cels by their
// index. Small figures are filled first and outlined last, and buttons share the text inking used
// elsewhere. The flower sequence starts from a fixed seed, so equal fonts give an equal landscape.
constexpr double kSunX = 524, kSunY = 112, kSunRadius = 30;
constexpr double kHorizon = 330;  // where the sky is palest

// A colour at a position along a ramp; the stops of a ramp must stand in rising order.
struct Stop {
  double at;
  Rgb colour;
};

// Finds the first stop at or beyond t and mixes it with the one before. Values outside the ramp
// take the end colours. The list must not be empty, and two stops at different positions keep the
// division from being by zero.
Rgb ramp(const std::vector<Stop>& stops, double t) {
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at)
      return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops.back().colour;
}

Rgb skyAt(double x, double y) {
  static const std::vector<Stop> stops = {
      {0.0, {34, 84, 170}}, {0.45, {86, 148, 214}}, {0.8, {170, 200, 226}}, {1.0, {248, 216, 168}}};
  // The shown top (16) maps to 0 and the horizon (330) to 1, so y = 173 gives 0.5; rows below the
  // horizon keep the last colour.
  Rgb c = ramp(stops, (y - kShownTop) / (kHorizon - kShownTop));
  // A glow round the sun: a share of 0.65 at its centre, falling to about 0.24 at 85 pixels.
  const double d = std::hypot(x - kSunX, y - kSunY);
  return mix(c, Rgb{255, 238, 178}, 0.65 * std::exp(-d / 85.0));
}

void paintSky(Image& img) {
  for (int32_t y = 0; y < img.height(); ++y)
    for (int32_t x = 0; x < img.width(); ++x) img.set(x, y, skyAt(x, y));
  // Halo, disc and bright core, with radii 36, 30 and 23; the largest must come first or it would
  // tint the others.
  img.fillEllipse(kSunX, kSunY, kSunRadius + 6, kSunRadius + 6, Rgb{255, 236, 170}, 0.35);
  img.fillEllipse(kSunX, kSunY, kSunRadius, kSunRadius, Rgb{255, 226, 120});
  img.fillEllipse(kSunX - 3, kSunY - 3, kSunRadius - 7, kSunRadius - 7, Rgb{255, 246, 200});
}

void paintCloud(Image& img, double cx, double cy, double s) {
  struct Puff {
    double dx, dy, rx, ry;
  };
  const Puff puffs[] = {{0, 0, 30, 13}, {-25, 5, 20, 10}, {27, 5, 22, 9}, {6, -8, 19, 12}, {-10, -5, 15, 10}};
  // The shaded undersides, 3 * s lower, are all painted before the white puffs; in a single loop a
  // later puff's shade would fall on an earlier puff's white.
  for (const Puff& p : puffs)
    img.fillEllipse(cx + p.dx * s, cy + p.dy * s + 3 * s, p.rx * s, p.ry * s, Rgb{206, 214, 234}, 0.9);
  for (const Puff& p : puffs) img.fillEllipse(cx + p.dx * s, cy + p.dy * s, p.rx * s, p.ry * s, Rgb{252, 252, 255}, 0.92);
}

// The ridges give the y of a hill's top edge at x, so a smaller value is a higher hill. The sums
// of sines keep the far one within 285 to 347 and the near one within 396 to 432.
double farRidge(double x) { return 316 + 20 * std::sin(x / 97 + 1.3) + 11 * std::sin(x / 41 + 0.4); }
double midRidge(double x) { return 356 + 24 * std::sin(x / 130 + 2.1) + 8 * std::sin(x / 53); }
double nearRidge(double x) { return 414 + 13 * std::sin(x / 160 + 0.7) + 5 * std::sin(x / 37 + 2); }

// One row of hills: every column from its ridge down, the ridge pixel
// covered in part; colour(x, depth below the ridge, slope).
template <typename Ridge, typename Colour>
void paintHills(Image& img, Ridge ridge, Colour colour) {
  for (int32_t x = 0; x < img.width(); ++x) {
    // Sampled at the pixel's centre. The slope is the change per pixel over two pixels, positive
    // where the hill falls to the right.
    const double r = ridge(x + 0.5), slope = (ridge(x + 1.5) - ridge(x - 0.5)) / 2;
    // Starts at the row the ridge passes through: for r = 316.3, row 316 is covered by 0.7 and the
    // rows below fully, which smooths the edge.
    for (int32_t y = std::max(0, static_cast<int32_t>(std::floor(r))); y < img.height(); ++y)
      img.blend(x, y, colour(x, y - r, slope), std::clamp(y + 1 - r, 0.0, 1.0));
  }
}

void paintLand(Image& img) {
  // The far hills are mixed with the sky's colour at the horizon, so they seem to fade into the
  // distance.
  const Rgb haze = skyAt(kSunX, kHorizon);
  paintHills(img, farRidge, [&](int32_t, double depth, double) {
    return mix(mix(Rgb{104, 146, 164}, Rgb{80, 124, 132}, depth / 60), haze, 0.3);
  });
  paintHills(img, midRidge, [](int32_t, double depth, double slope) {
    const Rgb base = mix(Rgb{94, 162, 74}, Rgb{54, 116, 52}, depth / 80);
    // Ground falling to the right is lit more, level ground gets a share of 0.3 * 0.35 at the
    // ridge, and the light fades with depth.
    return mix(base, Rgb{168, 210, 110}, std::clamp(0.3 + slope, 0.0, 1.0) * 0.35 * std::exp(-depth / 40));
  });
}

void paintTrees(Image& img) {
  const double xs[] = {62, 84, 238, 262, 284, 602, 628};
  for (double x : xs) {
    // The foot is set 8 pixels below the ridge so that the trunk stands in the hill and not on its
    // edge.
    const double base = midRidge(x) + 8;
    img.fillRect(static_cast<int32_t>(x) - 1, static_cast<int32_t>(base - 12), static_cast<int32_t>(x) + 2,
                 static_cast<int32_t>(base + 2), Rgb{92, 62, 40});
    img.fillEllipse(x, base - 18, 10, 12, Rgb{36, 94, 46});
    img.fillEllipse(x + 3, base - 21, 5, 6, Rgb{70, 136, 62}, 0.85);
  }
}

void paintMeadow(Image& img) {
  paintHills(img, nearRidge, [](int32_t, double depth, double) {
    return mix(Rgb{136, 198, 88}, Rgb{58, 136, 48}, depth / 100);
  });
  // Flowers where a small fixed sequence puts them.
  uint32_t seed = 12345;
  // The product wraps at 32 bits, which is well defined for unsigned values. The high half is used
  // because the low bits of such a sequence repeat quickly. n must not be 0.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const Rgb petals[] = {{250, 250, 244}, {252, 222, 84}, {240, 142, 172}};
  for (int i = 0; i < 150; ++i) {
    // The calls to next must keep their order, since each one moves the sequence on and a change
    // would shift every later flower. x falls within 16 to 655.
    const int32_t x = kShownLeft + static_cast<int32_t>(next(kCanvasWidth - 2 * kShownLeft));
    const int32_t top = static_cast<int32_t>(nearRidge(x)) + 8;
    // y stays below 496, and the max keeps next from being given 0.
    const int32_t y = top + static_cast<int32_t>(next(static_cast<uint32_t>(std::max(1, 496 - top))));
    const Rgb c = petals[next(3)];
    img.set(x, y, c);
    // Flowers further down the slope are two pixels wide, so they look nearer.
    if (y > top + 30) img.set(x + 1, y, c);
    img.set(x, y + 1, Rgb{48, 112, 44});
  }
}

// Text with a dark outline and a soft shadow, inked with a top-to-bottom ramp.
void paintTitle(Image& img, const BitmapFont& font, const std::string& text, int32_t x0, int32_t y0, Rgb top,
                Rgb bottom, Rgb outline, int32_t shadow) {
  const std::vector<std::string> ink = renderText(font, text);
  // Answers false outside the text, so the loops below may ask about neighbours beyond its edge.
  auto inked = [&](int32_t x, int32_t y) {
    return y >= 0 && y < static_cast<int32_t>(ink.size()) && x >= 0 && x < static_cast<int32_t>(ink[y].size()) &&
           ink[y][x] == '#';
  };
  const int32_t h = static_cast<int32_t>(ink.size()), w = h ? static_cast<int32_t>(ink[0].size()) : 0;
  // One pixel wider than the text on each side to leave room for the outline. The letters follow
  // in a loop of their own, on top of shadow and outline.
  for (int32_t y = -1; y <= h; ++y)
    for (int32_t x = -1; x <= w; ++x) {
      if (inked(x - shadow, y - shadow)) img.blend(x0 + x, y0 + y, Rgb{24, 36, 80}, 0.45);
      bool near = false;
      // d walks the 3 by 3 square round the pixel: d = 5 gives the offset (1, 0), the right-hand
      // neighbour.
      for (int32_t d = 0; d < 9; ++d) near = near || inked(x + d % 3 - 1, y + d / 3 - 1);
      if (near && !inked(x, y)) img.set(x0 + x, y0 + y, outline);
    }
  // The ramp runs from the first row to the font's ascent; the max avoids a division by zero.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (inked(x, y)) img.set(x0 + x, y0 + y, mix(top, bottom, y / static_cast<double>(std::max(1, font.ascent))));
}

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGrey{192, 192, 192}, kDarkGrey{128, 128, 128},
    kMidGrey{160, 160, 164}, kYellow{255, 255, 0}, kDarkRed{128, 0, 0}, kCream{255, 251, 240}, kOlive{128, 128, 0};

}  // namespace

void outline(Image& img, Rgb colour, uint8_t solid) {
  // Tests read this copy. On the image itself, pixels just coloured could count as solid and the
  // line would spread to the right and downwards.
  const Image copy = img;
  // Places outside the image count as not solid, so neighbours may be asked for at the edges.
  const auto isSolid = [&](int32_t x, int32_t y) { return copy.inside(x, y) && copy.alpha(x, y) >= solid; };
  for (int32_t y = 0; y < img.height(); ++y)
    for (int32_t x = 0; x < img.width(); ++x)
      if (!isSolid(x, y) && (isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1)))
        img.set(x, y, colour);
}

Image landscape(const BitmapFont& titleFont, const BitmapFont& textFont) {
  Image img(kCanvasWidth, kCanvasHeight);
  // The order is the depth: the sky fills the canvas and each later call covers what lies behind
  // it.
  paintSky(img);
  paintCloud(img, 150, 146, 1.0);
  paintCloud(img, 380, 92, 0.8);
  paintCloud(img, 600, 214, 0.7);
  paintLand(img);
  paintTrees(img);
  paintMeadow(img);
  paintTitle(img, titleFont, "Quorvane", 44, 36, Rgb{255, 242, 168}, Rgb{236, 156, 48}, Rgb{96, 58, 26}, 4);
  paintTitle(img, textFont, "a little world to explore", 50, 36 + titleFont.height() + 2, Rgb{255, 255, 255},
             Rgb{226, 236, 255}, Rgb{30, 52, 110}, 2);
  return img;
}

std::vector<Image> gullCels() {
  struct Wing {
    double tipX, tipY;
  };
  // Wing tips against a shoulder at y = 12: the first is raised (1), the third lowered (21), the
  // others nearly level.
  const Wing wings[4] = {{9, 1}, {3, 9}, {9, 21}, {2, 10}};
  std::vector<Image> cels;
  for (const Wing& w : wings) {
    Image cel(36, 24);
    cel.fillPolygon({11, 11.5, 4.5, 10, 4.5, 13.5, 11, 13.5}, kGrey);  // tail
    cel.fillEllipse(18, 12.5, 8, 3.3, kWhite);                          // body
    cel.fillEllipse(26, 11, 3.4, 3.2, kWhite);                          // head
    cel.fillPolygon({28.5, 10.5, 33, 11.4, 28.5, 12.4}, kYellow);       // beak
    cel.set(27, 10, kBlack);                                            // eye
    const double sx = 14, ex = 22, sy = 12;
    // The tip's second corner is moved towards the shoulder's height whichever way the wing
    // points: a tip at 1 pairs with 2.5, one at 21 with 19.5.
    cel.fillPolygon({sx, sy, ex, sy, w.tipX + 6, w.tipY + (w.tipY < sy ? 1.5 : -1.5), w.tipX, w.tipY}, kGrey);
    cel.fillPolygon({w.tipX, w.tipY, w.tipX + 3.5, w.tipY + (w.tipY < sy ? 1 : -1), w.tipX + 1.5,
                     w.tipY + (w.tipY < sy ? 3 : -3)},
                    kBlack);
    // Drawn after all the parts, so the line runs round the whole bird and not between its pieces.
    outline(cel, kDarkGrey);
    cels.push_back(cel);
  }
  return cels;
}

std::vector<FlightFrame> gullFlight() {
  // Four beats, then a glide; across the sky in 6-pixel steps, then a rest
  // beyond the edge before the next pass.
  const int16_t beat[] = {0, 1, 2, 1, 0, 1, 2, 1, 3, 3, 3, 3, 3, 3, 3, 3};
  std::vector<FlightFrame> frames;
  int i = 0;
  // Gives 122 frames, x from -40 to 686, with y swinging up to 16 about 176. The beat list repeats
  // every 16 frames.
  for (int x = -40; x <= 690; x += 6, ++i)
    frames.push_back({static_cast<int16_t>(x), static_cast<int16_t>(176 + 16 * std::sin(i / 11.0)),
                      beat[i % 16]});
  for (int k = 0; k < 20; ++k) frames.push_back({-40, 176, 3});
  return frames;
}

Image windmill() {
  constexpr double hubX = 22, hubY = 24;
  Image img(44, 68);
  // The tower, lit from the left; a door at its foot.
  img.fillPolygon({17, 24, 27, 24, 31, 67, 13, 67}, kGrey);
  // The shaded right side goes over the full tower, so it must follow it.
  img.fillPolygon({23, 24, 27, 24, 31, 67, 24, 67}, kMidGrey);
  img.fillRect(20, 56, 25, 67, kOlive);
  // The cap, then four sails in an X, each a frame with a cloth.
  img.fillPolygon({15, 26, 22, 15, 29, 26}, kDarkRed);
  for (int k = 0; k < 4; ++k) {
    // (ux, uy) points along the sail, at 45, 135, 225 and 315 degrees; (vx, vy) is the same
    // direction turned by a quarter.
    const double a = M_PI / 4 + k * M_PI / 2, ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    // Turns sail coordinates into image ones: for k = 0, 21 along and 6 across lands near (32.6,
    // 43.1).
    auto at = [&](double along, double across, std::vector<double>& out) {
      out.push_back(hubX + ux * along + vx * across);
      out.push_back(hubY + uy * along + vy * across);
    };
    std::vector<double> cloth, arm;
    // The corners must be added in order round the shape, or the polygon would cross itself.
    at(6, 0.5, cloth), at(21, 0.5, cloth), at(21, 6, cloth), at(6, 6, cloth);
    at(1, -1, arm), at(22, -1, arm), at(22, 1, arm), at(1, 1, arm);
    img.fillPolygon(cloth, kCream);
    // The arm goes over the cloth's edge, and the hub drawn after the loop covers the inner ends
    // of the arms.
    img.fillPolygon(arm, kDarkGrey);
  }
  img.fillEllipse(hubX, hubY, 2.2, 2.2, kBlack);
  outline(img, kDarkGrey);
  return img;
}

// Sets just the inked pixels and leaves the rest of the picture as it was, so a text can be laid
// over a shifted copy of itself.
void inkText(Image& img, const BitmapFont& font, const std::string& text, int32_t x, int32_t y, Rgb colour) {
  const std::vector<std::string> ink = renderText(font, text);
  for (size_t row = 0; row < ink.size(); ++row)
    for (size_t col = 0; col < ink[row].size(); ++col)
      if (ink[row][col] == '#') img.set(x + static_cast<int32_t>(col), y + static_cast<int32_t>(row), colour);
}

void drawStar(Image& img, double cx, double cy, double reach, Rgb colour) {
  // A reach of 12 gives a waist of 3; below 4 the waist stays at 1 so that small stars keep a
  // body.
  const double w = std::max(1.0, reach / 4);
  // Eight corners, points and waist by turns, starting at the left point.
  img.fillPolygon({cx - reach, cy, cx - w, cy - w, cx, cy - reach, cx + w, cy - w, cx + reach, cy, cx + w, cy + w, cx,
                   cy + reach, cx - w, cy + w},
                  colour);
  img.fillEllipse(cx, cy, w, w, kWhite);
}

std::vector<Image> buttonLooks(const BitmapFont& font, const std::string& label, int32_t w, int32_t h) {
  std::vector<Image> looks;
  // The index is the look: 0 up, 1 pressed, 2 disabled. A disabled button has the raised frame too
  // and differs in its text.
  for (int look = 0; look < 3; ++look) {
    Image b(w, h);
    const bool pressed = look == 1;
    b.fillRect(1, 1, w - 1, h - 1, kGrey);
    // The four edges stop one pixel short of the corners, which stay unpainted and make the button
    // look rounded.
    b.fillRect(1, 0, w - 1, 1, kBlack), b.fillRect(1, h - 1, w - 1, h, kBlack);
    b.fillRect(0, 1, 1, h - 1, kBlack), b.fillRect(w - 1, 1, w, h - 1, kBlack);
    if (pressed) {
      b.fillRect(1, 1, w - 1, 2, kDarkGrey), b.fillRect(1, 1, 2, h - 1, kDarkGrey);
    } else {
      // Light at the top and left, shade at the bottom and right. The dark grey comes last because
      // it covers the outer line of the mid grey.
      b.fillRect(1, 1, w - 2, 3, kWhite), b.fillRect(1, 1, 3, h - 2, kWhite);
      b.fillRect(2, h - 3, w - 1, h - 1, kMidGrey), b.fillRect(w - 3, 2, w - 1, h - 1, kMidGrey);
      b.fillRect(1, h - 2, w - 1, h - 1, kDarkGrey), b.fillRect(w - 2, 1, w - 1, h - 1, kDarkGrey);
    }
    // Centred by the ascent and not the full height; a text 60 wide on a button of 132 starts at
    // 36, or at 38 when pressed, so it moves with the button.
    const int32_t tw = textWidth(font, label), x0 = (w - tw) / 2 + (pressed ? 2 : 0),
                  y0 = (h - font.ascent) / 2 + (pressed ? 2 : 0);
    // The white copy must come first, so that the grey text covers it and leaves a light edge
    // below and to the right.
    if (look == 2) inkText(b, font, label, x0 + 1, y0 + 1, kWhite);  // disabled: engraved
    inkText(b, font, label, x0, y0, look == 2 ? kDarkGrey : kBlack);
    looks.push_back(b);
  }
  return looks;
}

Palette duskPalette(const Palette& day) {
  Palette dusk = day;
  // Both ends are included: 236 entries change and ten at each end keep their colour.
  for (int32_t k = 10; k <= 245; ++k) {
    const Rgb c = day.colours[k];
    // The sums are made in int and fit a byte: white becomes (183, 150, 180) and black (30, 10,
    // 40).
    dusk.colours[k] = Rgb{static_cast<uint8_t>(30 + c.r * 60 / 100), static_cast<uint8_t>(10 + c.g * 55 / 100),
                          static_cast<uint8_t>(40 + c.b * 55 / 100)};
  }
  return dusk;
}

}  // namespace qvtools::demo
