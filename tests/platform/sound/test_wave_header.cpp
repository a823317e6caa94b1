// The "WAVE" header reader: the two forms, chunk orders, and damaged headers
// refused or clamped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/VXWaveHeader.h"
#include "tools/fixtures/WaveBuilder.h"

namespace {

using namespace qvtools;

// The size goes in twice, as the length of the head and as that of the whole sound, because the
// tests hand over complete files.
VXWaveHeader parse(const std::vector<uint8_t>& b) { return vxParseWaveHeader(b.data(), b.size(), static_cast<int64_t>(b.size())); }

struct GoodCase {
  const char* name;
  std::vector<uint8_t> bytes;
  VXWaveForm form;
  uint32_t rate;
  int64_t offset, size;
  uint8_t firstSample = 0;  // the ramp's
};

void expectReads(const GoodCase& c) {
  SCOPED_TRACE(c.name);
  VXWaveHeader h = parse(c.bytes);
  EXPECT_EQ(h.error, nullptr) << h.error;
  EXPECT_EQ(h.form, c.form);
  EXPECT_EQ(h.rate, c.rate);
  EXPECT_EQ(h.dataOffset, c.offset);
  EXPECT_EQ(h.dataSize, c.size);
  ASSERT_LE(h.dataOffset + h.dataSize, static_cast<int64_t>(c.bytes.size()));
  // Strictly less, and with ASSERT, because the next line indexes with the offset. A failure
  // leaves only this helper, so the remaining cases of the table still run.
  ASSERT_LT(h.dataOffset, static_cast<int64_t>(c.bytes.size()));
  EXPECT_EQ(c.bytes[static_cast<size_t>(h.dataOffset)], c.firstSample);
}

TEST(WaveHeader, ReadsRateOffsetAndSizeOfEveryForm) {
  const auto s100 = rampSamples(100);
  // The offsets are sums of the parts before the samples. In RIFF, 12 + 24 for the fmt chunk + 8
  // for the data chunk's header = 44; an extra chunk of 40 bytes adds 8 + 40, and the skipped
  // early data chunk adds 24. A format 1 sound header takes 42 bytes and format 2 takes 36;
  // encoding 255 adds 42 to each, giving 84 and 78.
  const GoodCase cases[] = {
      {"fmt at 12, data at 36", buildRiffWave({22050, s100, RiffOrder::FmtThenData}), VXWaveForm::Riff, 22050, 44, 100},
      {"extra chunk between", buildRiffWave({11025, s100, RiffOrder::ExtraBetween, 40}), VXWaveForm::Riff, 11025,
       44 + 48, 100},
      {"data before fmt is skipped", buildRiffWave({11025, s100, RiffOrder::DataBeforeFmt}), VXWaveForm::Riff, 11025,
       68, 100},
      {"extra chunk first", buildRiffWave({8000, s100, RiffOrder::ExtraFirst, 10}), VXWaveForm::Riff, 8000, 44 + 18,
       100},
      {"format 1, encoding 0", buildSoundHeaderWave({1, 22254, 0, s100}), VXWaveForm::SoundHeader1, 22254, 42, 100},
      {"format 1, encoding 255", buildSoundHeaderWave({1, 22050, 0xFF, s100}), VXWaveForm::SoundHeader1, 22050, 84,
       100},
      {"format 2, encoding 0", buildSoundHeaderWave({2, 11127, 0, s100}), VXWaveForm::SoundHeader2, 11127, 36, 100},
      {"format 2, encoding 255", buildSoundHeaderWave({2, 11025, 0xFF, s100}), VXWaveForm::SoundHeader2, 11025, 78,
       100},
  };
  for (const GoodCase& c : cases) expectReads(c);
}

struct BadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int64_t size;  // 0 = refused; else clamped to this
};

TEST(WaveHeader, DamagedHeadersAreRefusedOrClamped) {
  const auto s100 = rampSamples(100);
  RiffSpec huge{22050, s100};
  // Added to the position in 32 bits, such a size would wrap and step backwards, so the walk could
  // meet the same chunks again; it has to stop instead.
  huge.damage.hugeChunkSize = true;
  RiffSpec bigData{22050, s100};
  bigData.damage.dataClaim = 5000;
  RiffSpec cutFmt{22050, s100};
  cutFmt.damage.fmtCut = true;
  // The extra chunk puts the data chunk's header at 12 + 24 + 8 + 2000 = 2044, beyond the part
  // that is searched.
  RiffSpec farData{22050, s100, RiffOrder::ExtraBetween, 2000};
  RiffSpec shortFile{22050, s100};
  shortFile.damage.truncateTo = 11;
  RiffSpec slow{10, s100};
  SoundHeaderSpec countTooBig{1, 22050, 0, s100, 100000};
  // In format 1 the extended size field takes bytes 42 to 45, so a cut at 44 leaves half of it.
  SoundHeaderSpec extCut{1, 22050, 0xFF, s100, -1, 44};
  SoundHeaderSpec format3{3, 22050, 0, s100};
  SoundHeaderSpec headerCut{2, 22050, 0, s100, -1, 30};
  const BadCase cases[] = {
      {"chunk size 0xFFFFFFF0 ends the walk", buildRiffWave(huge), 0},
      {"data size larger than the bytes present", buildRiffWave(bigData), 100},
      {"fmt body cut before the rate", buildRiffWave(cutFmt), 0},
      {"data chunk beyond the first 1024 bytes", buildRiffWave(farData), 0},
      {"shorter than a RIFF header", buildRiffWave(shortFile), 0},
      {"sample rate out of range", buildRiffWave(slow), 0},
      {"sample count larger than present", buildSoundHeaderWave(countTooBig), 100},
      {"extended size field cut off", buildSoundHeaderWave(extCut), 0},
      {"unknown format number", buildSoundHeaderWave(format3), 0},
      {"sound header cut off", buildSoundHeaderWave(headerCut), 0},
      {"empty", {}, 0},
      {"one byte", {1}, 0},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    VXWaveHeader h = parse(c.bytes);
    // The error is set for clamped headers too, so it does not by itself mean that there is
    // nothing to play; dataSize tells the two apart.
    EXPECT_NE(h.error, nullptr);
    EXPECT_EQ(h.dataSize, c.size);
    if (c.size == 0) {
      EXPECT_EQ(h.rate, 0u);
    }
    // Holds for refused headers as well, so offset and size do not describe bytes outside the
    // input.
    EXPECT_LE(h.dataOffset + h.dataSize, static_cast<int64_t>(c.bytes.size()));
  }
}

