// Movie frames from the file's bytes in memory into a 672x512 stage buffer at
// (16, 16), on two movies: a pattern that changes wholly every frame, and a
// box of about a tenth of the picture moving over a still background (skip
// and full blocks).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/host.h"
#include "host/movie.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

constexpr int kStageW = 672, kStageH = 512, kAt = 16;

const std::vector<uint8_t>& movieBytes(int which) {
  static const std::vector<uint8_t> pattern = qvtools::writeSmk(qvtools::makePatternMovie(640, 480, 60, 66));
  static const std::vector<uint8_t> sparse = qvtools::writeSmk(qvtools::makeSparseMovie(640, 480, 60, 66));
  return which == 0 ? pattern : sparse;
}

// Ours: open over the bytes in memory (read in place, as the game reads the
// file it handed over), decode each frame and copy its changed rectangles
// into the stage; the reference: bare libavformat/libavcodec over the same
// bytes, each decoded frame copied whole into the stage.
void BM_MovieFrame(benchmark::State& state, int which) {
  host::init(host::BackendKind::Headless);
  const std::vector<uint8_t>& bytes = movieBytes(which);
  std::vector<uint8_t> stage(kStageW * kStageH);
  int64_t frames = 0;
  // The decoder module loads with the first movie of the process, not timed.
  host::Movie* first = host::movieOpenInPlace(bytes.data(), bytes.size(), false);
  if (!first) return state.SkipWithError("the movie does not open (is qvmovie.so beside the benchmark?)");
  host::movieClose(first);
  for (auto _ : state) {
    host::Movie* m = host::movieOpenInPlace(bytes.data(), bytes.size(), false);
    host::movieToBuffer(m, stage.data(), kStageW, kStageW, kStageH, kAt, kAt);
    while (host::movieDoFrame(m)) {
      host::Rect r;
      while (host::movieNextRect(m, r)) benchmark::DoNotOptimize(r);
      host::movieNextFrame(m);
      ++frames;
    }
    host::movieClose(m);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(frames);
  host::shutdown();
}
BENCHMARK_CAPTURE(BM_MovieFrame, pattern, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MovieFrame, sparse, 1)->Unit(benchmark::kMillisecond);

struct MemoryInput {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
  static int read(void* opaque, uint8_t* buf, int size) {
    auto* in = static_cast<MemoryInput*>(opaque);
    size_t n = std::min(in->bytes->size() - in->pos, static_cast<size_t>(size));
    if (n == 0) return AVERROR_EOF;
    std::memcpy(buf, in->bytes->data() + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
  }
  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    int64_t size = static_cast<int64_t>(in->bytes->size());
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = (whence & 0xFF) == SEEK_CUR ? static_cast<int64_t>(in->pos) : (whence & 0xFF) == SEEK_END ? size : 0;
    if (base + offset < 0 || base + offset > size) return -1;
    in->pos = static_cast<size_t>(base + offset);
    return base + offset;
  }
};

void BM_MovieFrame_Reference(benchmark::State& state, int which) {
  const std::vector<uint8_t>& bytes = movieBytes(which);
  std::vector<uint8_t> stage(kStageW * kStageH);
  int64_t frames = 0;
  av_log_set_level(AV_LOG_QUIET);
  for (auto _ : state) {
    MemoryInput in{&bytes};
    const int kBuf = 32768;
    AVIOContext* io = avio_alloc_context(static_cast<uint8_t*>(av_malloc(kBuf)), kBuf, 0, &in, MemoryInput::read,
                                         nullptr, MemoryInput::seek);
    AVFormatContext* fmt = avformat_alloc_context();
    fmt->pb = io;
    if (avformat_open_input(&fmt, nullptr, av_find_input_format("smk"), nullptr) < 0) {
      state.SkipWithError("cannot open");
      break;
    }
    int vi = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(fmt->streams[vi]->codecpar->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, fmt->streams[vi]->codecpar);
    avcodec_open2(ctx, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (av_read_frame(fmt, pkt) >= 0) {
      if (pkt->stream_index == vi && avcodec_send_packet(ctx, pkt) == 0)
        while (avcodec_receive_frame(ctx, frame) == 0) {
          // The library's memcpy per line, as a player calls it (left to
          // itself the compiler inlines a slower string move here).
          size_t row = static_cast<size_t>(std::min(frame->width, kStageW - kAt));
          benchmark::DoNotOptimize(row);
          for (int y = 0; y < frame->height && y + kAt < kStageH; ++y)
            std::memcpy(&stage[static_cast<size_t>(y + kAt) * kStageW + kAt], frame->data[0] + y * frame->linesize[0], row);
          av_frame_unref(frame);
          ++frames;
        }
      av_packet_unref(pkt);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    av_freep(&io->buffer);
    avio_context_free(&io);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK_CAPTURE(BM_MovieFrame_Reference, pattern, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MovieFrame_Reference, sparse, 1)->Unit(benchmark::kMillisecond);

}  // namespace
