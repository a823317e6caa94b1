// The loader hooks: how the engine's and the game's classes get the streams
// of the resources they name by id, through the resource port.
#pragma once

#include <cstdint>

class VXIStream;

// A new stream (caller owns it) or null.
VXIStream* loadAnimationById(int32_t id);                 // "ASEQ", whole
VXIStream* loadPaletteById(int32_t id);                   // "RRGB", whole
VXIStream* loadFontResourceById(int32_t id);              // "NFNT", whole
VXIStream* loadResourceById(int32_t id, const char* type);  // any type, whole
VXIStream* loadWaveResource(int32_t id, int32_t bufferSize);
VXIStream* loadWaveById(int32_t id);                      // streamed for speech sounds, else whole
VXIStream* loadSndWaveResource(int32_t id, const char* type);  // as loadWaveById

// Sets the loader and font hooks of every class that loads by id.
void installLoaderHooks();
// Takes back what installLoaderHooks set that outlives the content.
void removeLoaderHooks();
