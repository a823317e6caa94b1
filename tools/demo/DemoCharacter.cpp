// The owl's pictures, its greeting and the greeting's lip-sync data.
#include "tools/demo/DemoCharacter.h"

#include <algorithm>
#include <cmath>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoImage.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/LipsWriter.h"
#include "tools/fixtures/WaveBuilder.h"

namespace qvtools::demo {

namespace {

constexpr uint16_t kPose = 4450, kBeak = 4451, kBlink = 4452, kGreeting = 4450;
constexpr int32_t kLeft = 30, kTop = 160;                 // the pose's place on the canvas
constexpr int32_t kBeakX = 40, kBeakY = 52;               // the beak within the pose
constexpr int32_t kLidsX = 22, kLidsY = 27;               // the eyelids within the pose
constexpr uint8_t kKey = 10;                              // an index the cels never use
constexpr uint32_t kRate = 22050;
constexpr int32_t kFramesPerSecond = 8;

const Rgb kFeathers{128, 128, 0}, kBelly{255, 251, 240}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kBeakColour{255, 255, 0}, kThroat{128, 0, 0}, kEdge{128, 128, 128};

void addCel(AseqSpec& s, const Image& img) {
  s.cels.push_back(toCel(img, systemPalette(), s.key));
}

// The beak: closed, half open, wide open, on a patch of feathers.
Image beak(int32_t open) {
  Image img(20, 20);
  if (open == 0) {
    img.fillPolygon({2, 2, 18, 2, 10, 14}, kBeakColour);
  } else {
    const double gap = open == 1 ? 3 : 6;
    img.fillEllipse(10, 8 + gap / 2, 5, gap / 2 + 1, kThroat);
    img.fillPolygon({2, 2, 18, 2, 10, 9}, kBeakColour);
    img.fillPolygon({5, 9 + gap, 15, 9 + gap, 10, 13 + gap}, kBeakColour);
  }
  return img;
}

// The owl with its beak closed (0), half open (1) or wide open (2).
Image owl(int32_t open) {
  Image img(100, 162);
  img.fillPolygon({18, 24, 26, 2, 36, 18}, kFeathers);   // ear tufts
  img.fillPolygon({82, 24, 74, 2, 64, 18}, kFeathers);
  img.fillEllipse(50, 104, 40, 54, kFeathers);           // body
  img.fillEllipse(50, 114, 26, 38, kBelly);              // belly
  img.fillEllipse(14, 104, 10, 30, kEdge);               // wings
  img.fillEllipse(86, 104, 10, 30, kEdge);
  img.fillEllipse(50, 42, 38, 32, kFeathers);            // head
  for (double ex : {36.0, 64.0}) {
    img.fillEllipse(ex, 40, 11, 11, kWhite);
    img.fillEllipse(ex + 1, 41, 5, 5, kBlack);
  }
  img.draw(beak(open), kBeakX, kBeakY);
  img.fillEllipse(38, 158, 8, 4, kBeakColour);           // feet
  img.fillEllipse(62, 158, 8, 4, kBeakColour);
  outline(img, kEdge, 128);  // round the pixels that become opaque in a cel
  return img;
}

// The closed eyes: lids over both eyes with a dark line.
Image lids() {
  Image img(56, 28);
  for (double ex : {14.0, 42.0}) {
    img.fillEllipse(ex, 13, 12, 12, kFeathers);
    img.fillRect(static_cast<int32_t>(ex) - 8, 13, static_cast<int32_t>(ex) + 9, 15, kBlack);
  }
  return img;
}

std::vector<uint8_t> poseResource() {
  AseqSpec s;
  s.key = kKey, s.regX = kLeft, s.regY = kTop, s.regZ = 25, s.framesPerSecond = kFramesPerSecond;
  addCel(s, owl(0));
  s.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
  return buildAseq(s);
}

// The mouth: the whole owl, which stands in for the pose while it speaks.
// Its first sequence: a hold, then picture k as record k + 1.
std::vector<uint8_t> beakResource() {
  AseqSpec s;
  s.key = kKey, s.framesPerSecond = kFramesPerSecond;
  std::vector<AseqFrame> seq{{0, 0, -4, 0}};
  for (int16_t k = 0; k < 3; ++k) {
    addCel(s, owl(k));
    seq.push_back({0, 0, k, 0});
  }
  seq.push_back({0, 0, -1, 0});
  s.sequences.push_back(seq);
  return buildAseq(s);
}

// A blink: the lids for two beats, then a hold that ends it.
std::vector<uint8_t> blinkResource() {
  AseqSpec s;
  s.key = kKey, s.framesPerSecond = kFramesPerSecond;
  addCel(s, lids());
  s.sequences.push_back({{kLidsX, kLidsY, 0, 0}, {kLidsX, kLidsY, 0, 0}, {0, 0, -4, 0}, {0, 0, -1, 0}});
  return buildAseq(s);
}

// One resonance (a two-pole filter) at frequency f with bandwidth bw.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 1, y1 = 0, y2 = 0;
  void tune(double f, double bw, double rate) {
    const double r = std::exp(-M_PI * bw / rate);
    a1 = 2 * r * std::cos(2 * M_PI * f / rate), a2 = -r * r, gain = 1 - r;
  }
  double step(double x) {
    const double y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

std::vector<uint8_t> greetingSamples(uint32_t rate) {
  // "Hel-lo, and wel-come!": each syllable a vowel's two resonances over a
  // gliding buzz, rising and falling in loudness; pauses between words.
  struct Syllable {
    double start, length, f1, f2, pitch;
  };
  const Syllable syllables[] = {{0.05, 0.20, 550, 1800, 190}, {0.27, 0.30, 450, 900, 170},
                                {0.75, 0.22, 700, 1200, 200}, {1.12, 0.18, 500, 1900, 210},
                                {1.32, 0.34, 450, 1000, 180}};
  const double seconds = 1.8;
  const size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> voice(n, 0.0);
  for (const Syllable& s : syllables) {
    Resonator low, high;
    low.tune(s.f1, 90, rate);
    high.tune(s.f2, 120, rate);
    double phase = 0;
    const size_t from = static_cast<size_t>(s.start * rate), count = static_cast<size_t>(s.length * rate);
    for (size_t i = 0; i < count && from + i < n; ++i) {
      const double t = static_cast<double>(i) / count;
      phase += s.pitch * (1.0 - 0.15 * t) / rate;
      const double buzz = 2.0 * (phase - std::floor(phase)) - 1.0;  // a sawtooth: rich in harmonics
      const double env = std::sin(M_PI * t) * std::min(1.0, 8 * t);
      voice[from + i] += env * (low.step(buzz) + 0.6 * high.step(buzz));
    }
  }
  double peak = 1e-9;
  for (double v : voice) peak = std::max(peak, std::fabs(v));
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + 110 * voice[i] / peak), 0L, 255L));
  return out;
}

std::vector<DemoResource> characterParts() {
  const std::vector<uint8_t> samples = greetingSamples(kRate);
  LipsSpec lips;
  lips.pictures = picturesFromLoudness(samples, kRate / kFramesPerSecond, 3);
  return {{"ASEQ", kPose, poseResource()},
          {"ASEQ", kBeak, beakResource()},
          {"ASEQ", kBlink, blinkResource()},
          {"WAVE", kGreeting, buildRiffWave(RiffSpec(kRate, samples))},
          {"LIPS", kGreeting, buildLips(lips)}};
}

}  // namespace qvtools::demo
