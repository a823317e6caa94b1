// The mouse cursor service: system cursors, cursors made from our own images,
// one shown cursor, and a display counter (visible while it is 0 or above).
// The service forgets every cursor when the host starts or shuts down.
#pragma once

#include <cstdint>
#include <vector>

namespace host::cursor {

enum class System : uint8_t { Arrow, Wait, IBeam, Cross };

// A cursor picture in stage pixels: 0xAARRGGBB, rows top down; the hot spot is
// the pixel that lies on the mouse position.
struct Image {
  int32_t width = 0, height = 0;
  int32_t hotX = 0, hotY = 0;
  std::vector<uint32_t> argb;
};

using Handle = uint32_t;  // 0: none; never reused within the process

// Makes a cursor of an image (0 when the image is unusable: empty, larger than
// 256 pixels a side, pixel count not width x height, hot spot outside). The
// picture is scaled by the window's whole-number scale when it is shown.
Handle create(const Image& image);
void destroy(Handle h);                 // unknown handles are ignored
bool isLive(Handle h);

void showSystem(System s);              // the shown cursor becomes a system one
void showImage(Handle h);               // an unknown handle shows the arrow

// Adds 1 (show) or -1 (hide) to the display count and returns the new count.
int32_t displayCounter(bool show);

// What the service shows now (both backends keep this; tests read it).
struct Shown {
  bool isImage = false;
  System system = System::Arrow;
  Handle image = 0;
};
Shown shown();
int32_t displayCount();
bool visible();                         // displayCount() >= 0
int32_t liveCursors();                  // image cursors not yet destroyed
int32_t scaleOfShown();                 // the scale the shown image cursor was made at (1 headless)

}  // namespace host::cursor
