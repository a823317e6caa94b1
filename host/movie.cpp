// The movie decoder over libavformat ("smk") and libavcodec ("smackvid",
// the movie's sound codec). The whole file is held in memory and read
// through a custom I/O context, so "go to frame" can start over cheaply.
// Frames go to the target straight from the decoder's picture: what differs
// from the target is found and copied in one pass.
#include "host/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/clock.h"
#include "host/detail/movie_audio.h"

namespace host {

namespace {

// Frames are compared with the target in groups of 16 pixels by 4 lines.
constexpr int32_t kGroupW = 16, kGroupH = 4;

// One group: compared, and copied when it differs; whether it did.
inline bool group16x4(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp) {
#ifdef __SSE2__
  const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + sp));
  const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * sp));
  const __m128i a3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * sp));
  __m128i same = _mm_cmpeq_epi8(a0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + dp))));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a2, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * dp))));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a3, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 3 * dp))));
  if (_mm_movemask_epi8(same) == 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + dp), a1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * dp), a2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * dp), a3);
  return true;
#else
  bool differs = false;
  for (int k = 0; k < kGroupH; ++k) differs = differs || std::memcmp(s + k * sp, d + k * dp, kGroupW) != 0;
  if (differs)
    for (int k = 0; k < kGroupH; ++k) std::memcpy(d + k * dp, s + k * sp, kGroupW);
  return differs;
#endif
}

// The words of a group row's bits, one per group.
inline size_t groupWords(int32_t groups) { return static_cast<size_t>(groups + 63) / 64; }
inline void markGroup(uint64_t* bits, int32_t g) { bits[g >> 6] |= uint64_t{1} << (g & 63); }

// A group row of 4 lines, at least 16 pixels wide: bit g := whether group g
// differed (and was copied); returns how many did. The last group ends at
// the right edge, overlapping the one before.
int32_t groupRow4(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp, int32_t width, uint64_t* bits) {
  const int32_t groups = (width + kGroupW - 1) / kGroupW;
  std::fill(bits, bits + groupWords(groups), 0);
  int32_t count = 0;
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t x = std::min(g * kGroupW, width - kGroupW);
    if (group16x4(s + x, sp, d + x, dp)) markGroup(bits, g), ++count;
  }
  return count;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QV_MOVIE_AVX2 1
// The same, two groups at a time in 32-byte registers.
__attribute__((target("avx2"))) int32_t groupRow4Avx2(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp,
                                                      int32_t width, uint64_t* bits) {
  const int32_t groups = (width + kGroupW - 1) / kGroupW;
  std::fill(bits, bits + groupWords(groups), 0);
  int32_t count = 0, g = 0;
  for (; (g + 2) * kGroupW <= width; g += 2) {
    const uint8_t* a = s + g * kGroupW;
    uint8_t* b = d + g * kGroupW;
    const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + sp));
    const __m256i a2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 2 * sp));
    const __m256i a3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 3 * sp));
    __m256i same = _mm256_cmpeq_epi8(a0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + dp))));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a2, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 2 * dp))));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a3, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 3 * dp))));
    const uint32_t m = static_cast<uint32_t>(_mm256_movemask_epi8(same));
    if (m == 0xFFFFFFFFu) continue;
    // The unchanged half, if any, is rewritten with the same bytes.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b), a0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + dp), a1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 2 * dp), a2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 3 * dp), a3);
    const uint64_t pair = uint64_t{(m & 0xFFFFu) != 0xFFFFu} | (uint64_t{(m >> 16) != 0xFFFFu} << 1);
    bits[g >> 6] |= pair << (g & 63);
    count += static_cast<int32_t>(pair & 1) + static_cast<int32_t>(pair >> 1);
  }
  for (; g < groups; ++g) {
    const int32_t x = std::min(g * kGroupW, width - kGroupW);
    if (group16x4(s + x, sp, d + x, dp)) markGroup(bits, g), ++count;
  }
  return count;
}
#endif

using GroupRowFn = int32_t (*)(const uint8_t*, ptrdiff_t, uint8_t*, ptrdiff_t, int32_t, uint64_t*);

