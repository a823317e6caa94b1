// The movie decoder module (qvmovie.so, FFmpeg behind it): loaded on the
// first movie open, so the program starts without the codec libraries. Plain
// C types only: the module and the program share nothing else.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct QvMovieStreams {
  int32_t width = 0, height = 0;  // of the video stream
  int32_t audioRate = 0;          // 0: no sound stream (or none that opens)
  int32_t audioChannels = 0;
};

// A decoded picture, valid until the next call on its decoder.
struct QvMoviePicture {
  const uint8_t* pixels = nullptr;   // 8-bit indices, top line first
  const uint32_t* palette = nullptr; // 256 x 0x00RRGGBB (the top byte ignored)
  int32_t pitch = 0, width = 0, height = 0;
  int32_t indexed = 0;               // 1: one byte an index, with a palette
};

// Interleaved 16-bit samples of the sound met on the way to a picture.
using QvMovieSoundFn = void (*)(void* context, const int16_t* samples, size_t count);

struct QvMovieDecoderApi {
  uint32_t version;
  // A decoder over bytes the caller keeps alive and unchanged until close;
  // null when they do not open as a movie.
  void* (*open)(const uint8_t* data, size_t size, QvMovieStreams* streams);
  // Back to the first frame; 0 when the movie no longer opens.
  int32_t (*restart)(void* decoder);
  // The next picture; sound on the way goes to sound (when not null). 0 at
  // the end of the data or on a decode error.
  int32_t (*next)(void* decoder, QvMovieSoundFn sound, void* context, QvMoviePicture* picture);
  void (*close)(void* decoder);
};

constexpr uint32_t kQvMovieDecoderVersion = 1;
// The module's file name, looked for beside the program.
constexpr const char* kMovieDecoderModule = "qvmovie.so";
// The one symbol the module exports.
#define QV_MOVIE_DECODER_ENTRY "qvMovieDecoder"
using QvMovieDecoderEntry = const QvMovieDecoderApi* (*)();
}
