// The movie decoder over libavformat ("smk") and libavcodec ("smackvid",
// the movie's sound codec). The whole file is held in memory and read
// through a custom I/O context, so "go to frame" can start over cheaply.
#include "host/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/clock.h"
#include "host/detail/movie_audio.h"

namespace host {

class Movie {
 public:
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  AVFormatContext* fmt = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* pkt = nullptr;
  AVFrame* frame = nullptr;
  int videoIndex = -1, audioIndex = -1;
  bool playAudio = false;
  bool demuxEnded = false;
  MovieInfo info;
  std::vector<uint8_t> pixels, previous;
  uint8_t palette[768] = {};
  bool paletteChanged = false;
  bool wholeChanged = true;
  bool failed = false;
  int32_t current = 0;       // the frame the next movieDoFrame shows
  int32_t decoded = -1;      // the frame held in pixels
  uint64_t dueMs = 0;
  std::vector<Rect> rects;           // changed areas of the decoded frame, movie coordinates
  std::vector<Rect> shownRects;      // the same clipped to the target, buffer coordinates
  std::vector<uint16_t> sameMasks;  // scratch of blockRowChanges
  std::vector<int16_t> samples;     // scratch of sendAudio
  size_t rectCursor = 0;
  // Measurements for movieSummary.
  uint64_t openMs = 0, readMs = 0, decodeMs = 0, copyMs = 0, firstShownAt = 0;
  uint32_t shown = 0;
  uint64_t slowMs[2] = {0, 0};
  int32_t slowFrame[2] = {0, 0};
  uint8_t* target = nullptr;
  int32_t pitch = 0, tw = 0, th = 0, tx = 0, ty = 0;
  MovieAudioOut* out = nullptr;

  ~Movie() {
    closeCodecs();
    delete out;
  }

  void closeCodecs() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    swr_free(&swr);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    if (fmt) avformat_close_input(&fmt);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  static int readPacket(void* opaque, uint8_t* buf, int size) {
    auto* m = static_cast<Movie*>(opaque);
    size_t left = m->bytes.size() - m->pos;
    if (left == 0) return AVERROR_EOF;
    size_t n = std::min(left, static_cast<size_t>(size));
    std::memcpy(buf, m->bytes.data() + m->pos, n);
    m->pos += n;
    return static_cast<int>(n);
  }
  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* m = static_cast<Movie*>(opaque);
    int64_t size = static_cast<int64_t>(m->bytes.size());
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = (whence & 0xFF) == SEEK_CUR ? static_cast<int64_t>(m->pos) : (whence & 0xFF) == SEEK_END ? size : 0;
    int64_t p = base + offset;
    if (p < 0 || p > size) return -1;
    m->pos = static_cast<size_t>(p);
    return p;
  }

  bool openCodec(int index, AVCodecContext*& ctx) {
    const AVCodecParameters* par = fmt->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return false;
    ctx = avcodec_alloc_context3(codec);
    if (!ctx || avcodec_parameters_to_context(ctx, par) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
      avcodec_free_context(&ctx);
      return false;
    }
    return true;
  }