GroupRowFn pickGroupRow() {
#ifdef QV_MOVIE_AVX2
  if (__builtin_cpu_supports("avx2")) return groupRow4Avx2;
#endif
  return groupRow4;
}

const GroupRowFn groupRowFn = pickGroupRow();

// The next run of set bits at or after group g: [a, b), and g moves past it;
// false when there is none.
bool nextRun(const uint64_t* bits, int32_t groups, int32_t& g, int32_t& a, int32_t& b) {
  if (g >= groups) return false;
  size_t w = static_cast<size_t>(g >> 6);
  uint64_t word = bits[w] & (~uint64_t{0} << (g & 63));
  while (word == 0) {
    if (++w >= groupWords(groups)) return false;
    word = bits[w];
  }
  a = static_cast<int32_t>(w * 64) + __builtin_ctzll(word);
  word = ~bits[w] & (~uint64_t{0} << (a & 63));
  while (word == 0) {
    if (++w >= groupWords(groups)) {
      g = b = groups;
      return true;
    }
    word = ~bits[w];
  }
  g = b = std::min(groups, static_cast<int32_t>(w * 64) + __builtin_ctzll(word));
  return true;
}

}  // namespace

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
  // The decoded picture, held until the next frame is decoded. The decoder
  // draws each frame over its one picture in place (skipped blocks keep the
  // frame before) as long as nobody else holds it at that moment.
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  int videoIndex = -1, audioIndex = -1;
  bool playAudio = false;
  bool demuxEnded = false;
  MovieInfo info;
  uint8_t palette[768] = {};
  bool paletteChanged = false;
  bool wholeChanged = true;
  bool failed = false;
  int32_t current = 0;       // the frame the next movieDoFrame shows
  int32_t decoded = -1;      // the frame held in picture
  int32_t wholeCopies = 0;   // frames still to copy whole without comparing
  uint64_t dueMs = 0;
  std::vector<Rect> rects;        // the areas copied for the last frame, buffer coordinates
  std::vector<uint64_t> changed;  // scratch: which groups of a group row differ, one bit each
  std::vector<size_t> above, here;  // scratch: rects of the runs ending on the row above / this row
  std::vector<int16_t> samples;   // scratch of sendAudio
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
  // once, not compared first.
  static constexpr int32_t kWholeCopiesAfterBigChange = 8;

  Movie() {
    pkt = av_packet_alloc();
    picture = av_frame_alloc();
    sound = av_frame_alloc();
  }
  ~Movie() {
    closeCodecs();
    av_packet_free(&pkt);
    av_frame_free(&picture);
    av_frame_free(&sound);
    delete out;
  }

  void closeCodecs() {
    if (picture) av_frame_unref(picture);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    swr_free(&swr);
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
    if (!pkt || !picture || !sound) return false;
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
    return true;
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
    samples.resize(static_cast<size_t>(sound->nb_samples) * channels + 64);
    uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data());
    int n = swr_convert(swr, &dst, sound->nb_samples + 16, const_cast<const uint8_t**>(sound->extended_data),
                        sound->nb_samples);
    if (n > 0) out->write(samples.data(), static_cast<size_t>(n) * channels);
  }

  // Decodes the next video frame into picture; audio on the way is played or
  // dropped. False at the end of the data or on an error.
  bool decodeNext(bool discardAudio) {
    // Let go of the last picture first, so the decoder draws over it in place.
    av_frame_unref(picture);
    for (;;) {
      int r = avcodec_receive_frame(video, picture);
      if (r == 0) return takeVideoFrame();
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
          while (avcodec_receive_frame(audio, sound) == 0) {
            sendAudio(discardAudio);
            av_frame_unref(sound);
          }
      }
      av_packet_unref(pkt);
    }
  }

  bool takeVideoFrame() {
    int w = info.width, h = info.height;
    if (picture->width != w || picture->height != h || picture->format != AV_PIX_FMT_PAL8 ||
        picture->linesize[0] < w || !picture->data[0] || !picture->data[1]) {
      av_frame_unref(picture);
      failed = true;
      return true;  // decoded, but not a frame this movie can show
    }
    uint8_t pal[768];
    const auto* src = reinterpret_cast<const uint32_t*>(picture->data[1]);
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
    if (!v.isEmpty() && picture->data[0]) {
      if (!target) {
        rects.push_back(v);  // nothing to compare with or copy to: all of it
      } else if (whole || wholeCopies > 0) {
        if (!whole) --wholeCopies;
        copyWhole(v);
      } else if (copyChangedGroups(v) * 2 > groupCount(v)) {
        wholeCopies = kWholeCopiesAfterBigChange;
      }
    }
    copyMs += nowMs() - t0;
  }

  const uint8_t* source(int32_t x, int32_t y) const {
    return picture->data[0] + static_cast<ptrdiff_t>(y - ty) * picture->linesize[0] + (x - tx);
  }
  uint8_t* dest(int32_t x, int32_t y) const { return target + static_cast<ptrdiff_t>(y) * pitch + x; }

  void copyWhole(const Rect& v) {
    rects.push_back(v);
    for (int32_t y = v.top; y < v.bottom; ++y) std::memcpy(dest(v.left, y), source(v.left, y), static_cast<size_t>(v.width()));
  }

  static int64_t groupCount(const Rect& v) {
    return static_cast<int64_t>((v.width() + kGroupW - 1) / kGroupW) * ((v.height() + kGroupH - 1) / kGroupH);
  }

  // Compares and copies one group row (up to four lines from y0); marks the
  // groups that differed and returns their number.
  int32_t groupRow(const Rect& v, int32_t y0, int32_t lines) {
    const int32_t width = v.width(), groups = (width + kGroupW - 1) / kGroupW;
    uint64_t* bits = changed.data();
    const uint8_t* s = source(v.left, y0);
    uint8_t* d = dest(v.left, y0);
    const ptrdiff_t sp = picture->linesize[0], dp = pitch;
    // Most lines of most frames are still: whole lines are compared first.
    bool still = true;
    for (int32_t k = 0; k < lines && still; ++k) still = std::memcmp(s + k * sp, d + k * dp, static_cast<size_t>(width)) == 0;
    if (still) return 0;
    if (lines == kGroupH && width >= kGroupW) return groupRowFn(s, sp, d, dp, width, bits);
    // A narrow movie or the last, shorter group row.
    std::fill(bits, bits + groupWords(groups), 0);
    int32_t count = 0;
    for (int32_t g = 0; g < groups; ++g) {
      const int32_t x = g * kGroupW, n = std::min(kGroupW, width - x);
      bool differs = false;
      for (int32_t k = 0; k < lines && !differs; ++k) differs = std::memcmp(s + k * sp + x, d + k * dp + x, static_cast<size_t>(n)) != 0;
      if (!differs) continue;
      for (int32_t k = 0; k < lines; ++k) std::memcpy(d + k * dp + x, s + k * sp + x, static_cast<size_t>(n));
      markGroup(bits, g);
      ++count;
    }
    return count;
  }

  // One pass over the visible part: each group that differs is copied at
  // once. Runs of such groups along a group row become rectangles; a run of
  // the same extent as one that ended on the row above extends it downwards.
  int64_t copyChangedGroups(const Rect& v) {
    const int32_t width = v.width(), groups = (width + kGroupW - 1) / kGroupW;
    changed.resize(groupWords(groups));
    above.clear();
    int64_t total = 0;
    for (int32_t y0 = v.top; y0 < v.bottom; y0 += kGroupH) {
      const int32_t y1 = std::min(v.bottom, y0 + kGroupH);
      here.clear();
      const int32_t count = groupRow(v, y0, y1 - y0);
      total += count;
      int32_t g = 0, a = 0, b = 0;
      while (count > 0 && nextRun(changed.data(), groups, g, a, b)) {
        Rect r{v.left + a * kGroupW, y0, v.left + std::min(b * kGroupW, width), y1};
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
    return total;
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
  uint64_t memory = m->bytes.size() + static_cast<uint64_t>(i.width) * static_cast<uint64_t>(i.height);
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
