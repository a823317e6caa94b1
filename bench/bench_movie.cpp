// Movie frames: our decoder with its changed rectangles copied to a stage
// canvas, against bare libavformat/libavcodec decoding of the same frames.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>
#include <vector>

#include "host/host.h"
#include "host/movie.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

const std::string& moviePath() {
  static std::string path = [] {
    std::string p = "/tmp/qv_bench_movie.smk";
    qvtools::writeSmkFile(p, qvtools::makePatternMovie(640, 480, 60, 66));
    return p;
  }();
  return path;
}

void BM_MovieFrame(benchmark::State& state) {
  host::init(host::BackendKind::Headless);
  std::vector<uint8_t> stage(672 * 512);
  int64_t frames = 0;
  for (auto _ : state) {
    host::Movie* m = host::movieOpen(moviePath(), false);
    host::movieToBuffer(m, stage.data(), 672, 672, 512, 16, 16);
    while (host::movieDoFrame(m)) {
      host::Rect r;
      while (host::movieNextRect(m, r)) benchmark::DoNotOptimize(r);
      host::movieNextFrame(m);
      ++frames;
    }
    host::movieClose(m);
  }
  state.SetItemsProcessed(frames);
  host::shutdown();
}
BENCHMARK(BM_MovieFrame)->Unit(benchmark::kMillisecond);

void BM_MovieFrame_Reference(benchmark::State& state) {
  int64_t frames = 0;
  av_log_set_level(AV_LOG_QUIET);
  for (auto _ : state) {
    AVFormatContext* fmt = nullptr;
    avformat_open_input(&fmt, moviePath().c_str(), nullptr, nullptr);
    avformat_find_stream_info(fmt, nullptr);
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
          benchmark::DoNotOptimize(frame->data[0][0]);
          ++frames;
        }
      av_packet_unref(pkt);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_MovieFrame_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