  // (Re)starts demuxing and decoding from the first frame.
  bool start() {
    closeCodecs();
    pos = 0;
    demuxEnded = false;
    const int kBuf = 32768;
    auto* buf = static_cast<uint8_t*>(av_malloc(kBuf));
    if (!buf) return false;
    io = avio_alloc_context(buf, kBuf, 0, this, readPacket, nullptr, seek);
    if (!io) {
      av_free(buf);
      return false;
    }
    fmt = avformat_alloc_context();
    if (!fmt) return false;
    fmt->pb = io;
    const AVInputFormat* smk = av_find_input_format("smk");
    if (avformat_open_input(&fmt, nullptr, smk, nullptr) < 0) {
      fmt = nullptr;
      return false;
    }
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
      AVMediaType t = fmt->streams[i]->codecpar->codec_type;
      if (t == AVMEDIA_TYPE_VIDEO && videoIndex < 0) videoIndex = static_cast<int>(i);
      if (t == AVMEDIA_TYPE_AUDIO && audioIndex < 0) audioIndex = static_cast<int>(i);
    }
    if (videoIndex < 0 || !openCodec(videoIndex, video)) return false;
    if (audioIndex >= 0 && !openCodec(audioIndex, audio)) audioIndex = -1;
    pkt = av_packet_alloc();
    frame = av_frame_alloc();
    return pkt && frame;
  }

  void sendAudio(bool discard) {
    if (discard || !playAudio || !out) return;
    if (!swr) {
      AVChannelLayout layout;
      av_channel_layout_default(&layout, audio->ch_layout.nb_channels);
      if (swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_S16, audio->sample_rate, &audio->ch_layout,
                              audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
          swr_init(swr) < 0) {
        swr_free(&swr);
        return;
      }
    }
    int channels = audio->ch_layout.nb_channels;
    samples.resize(static_cast<size_t>(frame->nb_samples) * channels + 64);
    uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data());
    int n = swr_convert(swr, &dst, frame->nb_samples + 16, const_cast<const uint8_t**>(frame->extended_data),
                        frame->nb_samples);
    if (n > 0) out->write(samples.data(), static_cast<size_t>(n) * channels);
  }

  // Decodes the next video frame into pixels; audio on the way is played or
  // dropped. False at the end of the data or on an error.
  bool decodeNext(bool discardAudio) {
    for (;;) {
      int r = avcodec_receive_frame(video, frame);
      if (r == 0) {
        takeVideoFrame();
        av_frame_unref(frame);
        return true;
      }
      if (r != AVERROR(EAGAIN)) return false;
      if (demuxEnded) return false;
      r = av_read_frame(fmt, pkt);
      if (r < 0) {
        demuxEnded = true;
        avcodec_send_packet(video, nullptr);
        continue;
      }
      if (pkt->stream_index == videoIndex) {
        if (avcodec_send_packet(video, pkt) < 0) {
          av_packet_unref(pkt);
          return false;
        }
      } else if (pkt->stream_index == audioIndex && audio) {
        if (avcodec_send_packet(audio, pkt) == 0)
          while (avcodec_receive_frame(audio, frame) == 0) {
            sendAudio(discardAudio);
            av_frame_unref(frame);
          }
      }
      av_packet_unref(pkt);
    }
  }

  void takeVideoFrame() {
    int w = info.width, h = info.height;
    if (frame->width != w || frame->height != h || frame->format != AV_PIX_FMT_PAL8) {
      failed = true;
      return;
    }
    previous.swap(pixels);
    pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[static_cast<size_t>(y) * w], frame->data[0] + y * frame->linesize[0], w);
    uint8_t pal[768];
    const auto* src = reinterpret_cast<const uint32_t*>(frame->data[1]);
    for (int i = 0; i < 256; ++i) {
      pal[i * 3] = static_cast<uint8_t>(src[i] >> 16);
      pal[i * 3 + 1] = static_cast<uint8_t>(src[i] >> 8);
      pal[i * 3 + 2] = static_cast<uint8_t>(src[i]);
    }
    paletteChanged = std::memcmp(pal, palette, sizeof pal) != 0 || decoded < 0;
    std::memcpy(palette, pal, sizeof pal);
    if (previous.size() != pixels.size()) wholeChanged = true;
  }

  void findChangedRects() {
    rects.clear();
    rectCursor = 0;
    int w = info.width, h = info.height;
    if (wholeChanged) {
      rects.push_back({0, 0, w, h});
      wholeChanged = false;
      return;
    }
    // Compare in 4x4 blocks (one 32-bit word per block row line), join runs
    // of changed blocks in a block row, then join each run with a run of the
    // same horizontal extent that ended on the row above.
    int bw = (w + 3) / 4, bh = (h + 3) / 4;
    std::vector<uint8_t> changed(static_cast<size_t>(bw) + 1, 0);
    std::vector<size_t> above, here;  // indexes into rects of the runs ending on the previous row
    for (int by = 0; by < bh; ++by) {
      int y0 = by * 4, y1 = std::min(h, y0 + 4);
      blockRowChanges(y0, y1, bw, changed.data());
      here.clear();
      int runStart = -1;
      for (int bx = 0; bx <= bw; ++bx) {
        bool c = bx < bw && changed[bx];
        if (c && runStart < 0) runStart = bx;
        if (c || runStart < 0) continue;
        Rect r{runStart * 4, y0, std::min(w, bx * 4), y1};
        runStart = -1;
        size_t merged = rects.size();
        for (size_t i : above)
          if (rects[i].left == r.left && rects[i].right == r.right) {
            rects[i].bottom = r.bottom;
            merged = i;
            break;
          }
        if (merged == rects.size()) rects.push_back(r);
        here.push_back(merged);
      }
      above.swap(here);
    }
  }

  // changed[bx] := whether block bx of the block row differs from the last frame.
  void blockRowChanges(int y0, int y1, int bw, uint8_t* changed) {
    int w = info.width;
    int full = w / 4;
    std::fill(changed, changed + bw, 0);
#ifdef __SSE2__
    // One equality mask per four blocks, gathered over the block row's lines.
    int groups = full / 4;
    sameMasks.assign(static_cast<size_t>(groups), 0xFFFF);
#endif
    for (int y = y0; y < y1; ++y) {
      const uint8_t* a = &pixels[static_cast<size_t>(y) * w];
      const uint8_t* b = &previous[static_cast<size_t>(y) * w];
      if (std::memcmp(a, b, static_cast<size_t>(w)) == 0) continue;  // the usual case: a still line
      int bx = 0;
#ifdef __SSE2__
      uint16_t* m = sameMasks.data();
      for (int g = 0; g < groups; ++g) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + g * 16));
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + g * 16));
        m[g] &= static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(p, q)));
      }
      bx = groups * 4;
