// Movies: the decoder module (FFmpeg behind it, loaded on the first open)
// gives each frame's picture; this side compares it with what the target
// shows and copies what differs in one pass, keeps the frame clock, and
// plays the sound. The whole file is held in memory, so "go to frame" can
// start over cheaply.
#include "host/movie.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "host/clock.h"
#include "host/detail/changed_groups.h"
#include "host/detail/movie_audio.h"
#include "host/detail/movie_decoder.h"
#include "host/report.h"

namespace host {

namespace {

// The decoder module: beside the program (or where movieUseDecoderModule
// says), loaded once, on the first movie; kept to the end of the process.
struct DecoderModule {
  std::mutex lock;
  std::string path;  // empty: beside the program
  bool tried = false;
  const QvMovieDecoderApi* api = nullptr;
};

DecoderModule& module() {
  static DecoderModule* m = new DecoderModule;  // lives to the end of the process
  return *m;
}

std::string besideProgram(const char* name) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return name;
  std::string dir(exe, static_cast<size_t>(n));
  size_t slash = dir.rfind('/');
  return (slash == std::string::npos ? std::string(".") : dir.substr(0, slash)) + "/" + name;
}

// The module's entry points; null (said once on stderr, naming the file and
// why) when it does not load.
const QvMovieDecoderApi* loadDecoderModule() {
  DecoderModule& m = module();
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.tried) return m.api;
  m.tried = true;
  const std::string path = m.path.empty() ? besideProgram(kMovieDecoderModule) : m.path;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    reportProblem("movies cannot be played: the movie decoder " + path + " did not load (" + (why ? why : "?") + ")");
    return nullptr;
  }
  auto entry = reinterpret_cast<QvMovieDecoderEntry>(dlsym(handle, QV_MOVIE_DECODER_ENTRY));
  const QvMovieDecoderApi* api = entry ? entry() : nullptr;
  if (!api || api->version != kQvMovieDecoderVersion || !api->open || !api->restart || !api->next || !api->close) {
    reportProblem("movies cannot be played: the movie decoder " + path + " is not one this program can use");
    dlclose(handle);
    return nullptr;
  }
  m.api = api;
  return api;
}

}  // namespace

class Movie {
 public:
  std::vector<uint8_t> bytes;  // the file, when the movie holds its own copy
  const uint8_t* data = nullptr;  // the file's bytes: bytes, or the caller's
  size_t size = 0;
  const QvMovieDecoderApi* api = nullptr;
  void* decoder = nullptr;     // the module's decoder over data
  // The decoded picture, held until the next frame is decoded. The decoder
  // draws each frame over its one picture in place (skipped blocks keep the
  // frame before).
  QvMoviePicture picture;
  bool playAudio = false;
  MovieInfo info;
  uint8_t palette[768] = {};
  bool paletteChanged = false;
  bool wholeChanged = true;
  bool failed = false;
  int32_t current = 0;       // the frame the next movieDoFrame shows
  int32_t decoded = -1;      // the frame held in picture
  int32_t wholeCopies = 0;   // frames still to copy whole without comparing
  int32_t wholeRun = kWholeCopiesAfterBigChange;  // how many the next big change starts
  uint64_t dueMs = 0;
  std::vector<Rect> rects;        // the areas copied for the last frame, buffer coordinates
  detail::GroupScratch scratch;   // of the comparison, kept for the movie's frames
  size_t rectCursor = 0;
  // Measurements for movieSummary.
  uint64_t openMs = 0, readMs = 0, decodeMs = 0, copyMs = 0, firstShownAt = 0;
  uint32_t shown = 0;
  uint64_t slowMs[2] = {0, 0};
  int32_t slowFrame[2] = {0, 0};
  uint8_t* target = nullptr;
  int32_t pitch = 0, tw = 0, th = 0, tx = 0, ty = 0;
  MovieAudioOut* out = nullptr;

  // A frame that differed from the target in more than half of its groups
  // starts this many whole copies: a picture that changes wholly is copied
  // once, not compared first. Each big change found right after such a run
  // doubles the next one (up to the longest), a small change starts over.
  static constexpr int32_t kWholeCopiesAfterBigChange = 8, kLongestWholeRun = 64;

  ~Movie() {
    if (decoder) api->close(decoder);
    delete out;
  }

  static void playSound(void* context, const int16_t* samples, size_t count) {
    static_cast<Movie*>(context)->out->write(samples, count);
  }

  // Decodes the next video frame into picture; its sound is played or
  // dropped. False at the end of the data or on an error.
  bool decodeNext(bool discardAudio) {
    const bool play = !discardAudio && playAudio && out;
    if (!api->next(decoder, play ? playSound : nullptr, this, &picture)) {
      picture = QvMoviePicture{};
      return false;
    }
    return takeVideoFrame();
  }

