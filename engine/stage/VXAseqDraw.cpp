// Cels into canvases.
#include "engine/stage/VXAseqDraw.h"

#include <vector>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXPaletteCache.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXResLibrary.h"

// Turns resource bytes into pixels on an off-screen canvas. The stream and handle entry points
// obtain the bytes and pass them to vxDrawFirstCel, which parses a private copy, picks a cel,
// describes the canvas as a pixel target and blits. Both entry points free their source whether or
// not drawing worked.
bool vxLockTarget(VXCanvas* canvas, VXPixelTarget& out) {
  out = VXPixelTarget();
  if (!canvas || !canvas->isMemCanvas()) return false;
  auto* mem = static_cast<VXMemCanvas*>(canvas);
  uint8_t* bits;
  int32_t pitch;
  if (!mem->lockBits(bits, pitch)) return false;
  out.width = mem->width();
  out.height = mem->height();
  out.depth = mem->depth();
  // Off-screen rows run top-down once any off-screen canvas exists; bottom-up otherwise.
  if (memCanvasCreated) {
    out.row0 = bits;
    out.pitch = pitch;
  } else {
    // Starts at the last row in memory and steps backwards: with height 100 and pitch 64, row 0 is
    // at bits + 6336 and the pitch is -64.
    out.row0 = bits + static_cast<ptrdiff_t>(out.height - 1) * pitch;
    out.pitch = -static_cast<ptrdiff_t>(pitch);
  }
  mem->surfacePixelMasks(out.redMask, out.greenMask, out.blueMask);
  mem->unlockBits();
  return out.valid();
}

// The result may be scratch itself, so scratch must live as long as the colours are used. It is
// null only without both a cache entry and a canvas.
const VXColor* vxDeepColours(VXCanvas* canvas, VXColor scratch[256]) {
  if (VXPaletteCache* e = VXPaletteCache::current()) return e->colours();
  if (!canvas) return nullptr;
  canvas->getPalette(scratch);
  return scratch;
}

bool vxReadWholeStream(VXIStream& stream, std::vector<uint8_t>& out) {
  out.clear();
  stream.seek(0);
  for (;;) {
    int32_t n = stream.fillBuffer();
    // Ends a stream that delivers less than its stated size; what was read so far is kept.
    if (n <= 0 || !stream.cursor) break;
    out.insert(out.end(), stream.cursor, stream.cursor + n);
    if (static_cast<int64_t>(out.size()) >= stream.size) break;
  }
  return !out.empty();
}

bool vxDrawFirstCel(VXCanvas* canvas, const uint8_t* data, size_t size, int32_t mode) {
  if (!data) return false;
  std::vector<uint8_t> bytes(data, data + size);  // the reader may convert the byte order
  VXAseqInfo info;
  if (!vxReadAseq(bytes.data(), bytes.size(), info)) return false;
  int32_t first = -1;
  for (int32_t k = 0; k < info.celCount && first < 0; ++k)
    if (info.celOffset(k) == 0) first = k;
  // Without a cel at offset 0, first is still -1, which gives an empty reference and so a false
  // return.
  VXCelRef cel = info.cel(first);
  VXPixelTarget t;
  if (!cel || !vxLockTarget(canvas, t)) return false;
  VXBlitState state;
  VXColor scratch[256];
  if (t.depth > 8) state.colours = vxDeepColours(canvas, scratch);
  return vxCelBlitClipped(t, 0, 0, cel, nullptr, mode, state);
}

bool vxDrawFirstCelFromStream(VXCanvas* canvas, VXIStream* stream, int32_t mode) {
  if (!stream) return false;
  std::vector<uint8_t> bytes;
  bool ok = vxReadWholeStream(*stream, bytes) && vxDrawFirstCel(canvas, bytes.data(), bytes.size(), mode);
  // Must follow the read, and runs on failure too, so the caller must not touch the stream again.
  delete stream;
  return ok;
}

bool vxDrawFirstCelFromHandle(VXCanvas* canvas, VXResHandle* handle, int32_t mode) {
  if (!handle) return false;
  const uint8_t* data = nullptr;
  bool ok = false;
  if (handle->lock(&data) == VXResHandle::kOk && data) {
    ok = vxDrawFirstCel(canvas, data, static_cast<size_t>(handle->size()), mode);
    handle->unlock();
  }
  delete handle;
  return ok;
}