TEST(WaveHeader, OnlyTheFirst1024BytesAreRead) {
  // The head handed in is longer than 1024 bytes, but the data chunk header lies beyond them.
  auto b = buildRiffWave({22050, rampSamples(100), RiffOrder::ExtraBetween, 1000});
  EXPECT_EQ(parse(b).dataSize, 0);
  // The RIFF header and fmt chunk take 36 bytes, the extra chunk's own header 8 and the data
  // chunk's header 8, which leaves 972 as the largest body that still fits.
  auto near = buildRiffWave({22050, rampSamples(100), RiffOrder::ExtraBetween, 1024 - 36 - 8 - 8});
  EXPECT_EQ(parse(near).dataSize, 100);  // the data chunk header ends at byte 1024
}

TEST(WaveHeader, DataOffsetPastTheEndGivesSilence) {
  // An extended header whose data start (84) lies past the 60 bytes present.
  auto b = buildSoundHeaderWave({1, 22050, 0xFF, {}, 10});
  // Sixty bytes still hold the whole extended size field, which ends at 46, so unlike the cut at
  // 44 only the start of the samples is missing here.
  b.resize(60);
  VXWaveHeader h = parse(b);
  EXPECT_EQ(h.dataSize, 0);
  EXPECT_NE(h.error, nullptr);
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Headers spelled out byte by byte, so that the reader is checked against the
// layout itself rather than against our writer. 0xEE marks bytes not read.
TEST(WaveHeader, HandSpelledHeaders) {
  // Four different values, none of them 0xEE, so an offset that is off by one shows in the first
  // sample.
  const std::vector<uint8_t> samples{0x11, 0xFF, 0x00, 0x80};
  // RIFF numbers are little-endian: 0x11 0x2B is 0x2B11, or 11025. Sound header numbers are
  // big-endian and the rate is 16.16 fixed point: 0x56EE8BA3 has the whole part 0x56EE, or 22254,
  // and the fraction is dropped. With an extended header its own count (3) gives the size, not the
  // earlier field (1).
  const GoodCase cases[] = {
      {"RIFF, fmt then data",
       cat({{'R', 'I', 'F', 'F', 0x28, 0x00, 0x00, 0x00, 'W', 'A', 'V', 'E'},
            {'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00},
            {0xEE, 0xEE, 0xEE, 0xEE, 0x11, 0x2B, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE},
            {'d', 'a', 't', 'a', 0x04, 0x00, 0x00, 0x00}, samples}),
       VXWaveForm::Riff, 11025, 44, 4, 0x11},
      {"RIFF, 18-byte fmt body and a chunk before the data",
       cat({{'R', 'I', 'F', 'F', 0xEE, 0xEE, 0xEE, 0xEE, 'W', 'A', 'V', 'E'},
            {'f', 'm', 't', ' ', 0x12, 0x00, 0x00, 0x00},
            {0xEE, 0xEE, 0xEE, 0xEE, 0x22, 0x56, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
             0xEE},
            {'f', 'a', 'c', 't', 0x04, 0x00, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE},
            {'d', 'a', 't', 'a', 0x03, 0x00, 0x00, 0x00}, samples}),
       VXWaveForm::Riff, 22050, 58, 3, 0x11},
      {"format 1, encoding 0",
       cat({{0x00, 0x01}, std::vector<uint8_t>(18, 0xEE),
            {0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x04, 0x56, 0xEE, 0x8B, 0xA3},  // 4 samples, 22254.5 Hz
            std::vector<uint8_t>(8, 0xEE), {0x00, 0xEE}, samples}),
       VXWaveForm::SoundHeader1, 22254, 42, 4, 0x11},
      {"format 2, extended header",
       cat({{0x00, 0x02}, std::vector<uint8_t>(12, 0xEE),
            {0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x01, 0x2B, 0x11, 0x00, 0x00},  // count 1, 11025 Hz
            std::vector<uint8_t>(8, 0xEE), {0xFF, 0xEE}, {0x00, 0x00, 0x00, 0x03},    // extended: 3 bytes
            std::vector<uint8_t>(38, 0xEE), samples}),
       VXWaveForm::SoundHeader2, 11025, 78, 3, 0x11},
  };
  for (const GoodCase& c : cases) expectReads(c);
}

}  // namespace
