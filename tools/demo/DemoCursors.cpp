// The demo's mouse cursors: the ones that are seen most are drawn pixel by
// pixel in demo/cursors.txt; arrows, hands, the cross hair and the pencil
// are drawn here as shapes, white with a black edge.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "tools/demo/DemoArt.h"

namespace qvtools::demo {
namespace {

// Produces the list of cursor pictures with their ids and hot spots, from two sources merged by
// cursorArt. Text blocks are parsed character by character into pixels, while the other cursors
// are geometric tests that shape samples at pixel centres, filling the hits and edging them in
// black. Polygon outlines, such as those arrow makes, reach shape through inPolygon. The text is
// parsed first, the drawn cursors are appended, and only then is each hot spot checked, so both
// sources meet the same rule.
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kYellow{255, 255, 0}, kGrey{128, 128, 128};

// False means the pixel is left unset. That covers '.' and also any character outside the four
// listed, so an unknown character is not reported as an error.
bool colourOf(char c, Rgb& out) {
  switch (c) {
    case 'X': out = kBlack; return true;
    case 'o': out = kWhite; return true;
    case 'y': out = kYellow; return true;
    case '-': out = kGrey; return true;
    default: return false;
  }
}

// Blocks: "cursor ID HOTX HOTY", then rows of '.', 'X', 'o', 'y', '-'
// until a blank line.
bool parseCursors(const std::string& text, std::vector<CursorArt>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  // Counts lines across both loops, so that an error inside a block of rows still gives the line's
  // place in the whole text.
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines and "//" lines are skipped only between blocks; within a block a blank line ends
    // it and a "//" line is read as a row.
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    std::istringstream words(line);
    std::string word;
    CursorArt art;
    int id = 0;
    if (!(words >> word >> id >> art.hotX >> art.hotY) || word != "cursor" || id <= 0 || id > 0xFFFF) {
      error = "line " + std::to_string(number) + ": expected cursor ID HOTX HOTY";
      return false;
    }
    art.id = static_cast<uint16_t>(id);
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) break;
      // The first row sets the width. The picture is sized from it below, so a longer row would
      // otherwise write outside the picture.
      if (!rows.empty() && line.size() != rows[0].size()) {
        error = "line " + std::to_string(number) + ": rows of cursor " + std::to_string(id) + " differ in width";
        return false;
      }
      rows.push_back(line);
    }
    art.image = Image(rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        Rgb c;
        if (colourOf(rows[y][x], c)) art.image.set(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
      }
    out.push_back(std::move(art));
  }
  return true;
}

using Inside = std::function<bool(double x, double y)>;

// Even-odd rule over a flat x, y list: each edge crossed to the right of the point flips the
// result. For the edge (0,0)-(10,10) and the point (3,5), the crossing is at x = 5, and 3 < 5
// flips it. Testing yi > py against yj > py skips horizontal edges, which keeps the division from
// being by zero, and counts a shared corner once.
bool inPolygon(const std::vector<double>& xy, double px, double py) {
  bool in = false;
  const size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// An arrow whose point lies on the pixel (tx, ty), pointing along (dx, dy).
std::vector<double> arrow(double tx, double ty, double dx, double dy, double length, double head, double half,
                          double shaft) {
  // The direction is scaled to length 1 so that the sizes are in pixels for diagonals too; (dx,
  // dy) must not be (0, 0).
  const double n = std::hypot(dx, dy);
  dx /= n, dy /= n;
  // The tip is pushed 0.7 beyond the pixel's centre, because a tip exactly on the centre might
  // leave that pixel out. For tip (16, 1) pointing up it lies at (16.5, 0.8), and at the centre, y
  // = 1.5, a head 10 long and 7.5 to each side is already 0.525 wide either way.
  const double px = -dy, py = dx, ox = tx + 0.5 + dx * 0.7, oy = ty + 0.5 + dy * 0.7;
  const double local[][2] = {{0, 0},          {-head, half},    {-head, shaft}, {-length, shaft},
                             {-length, -shaft}, {-head, -shaft}, {-head, -half}};
  std::vector<double> xy;
  for (const auto& p : local) xy.push_back(ox + dx * p[0] + px * p[1]), xy.push_back(oy + dy * p[0] + py * p[1]);
  return xy;
}

// White inside, black where the shape meets the outside.
Image shape(int32_t w, int32_t h, const Inside& inside) {
  Image img(w, h);
  // Anything beyond the canvas counts as outside, so a shape cut off by the border still gets a
  // black edge there. Only the four direct neighbours decide the edge, not the diagonal ones.
  auto in = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < w && y < h && inside(x + 0.5, y + 0.5); };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (in(x, y)) img.set(x, y, in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) ? kWhite : kBlack);
  return img;
}

// The arrow's tip and the hot spot are the same pixel. The length includes the head, and must fit
// the 32 by 32 canvas from that tip or the tail is cut off.
CursorArt arrowCursor(uint16_t id, int32_t hx, int32_t hy, double dx, double dy, double length) {
  const std::vector<double> xy = arrow(hx, hy, dx, dy, length, 10, 7.5, 3);
  return CursorArt{id, hx, hy, shape(32, 32, [xy](double x, double y) { return inPolygon(xy, x, y); })};
}