#endif
      for (; bx < full; ++bx) changed[bx] |= std::memcmp(a + bx * 4, b + bx * 4, 4) != 0;
      if (full < bw) changed[full] |= std::memcmp(a + full * 4, b + full * 4, static_cast<size_t>(w - full * 4)) != 0;
    }
#ifdef __SSE2__
    for (int g = 0; g < groups; ++g) {
      unsigned same = sameMasks[static_cast<size_t>(g)];
      if (same == 0xFFFF) continue;
      for (int k = 0; k < 4; ++k) changed[g * 4 + k] = ((same >> (4 * k)) & 0xF) != 0xF;
    }
#endif
  }

  void noteFrameTime(uint64_t ms, int32_t frameNumber) {
    if (ms > slowMs[0]) {
      slowMs[1] = slowMs[0], slowFrame[1] = slowFrame[0];
      slowMs[0] = ms, slowFrame[0] = frameNumber;
    } else if (ms > slowMs[1]) {
      slowMs[1] = ms, slowFrame[1] = frameNumber;
    }
  }

  // Copies the changed rectangles into the target, clipped to it.
  void copyToTarget() {
    uint64_t t0 = nowMs();
    shownRects.clear();
    for (const Rect& r : rects) {
      Rect c{std::max(r.left + tx, 0), std::max(r.top + ty, 0), std::min(r.right + tx, tw), std::min(r.bottom + ty, th)};
      if (c.isEmpty()) continue;
      shownRects.push_back(c);
      if (!target) continue;
      for (int y = c.top; y < c.bottom; ++y)
        std::memcpy(target + static_cast<ptrdiff_t>(y) * pitch + c.left,
                    &pixels[static_cast<size_t>(y - ty) * info.width + (c.left - tx)], static_cast<size_t>(c.width()));
    }
    rectCursor = 0;
    copyMs += nowMs() - t0;
  }
};

namespace {

uint32_t rd32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Movie* openBytes(std::vector<uint8_t> bytes, bool playAudio, uint64_t readMs) {
  if (bytes.size() < 104 || std::memcmp(bytes.data(), "SMK", 3) != 0) return nullptr;
  av_log_set_level(AV_LOG_QUIET);
  uint64_t t0 = nowMs();
  auto* m = new Movie;
  m->readMs = readMs;
  m->bytes = std::move(bytes);
  m->playAudio = playAudio;
  int32_t rate = static_cast<int32_t>(rd32(m->bytes, 16));
  m->info.frameMs = rate > 0 ? rate : rate < 0 ? -static_cast<double>(rate) / 100.0 : 100.0;
  if (!m->start()) {
    delete m;
    return nullptr;
  }
  const AVCodecParameters* vp = m->fmt->streams[m->videoIndex]->codecpar;
  m->info.width = vp->width;
  m->info.height = vp->height;
  uint32_t frames = rd32(m->bytes, 12);
  m->info.frames = frames > 0xFFFFFF ? 0 : static_cast<int32_t>(frames);  // the ring frame is not counted
  if (m->audio) {
    m->info.audioRate = m->audio->sample_rate;
    m->info.audioChannels = m->audio->ch_layout.nb_channels;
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

}  // namespace

Movie* movieOpen(const std::string& path, bool playAudio) {
  uint64_t t0 = nowMs();
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return openBytes(std::move(bytes), playAudio, nowMs() - t0);
}

Movie* movieOpenMemory(const uint8_t* data, size_t size, bool playAudio) {
  if (!data) return nullptr;
  return openBytes(std::vector<uint8_t>(data, data + size), playAudio, 0);
}

void movieClose(Movie* m) { delete m; }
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
    m->findChangedRects();
    uint64_t spent = nowMs() - t0;
    m->decodeMs += spent;
    m->noteFrameTime(spent, m->current);
    if (m->shown++ == 0) m->firstShownAt = t0;
  } else if (m->wholeChanged) {
    m->findChangedRects();  // the same frame again into a new target: all of it
  }
  m->copyToTarget();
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
  if (m->rectCursor >= m->shownRects.size()) return false;
  out = m->shownRects[m->rectCursor++];
  return true;
}

void movieNextFrame(Movie* m) {
  ++m->current;
  m->dueMs = nowMs() + static_cast<uint64_t>(m->info.frameMs);
}

bool movieGoto(Movie* m, int32_t frame) {
  if (frame < 0 || frame >= m->info.frames) return false;
  m->failed = false;
  if (!m->start()) {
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
  uint64_t memory = m->bytes.size() + m->pixels.size() + m->previous.size();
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
      m->readMs ? u32(m->bytes.size() * 1000 / m->readMs) : 0,
      u32(m->slowMs[0]),
      u32(m->slowMs[1]),
      static_cast<uint32_t>(m->slowFrame[0]),
      static_cast<uint32_t>(m->slowFrame[1]),
      i.frames > 0 ? u32(m->bytes.size() / static_cast<uint64_t>(i.frames)) : 0,
      u32(memory),
      0,
      0,
  };
  std::memcpy(out, values, sizeof values);
}

}  // namespace host
