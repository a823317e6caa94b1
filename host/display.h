// The display service: the program's 8-bit indexed frame buffer (the frame
// window's client area) with its 256-colour palette. Window canvases draw
// into it and mark what they drew; each present converts only what changed
// in the dirty parts since the last present, in groups of 16 x 4 pixels (a
// palette change re-presents everything).
#pragma once

#include <cstdint>

#include "host/types.h"

namespace host::display {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The pixels: row 0 at the lowest address, one index a pixel.
struct Frame {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0, width = 0, height = 0;
};

// The frame buffer, made or resized (cleared to index 0, all dirty) to the
// frame window's client size; false while no frame window exists.
bool frame(Frame& out);
// Marks a rectangle (frame client coordinates, clipped), or the whole frame
// (which also counts as drawn), for the next present.
void markDirty(const Rect& r);
void markAllDirty();
// Sets palette entries; a change marks the whole frame for the next present.
void setPalette(int first, int count, const Rgb* entries);
void palette(Rgb out[256]);
// The screen's static colours: entries 0-9 and 246-255 (the rest black).
void systemPalette(Rgb out[256]);
// Shows the dirty parts now (the backend's present at the end of each pass);
// nothing while the buffer holds only the index 0 it was made with (unless
// markAllDirty said it was drawn).
void present();

// Display modes. modeAvailable only asks (it never changes the display);
// setExclusiveMode switches the frame to exclusive full screen at w x h and
// reports whether the screen now runs that mode.
bool modeAvailable(int32_t w, int32_t h);
bool setExclusiveMode(int32_t w, int32_t h);

// Converts a w x h block of indices to 32-bit pixels through a table.
void convertIndexed(const uint8_t* src, int32_t srcPitch, uint32_t* dst, int32_t dstPitchBytes, int32_t w, int32_t h,
                    const uint32_t table[256]);

// Where a frame of the given size appears in an output of the given size:
// the largest whole scale that fits (a fractional fit below 1), centred.
struct Placement {
  Rect dest;       // output pixels
  int32_t scale = 1;
};
Placement place(Size frame, Size output);
// An output point back to a frame pixel (outside points map outside).
Point outputToFrame(const Placement& p, Size frame, Point output);

}  // namespace host::display