  bool takeVideoFrame() {
    int w = info.width, h = info.height;
    if (picture.width != w || picture.height != h || !picture.indexed || picture.pitch < w || !picture.pixels ||
        !picture.palette) {
      picture = QvMoviePicture{};
      failed = true;
      return true;  // decoded, but not a frame this movie can show
    }
    uint8_t pal[768];
    const uint32_t* src = picture.palette;
    for (int i = 0; i < 256; ++i) {
      pal[i * 3] = static_cast<uint8_t>(src[i] >> 16);
      pal[i * 3 + 1] = static_cast<uint8_t>(src[i] >> 8);
      pal[i * 3 + 2] = static_cast<uint8_t>(src[i]);
    }
    paletteChanged = std::memcmp(pal, palette, sizeof pal) != 0 || decoded < 0;
    std::memcpy(palette, pal, sizeof pal);
    return true;
  }

  void noteFrameTime(uint64_t ms, int32_t frameNumber) {
    if (ms > slowMs[0]) {
      slowMs[1] = slowMs[0], slowFrame[1] = slowFrame[0];
      slowMs[0] = ms, slowFrame[0] = frameNumber;
    } else if (ms > slowMs[1]) {
      slowMs[1] = ms, slowFrame[1] = frameNumber;
    }
  }

  // The part of the target the movie covers, in buffer coordinates.
  Rect visible() const {
    return {std::max(tx, 0), std::max(ty, 0), std::min(tx + info.width, tw), std::min(ty + info.height, th)};
  }

  // Brings the target up to the decoded picture: copied whole when asked, or
  // when a big change came just before; otherwise only the groups of 16
  // pixels by 4 lines that differ from what the target shows are copied, and
  // they make up the changed rectangles.
  void show(bool whole) {
    uint64_t t0 = nowMs();
    rects.clear();
    rectCursor = 0;
    const Rect v = visible();
    if (!v.isEmpty() && picture.pixels) {
      if (!target) {
        rects.push_back(v);  // nothing to compare with or copy to: all of it
      } else if (whole || wholeCopies > 0) {
        if (!whole) --wholeCopies;
        copyWhole(v);
      } else if (copyChangedGroups(v) * 2 > detail::groupCount(v)) {
        wholeCopies = wholeRun;
        wholeRun = std::min(wholeRun * 2, kLongestWholeRun);
      } else {
        wholeRun = kWholeCopiesAfterBigChange;
      }
    }
    copyMs += nowMs() - t0;
  }

  const uint8_t* source(int32_t x, int32_t y) const {
    return picture.pixels + static_cast<ptrdiff_t>(y - ty) * picture.pitch + (x - tx);
  }
  uint8_t* dest(int32_t x, int32_t y) const { return target + static_cast<ptrdiff_t>(y) * pitch + x; }

  void copyWhole(const Rect& v) {
    rects.push_back(v);
    for (int32_t y = v.top; y < v.bottom; ++y) std::memcpy(dest(v.left, y), source(v.left, y), static_cast<size_t>(v.width()));
  }

  // One pass over the visible part: each group that differs is copied at
  // once, and the copied groups make up the rectangles.
  int64_t copyChangedGroups(const Rect& v) {
    return detail::copyChangedGroups(source(v.left, v.top), picture.pitch, dest(v.left, v.top), pitch, v, rects,
                                     scratch);
  }
};

