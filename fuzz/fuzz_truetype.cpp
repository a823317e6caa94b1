// Any bytes as a ".ttf" file through the text service: registered, every
// family it names opened at the sizes the game uses, plain and with every
// style (bold, italic and underline synthesised where the file lacks them),
// every single-byte glyph rendered and its whole mask read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/files.h"
#include "host/text.h"
#include "scratch_dir.h"

namespace {

const int32_t kSizes[] = {9, 13, 20, 48};
const uint32_t kStyles[] = {0, host::text::kBold | host::text::kItalic | host::text::kUnderline};

void readFont(host::text::Font* f) {
  const host::text::Metrics m = host::text::metrics(f);
  if (m.ascent < 0 || m.descent < 0 || m.leading < 0) std::abort();
  volatile uint32_t sum = 0;
  for (int c = 0; c < 256; ++c) {
    const host::text::Glyph& g = host::text::glyph(f, static_cast<uint8_t>(c));
    if (g.width < 0 || g.height < 0 || (g.width > 0 && (!g.mask || g.pitch < g.width))) std::abort();
    for (int32_t y = 0; y < g.height; ++y)
      for (int32_t x = 0; x < g.width; ++x) {
        const uint8_t v = g.mask[static_cast<size_t>(y) * static_cast<size_t>(g.pitch) + static_cast<size_t>(x)];
        if (v != 0 && v != 255) std::abort();
        sum = sum + v;
      }
  }
  std::string all;
  for (int c = 32; c < 256; ++c) all += static_cast<char>(c);
  sum = sum + static_cast<uint32_t>(host::text::textWidth(f, all));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzScratchDir("qv_fuzz_ttf_") + "/input.ttf";
  if (!host::writeWholeFile(path, data, size)) return 0;
  if (!host::text::addFontFile(path)) return 0;
  for (const std::string& family : host::text::fileFamilies(path)) {
    if (!family.empty() && !host::text::familyExists(family)) std::abort();
    for (int32_t px : kSizes)
      for (uint32_t style : kStyles) {
        host::text::Font* f = host::text::openFont(family, px, style);
        if (f) readFont(f);
        host::text::closeFont(f);
      }
  }
  host::text::removeFontFile(path);
  if (!host::text::fileFamilies(path).empty()) std::abort();
  return 0;
}
