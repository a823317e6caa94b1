// aseq_tool: writes animation and palette files for demo content and seeds.
//   aseq_tool animation OUT [cels] [width] [height]   cels in colours 10, 11, ...
//   aseq_tool swapped OUT                               the same, byte-swapped
//   aseq_tool picture OUT width height                  one opaque cel (a background)
//   aseq_tool palette OUT                               a grey ramp
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fixtures/AseqBuilder.h"

using namespace qvtools;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: aseq_tool animation|swapped|picture|palette OUT [numbers]\n");
    return 2;
  }
  std::string kind = argv[1];
  auto num = [&](int i, int d) { return argc > i ? std::atoi(argv[i]) : d; };
  std::vector<uint8_t> bytes;
  if (kind == "animation" || kind == "swapped") {
    AseqSpec spec = simpleAnimation(num(3, 3), num(4, 16), num(5, 12), 10, {-2, -1});
    spec.byteSwapped = kind == "swapped";
    bytes = buildAseq(spec);
  } else if (kind == "picture") {
    AseqSpec spec = simpleAnimation(1, num(3, 64), num(4, 48), 20);
    spec.cels[0] = AseqCel::framed(num(3, 64), num(4, 48), 20, spec.key, 0);
    bytes = buildAseq(spec);
  } else if (kind == "palette") {
    uint8_t rgb[256][3];
    for (int k = 0; k < 256; ++k) rgb[k][0] = rgb[k][1] = rgb[k][2] = static_cast<uint8_t>(k);
    bytes = buildPalette(rgb);
  } else {
    std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
    return 2;
  }
  if (!writeFile(argv[2], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