namespace {

uint32_t rd32(const uint8_t* b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A movie over data (size bytes), which is owned's when that is not empty.
Movie* openBytes(const uint8_t* data, size_t size, std::vector<uint8_t> owned, bool playAudio, uint64_t readMs) {
  if (!data || size < 104 || std::memcmp(data, "SMK", 3) != 0) return nullptr;
  const QvMovieDecoderApi* api = loadDecoderModule();
  if (!api) return nullptr;
  uint64_t t0 = nowMs();
  auto* m = new Movie;
  m->readMs = readMs;
  m->bytes = std::move(owned);
  m->data = data;
  m->size = size;
  m->playAudio = playAudio;
  int32_t rate = static_cast<int32_t>(rd32(data, 16));
  m->info.frameMs = rate > 0 ? rate : rate < 0 ? -static_cast<double>(rate) / 100.0 : 100.0;
  QvMovieStreams streams;
  m->api = api;
  m->decoder = api->open(data, size, &streams);
  if (!m->decoder) {
    delete m;
    return nullptr;
  }
  m->info.width = streams.width;
  m->info.height = streams.height;
  uint32_t frames = rd32(data, 12);
  m->info.frames = frames > 0xFFFFFF ? 0 : static_cast<int32_t>(frames);  // the ring frame is not counted
  if (streams.audioRate > 0) {
    m->info.audioRate = streams.audioRate;
    m->info.audioChannels = streams.audioChannels;
    if (playAudio) m->out = MovieAudioOut::open(m->info.audioRate, m->info.audioChannels);
  }
  if (m->info.width <= 0 || m->info.height <= 0 || m->info.width > 4096 || m->info.height > 4096) {
    delete m;
    return nullptr;
  }
  m->dueMs = nowMs();
  m->openMs = m->dueMs - t0 + readMs;
  return m;
}

Movie* openOwned(std::vector<uint8_t> bytes, bool playAudio, uint64_t readMs) {
  const uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  return openBytes(data, size, std::move(bytes), playAudio, readMs);
}

}  // namespace

Movie* movieOpen(const std::string& path, bool playAudio) {
  uint64_t t0 = nowMs();
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return openOwned(std::move(bytes), playAudio, nowMs() - t0);
}

Movie* movieOpenMemory(const uint8_t* data, size_t size, bool playAudio) {
  if (!data) return nullptr;
  return openOwned(std::vector<uint8_t>(data, data + size), playAudio, 0);
}

Movie* movieOpenMemory(std::vector<uint8_t>&& bytes, bool playAudio) { return openOwned(std::move(bytes), playAudio, 0); }

Movie* movieOpenInPlace(const uint8_t* data, size_t size, bool playAudio) {
  return openBytes(data, size, {}, playAudio, 0);
}

void movieClose(Movie* m) { delete m; }

void movieUseDecoderModule(const std::string& path) {
  DecoderModule& d = module();
  std::lock_guard<std::mutex> hold(d.lock);
  d.path = path;
  d.tried = false;
  d.api = nullptr;  // a module loaded before stays loaded, unused
}
const MovieInfo& movieInfo(const Movie* m) { return m->info; }

bool movieWait(Movie* m) { return nowMs() < m->dueMs; }

bool movieDoFrame(Movie* m) {
  if (m->failed) return false;
  if (m->decoded != m->current) {
    uint64_t t0 = nowMs();
    if (m->current >= m->info.frames || !m->decodeNext(false) || m->failed) {
      m->failed = m->current < m->info.frames;
      return false;
    }
    m->decoded = m->current;
    uint64_t spent = nowMs() - t0;
    m->decodeMs += spent;
    m->noteFrameTime(spent, m->current);
    if (m->shown++ == 0) m->firstShownAt = t0;
  }
  // A new target (or the first frame) gets the whole picture; the same frame
  // again into the same target copies only what differs there.
  m->show(m->wholeChanged);
  m->wholeChanged = false;
  return true;
}

void movieToBuffer(Movie* m, uint8_t* buffer, int32_t pitch, int32_t w, int32_t h, int32_t x, int32_t y) {
  m->target = buffer;
  m->pitch = pitch;
  m->tw = std::max(0, w);
  m->th = std::max(0, h);
  m->tx = x;
  m->ty = y;
  m->wholeChanged = true;
}

bool movieNextRect(Movie* m, Rect& out) {
  if (m->rectCursor >= m->rects.size()) return false;
  out = m->rects[m->rectCursor++];
  return true;
}

void movieNextFrame(Movie* m) {
  ++m->current;
  m->dueMs = nowMs() + static_cast<uint64_t>(m->info.frameMs);
}

bool movieGoto(Movie* m, int32_t frame) {
  if (frame < 0 || frame >= m->info.frames) return false;
  m->failed = false;
  m->picture = QvMoviePicture{};
  if (!m->api->restart(m->decoder)) {
    m->failed = true;
    return false;
  }
  m->decoded = -1;
  for (int32_t i = 0; i < frame; ++i)
    if (!m->decodeNext(true)) {
      m->failed = true;
      return false;
    }
  m->current = frame;
  m->wholeChanged = true;
  m->dueMs = nowMs();
  return true;
}

int32_t movieCurrentFrame(const Movie* m) { return m->current; }
const uint8_t* moviePalette(const Movie* m) { return m->palette; }
bool moviePaletteChanged(const Movie* m) { return m->paletteChanged; }
bool movieFailed(const Movie* m) { return m->failed; }
void movieClearPaletteChanged(Movie* m) { m->paletteChanged = false; }

void movieSummary(const Movie* m, uint32_t out[kMovieSummaryValues]) {
  auto u32 = [](uint64_t v) { return static_cast<uint32_t>(std::min<uint64_t>(v, UINT32_MAX)); };
  const MovieInfo& i = m->info;
  uint64_t played = m->shown ? nowMs() - m->firstShownAt : 0;
  uint64_t memory = m->size + static_cast<uint64_t>(i.width) * static_cast<uint64_t>(i.height);
  const uint32_t values[kMovieSummaryValues] = {
      u32(played),
      u32(static_cast<uint64_t>(i.frameMs * 100.0 + 0.5)),
      u32(m->openMs),
      m->shown,
      0,
      0,
      u32(m->copyMs),
      u32(m->readMs),
      u32(m->decodeMs),
      0,
      m->readMs ? u32(m->size * 1000 / m->readMs) : 0,
      u32(m->slowMs[0]),
      u32(m->slowMs[1]),
      static_cast<uint32_t>(m->slowFrame[0]),
      static_cast<uint32_t>(m->slowFrame[1]),
      i.frames > 0 ? u32(m->size / static_cast<uint64_t>(i.frames)) : 0,
      u32(memory),
      0,
      0,
  };
  std::memcpy(out, values, sizeof values);
}

}  // namespace host
