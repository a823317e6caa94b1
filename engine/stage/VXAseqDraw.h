// Drawing "ASEQ" cels into canvases: the locked pixel target of an off-screen
// canvas, the colours a deep canvas draws with, and the first cel of a
// resource drawn as a picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stage/VXCelBlit.h"
#include "platform/draw/VXColor.h"

class VXCanvas;
class VXIStream;
class VXResHandle;

// The pixels of an off-screen canvas as a blit target; false for other
// canvases and for canvases without pixels.
bool vxLockTarget(VXCanvas* canvas, VXPixelTarget& out);

// The colours cels are drawn with on a deep canvas: the current palette-cache
// entry, else the canvas's own palette (copied into scratch).
const VXColor* vxDeepColours(VXCanvas* canvas, VXColor scratch[256]);

// Reads every byte of a stream from 0 (any window size); false on an empty stream.
bool vxReadWholeStream(VXIStream& stream, std::vector<uint8_t>& out);

// Draws the resource's picture (the cel at offset 0 of its cel data) at
// (0, 0), clipped to the canvas. The bytes are checked first and never
// changed; false when they are refused or nothing could be drawn.
bool vxDrawFirstCel(VXCanvas* canvas, const uint8_t* data, size_t size, int32_t mode);
// The same from a stream (deleted afterwards) or a resource handle (unlocked,
// then deleted).
bool vxDrawFirstCelFromStream(VXCanvas* canvas, VXIStream* stream, int32_t mode);
bool vxDrawFirstCelFromHandle(VXCanvas* canvas, VXResHandle* handle, int32_t mode);
