// The movie decoder module: libavformat ("smk") and libavcodec ("smackvid",
// the movie's sound codec) over bytes in memory, read through a custom I/O
// context so a restart is cheap. Built as a module of its own (qvmovie.so)
// that the program loads on its first movie.
#include "host/detail/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class Decoder {
 public:
  const uint8_t* bytes = nullptr;
  size_t size = 0, pos = 0;
  AVFormatContext* fmt = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* pkt = nullptr;
  // The decoded picture, held until the next one is decoded. The decoder
  // draws each frame over its one picture in place (skipped blocks keep the
  // frame before) as long as nobody else holds it at that moment.
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  int videoIndex = -1, audioIndex = -1;
  bool demuxEnded = false;
  std::vector<int16_t> samples;  // scratch of the sound conversion

  Decoder() {
    pkt = av_packet_alloc();
    picture = av_frame_alloc();
    sound = av_frame_alloc();
  }
  ~Decoder() {
    closeCodecs();
    av_packet_free(&pkt);
    av_frame_free(&picture);
    av_frame_free(&sound);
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

  static int readPacket(void* opaque, uint8_t* buf, int want) {
    auto* d = static_cast<Decoder*>(opaque);
    size_t left = d->size - d->pos;
    if (left == 0) return AVERROR_EOF;
    size_t n = std::min(left, static_cast<size_t>(want));
    std::memcpy(buf, d->bytes + d->pos, n);
    d->pos += n;
    return static_cast<int>(n);
  }
  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* d = static_cast<Decoder*>(opaque);
    int64_t size = static_cast<int64_t>(d->size);
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = (whence & 0xFF) == SEEK_CUR ? static_cast<int64_t>(d->pos) : (whence & 0xFF) == SEEK_END ? size : 0;
    int64_t p = base + offset;
    if (p < 0 || p > size) return -1;
    d->pos = static_cast<size_t>(p);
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

  void sendSound(QvMovieSoundFn fn, void* context) {
    if (!fn) return;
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
    if (n > 0) fn(context, samples.data(), static_cast<size_t>(n) * channels);
  }

  // Decodes the next video frame into picture; sound on the way is passed
  // on or dropped. False at the end of the data or on an error.
  bool decodeNext(QvMovieSoundFn fn, void* context) {
    // Let go of the last picture first, so the decoder draws over it in place.
    av_frame_unref(picture);
    for (;;) {
      int r = avcodec_receive_frame(video, picture);
      if (r == 0) return true;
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
            sendSound(fn, context);
            av_frame_unref(sound);
          }
      }
      av_packet_unref(pkt);
    }
  }
};

void* decoderOpen(const uint8_t* data, size_t size, QvMovieStreams* streams) {
  if (!data || !streams) return nullptr;
  av_log_set_level(AV_LOG_QUIET);
  auto* d = new Decoder;
  d->bytes = data;
  d->size = size;
  if (!d->start()) {
    delete d;
    return nullptr;
  }
  const AVCodecParameters* vp = d->fmt->streams[d->videoIndex]->codecpar;
  *streams = QvMovieStreams{};
  streams->width = vp->width;
  streams->height = vp->height;
  if (d->audio) {
    streams->audioRate = d->audio->sample_rate;
    streams->audioChannels = d->audio->ch_layout.nb_channels;
  }
  return d;
}

int32_t decoderRestart(void* decoder) { return static_cast<Decoder*>(decoder)->start() ? 1 : 0; }

int32_t decoderNext(void* decoder, QvMovieSoundFn sound, void* context, QvMoviePicture* out) {
  auto* d = static_cast<Decoder*>(decoder);
  *out = QvMoviePicture{};
  if (!d->video || !d->decodeNext(sound, context)) return 0;
  const AVFrame* f = d->picture;
  out->pixels = f->data[0];
  out->palette = reinterpret_cast<const uint32_t*>(f->data[1]);
  out->pitch = f->linesize[0];
  out->width = f->width;
  out->height = f->height;
  out->indexed = f->format == AV_PIX_FMT_PAL8 ? 1 : 0;
  return 1;
}

void decoderClose(void* decoder) { delete static_cast<Decoder*>(decoder); }

const QvMovieDecoderApi kApi{kQvMovieDecoderVersion, decoderOpen, decoderRestart, decoderNext, decoderClose};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QvMovieDecoderApi* qvMovieDecoder() { return &kApi; }
