// Any bytes as an animation resource: read it, and draw every cel it accepts
// in every mode, clipped and unclipped, at two depths; also walk the raw bytes
// as runs without the reader's checks.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelBlit.h"
#include "engine/stage/VXCelSpans.h"
#include "engine/stage/VXCelEdit.h"
#include "engine/stage/VXCelHitTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> p8(40 * 30), p32(40 * 30 * 4);
  VXPixelTarget t8{p8.data(), 40, 40, 30, 8};
  VXPixelTarget t32{p32.data(), 160, 40, 30, 32};
  VXRect clip(-5, 3, 90, 25);
  VXAseqInfo info;
  if (vxReadAseq(bytes.data(), bytes.size(), info)) {
    for (int32_t k = 0; k < info.celCount && k < 16; ++k) {
      VXCelRef cel = info.cel(k);
      int32_t mode = k % 8;
      vxCelBlit(t8, k - 3, k - 2, cel, mode, {});
      vxCelBlitClipped(t32, 10 - k, -k, cel, &clip, mode, {});
      std::unique_ptr<VXCelSpans> spans = VXCelSpans::build(cel);
      cel.spans = spans.get();
      vxCelBlitClipped(t8, k - 9, 4 - k, cel, &clip, 7 - mode, {});
      vxCelHitTest(cel, mode, 0, 0, VXPoint(k, k));
      vxCelSwapColors(info.celAddress(k) + 6, cel.bytes, cel.width, cel.height, 1, 2);
    }
  }
  if (size >= 2) {
    VXCelRef raw{data + 2, size - 2, data[0] % 64, data[1] % 64};
    vxCelBlitClipped(t8, -3, -3, raw, nullptr, data[0] & 7, {});
  }
  return 0;
}
