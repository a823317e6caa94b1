// The movie decoder: ".smk" movies through FFmpeg (in a module loaded on the
// first open), decoded to 8-bit frames with their palettes, changed
// rectangles found by comparing each frame with what the target shows, the
// sound sent to an output of its own (headless: recorded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/types.h"

namespace host {

struct MovieInfo {
  int32_t width = 0, height = 0;
  int32_t frames = 0;          // without the ring frame
  double frameMs = 0;          // from the header: positive ms, negative units of 10 us
  int32_t audioRate = 0;       // 0: no sound
  int32_t audioChannels = 0;
};

class Movie;

// Opens a movie file (or a copy of bytes in memory); null when it cannot be
// read as a movie, or when the decoder module (loaded on the first open, from
// beside the program) does not load: that is said once on stderr, naming the
// module. playAudio: send its sound to the output while it plays.
Movie* movieOpen(const std::string& path, bool playAudio);
Movie* movieOpenMemory(const uint8_t* data, size_t size, bool playAudio);
// The same over bytes handed over (nothing is copied), or over bytes the
// caller keeps alive and unchanged until movieClose (read in place).
Movie* movieOpenMemory(std::vector<uint8_t>&& bytes, bool playAudio);
Movie* movieOpenInPlace(const uint8_t* data, size_t size, bool playAudio);
void movieClose(Movie* m);
// Loads the decoder module from path at the next open instead (tests; empty:
// beside the program again). Movies open now keep theirs.
void movieUseDecoderModule(const std::string& path);
const MovieInfo& movieInfo(const Movie* m);

// Whether the current frame is not yet due on the host clock.
bool movieWait(Movie* m);
// Decodes the current frame and copies it to the target buffer, clipped to
// the buffer; false at the end or on a decode error.
bool movieDoFrame(Movie* m);
// The target: an 8-bit buffer of w x h pixels with the given pitch, and where
// the movie's top-left corner lies in it.
void movieToBuffer(Movie* m, uint8_t* buffer, int32_t pitch, int32_t w, int32_t h, int32_t x, int32_t y);
// The rectangles the last movieDoFrame copied to the target (where it
// differed from the frame), in buffer coordinates (clipped); false when
// there are no more.
bool movieNextRect(Movie* m, Rect& out);
// Moves to the next frame; the clock for its due time starts now.
void movieNextFrame(Movie* m);
// Goes to frame n (0-based): decodes forward from the start, sound discarded.
bool movieGoto(Movie* m, int32_t frame);
int32_t movieCurrentFrame(const Movie* m);
// The palette of the last decoded frame (256 x RGB) and whether it changed.
const uint8_t* moviePalette(const Movie* m);
bool moviePaletteChanged(const Movie* m);
// Clears the new-palette flag once the palette has been taken; the next
// frame that brings another palette sets it again.
void movieClearPaletteChanged(Movie* m);
// Whether decoding failed or the file ended early.
bool movieFailed(const Movie* m);

// Measurements of the play so far, in this order: playback time (ms, from the
// first frame shown), ms x 100 per frame, open time, frames shown, frames
// skipped, sound skips, copy time, read time, decode time, read time while
// waiting, read speed (bytes/s), slowest and second slowest frame (ms), their
// frame numbers, average frame size (bytes), peak memory, extra buffer size,
// extra buffer use. What this decoder does not measure reads 0.
constexpr int kMovieSummaryValues = 19;
void movieSummary(const Movie* m, uint32_t out[kMovieSummaryValues]);

// Headless: the sound a movie sent (16-bit samples as decoded).
const std::vector<int16_t>& headlessMovieAudio();
void headlessClearMovieAudio();

}  // namespace host