// The upper bounds are exclusive: with samples at half pixels, a box from 3 to 6 covers pixels 3,
// 4 and 5, and the next box can start at 6 without overlap.
bool inBox(double x, double y, double x0, double y0, double x1, double y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool inDisc(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

// Supplies ids 4064 to 4076. buildResources demands 4061 to 4076, so the text has to bring at
// least 4061 to 4063.
std::vector<CursorArt> drawnCursors() {
  std::vector<CursorArt> out;
  out.push_back({4064, 7, 5, shape(17, 18, [](double x, double y) {  // open hand
                   return inBox(x, y, 3, 2, 6, 11) || inBox(x, y, 6, 0, 9, 11) || inBox(x, y, 9, 1, 12, 11) ||
                          inBox(x, y, 12, 3, 15, 11) || inBox(x, y, 3, 8, 15, 15) || inDisc(x, y, 9, 14, 5.5) ||
                          inPolygon({0, 6, 3, 9, 4, 13, 2, 11}, x, y);
                 })});
  out.push_back({4065, 11, 6, shape(21, 18, [](double x, double y) {  // closed hand
                   return inBox(x, y, 4, 7, 19, 15) || inDisc(x, y, 6, 7, 2.6) || inDisc(x, y, 9.5, 6.5, 2.6) ||
                          inDisc(x, y, 13, 6.5, 2.6) || inDisc(x, y, 16.5, 7, 2.6) || inDisc(x, y, 11.5, 14, 6) ||
                          inBox(x, y, 1, 9, 5, 13);
                 })});
  out.push_back(arrowCursor(4066, 16, 1, 0, -1, 26));
  out.push_back(arrowCursor(4067, 30, 13, 1, 0, 26));
  out.push_back(arrowCursor(4068, 1, 13, -1, 0, 26));
  out.push_back(arrowCursor(4069, 17, 31, 0, 1, 26));
  const std::vector<double> small = arrow(3, 1, 0, -1, 14, 5, 3.5, 1.5);
  out.push_back({4070, 3, 1, shape(8, 16, [small](double x, double y) { return inPolygon(small, x, y); })});
  out.push_back(arrowCursor(4071, 28, 1, 1, -1, 28));
  out.push_back(arrowCursor(4072, 1, 28, -1, 1, 28));
  out.push_back(arrowCursor(4073, 30, 28, 1, 1, 28));
  out.push_back({4074, 15, 15, shape(31, 31, [](double x, double y) {  // cross hair
                   const double d = std::hypot(x - 15.5, y - 15.5);
                   const bool ring = d >= 7 && d <= 10.5;
                   const bool bars = (std::fabs(y - 15.5) <= 1.5 && std::fabs(x - 15.5) >= 4 && std::fabs(x - 15.5) <= 15) ||
                                     (std::fabs(x - 15.5) <= 1.5 && std::fabs(y - 15.5) >= 4 && std::fabs(y - 15.5) <= 15);
                   // The small disc gives the hot spot (15, 15) an opaque pixel; the bars start 4
                   // from the centre and the ring 7, so without it cursorArt would reject this
                   // cursor.
                   return ring || bars || d <= 1.6;
                 })});
  const std::vector<double> pencil = {5.6, 23.4, 7.6, 14.8, 18.8, 3.6, 23.2, 8.0, 12.0, 19.2};
  CursorArt p{4075, 6, 22, shape(25, 24, [pencil](double x, double y) { return inPolygon(pencil, x, y); })};
  for (int32_t y = 0; y < p.image.height(); ++y)  // a yellow body behind the white point
    for (int32_t x = 0; x < p.image.width(); ++x)
      if (p.image.alpha(x, y) && p.image.rgb(x, y).r == 255 && std::hypot(x - 6.5, y - 22.5) > 7) p.image.set(x, y, kYellow);
  out.push_back(p);
  // The down arrow's length equals its head, so it has no shaft of its own. Its head starts at y =
  // 19.2 while the up arrow's shaft runs to 23.8; the overlap joins them into one shape with no
  // black line between.
  const std::vector<double> up = arrow(14, 2, 0, -1, 22, 9, 7.5, 3), down = arrow(14, 27, 0, 1, 9, 9, 7.5, 3);
  out.push_back({4076, 14, 2, shape(29, 29, [up, down](double x, double y) {  // up and down
                   return inPolygon(up, x, y) || inPolygon(down, x, y);
                 })});
  return out;
}

}  // namespace

// On failure, out may already hold some or all of the cursors, so use it only when the result is
// true.
bool cursorArt(const std::string& description, std::vector<CursorArt>& out, std::string& error) {
  out.clear();
  if (!parseCursors(description, out, error)) return false;
  for (CursorArt& c : drawnCursors()) out.push_back(std::move(c));
  for (const CursorArt& c : out)
    if (!c.image.inside(c.hotX, c.hotY) || !c.image.alpha(c.hotX, c.hotY)) {
      error = "cursor " + std::to_string(c.id) + ": its hot spot is not on the picture";
      return false;
    }
  return true;
}

}  // namespace qvtools::demo
