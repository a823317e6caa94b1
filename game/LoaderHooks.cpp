// The loader hooks by resource id, over the resource port.
#include "game/LoaderHooks.h"

#include <algorithm>

#include "engine/stage/VXAnimation.h"
#include "engine/stock/RSelList.h"
#include "engine/stock/RSndWave.h"
#include "engine/stock/RText.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/FontCache.h"
#include "game/RResourcePort.h"
#include "game/RScenePort.h"
#include "game/SpeechSounds.h"
#include "game/actions/CachePort.h"
#include "game/actions/MediaActions.h"

// These wrappers fix the resource type, so that a hook which passes only an id can reach
// loadResource.
VXIStream* loadAnimationById(int32_t id) { return loadResource(id, "ASEQ", -1); }
VXIStream* loadPaletteById(int32_t id) { return loadResource(id, "RRGB", -1); }
VXIStream* loadFontResourceById(int32_t id) { return loadResource(id, "NFNT", -1); }
VXIStream* loadResourceById(int32_t id, const char* type) { return loadResource(id, type, -1); }
// Here the caller chooses the buffer size; loadWaveById chooses it from the id, with 0 for speech
// sounds and -1 for the rest.
VXIStream* loadWaveResource(int32_t id, int32_t bufferSize) { return loadResource(id, "WAVE", bufferSize); }
VXIStream* loadWaveById(int32_t id) { return loadResource(id, "WAVE", isSpeechSound(id) ? 0 : -1); }
// The second parameter is ignored; it is there to fit the hook of RSndWave.
VXIStream* loadSndWaveResource(int32_t id, const char*) { return loadWaveById(id); }

namespace {

// The cache actions reach the resource port through these.
ActionCachePort portForActions() {
  ActionCachePort p;
  p.cacheDLL = [](const char* file, int32_t keep, int32_t mode) {
    RResourcePort::cacheFile(file, keep != 0, mode != 0);
  };
  p.cacheDLLAsync = [](const char* file, const VXFunctor* completion, int32_t priority, int32_t keep, int32_t mode) {
    // A negative priority is raised to 0 before the cast; otherwise -1 would turn into 4294967295.
    // cacheResource below does the same.
    RResourcePort::cacheFileAsync(file, completion, static_cast<uint32_t>(std::max(priority, 0)), keep != 0,
                                  mode != 0);
  };
  p.uncacheDLL = [](const char* file) { RResourcePort::uncacheFile(file); };
  p.cacheResource = [](int32_t id, const char* type, const VXFunctor* completion, int32_t keepLoading,
                       int32_t priority) {
    RResourcePort::cacheResource(id, type, completion, keepLoading != 0, static_cast<uint32_t>(std::max(priority, 0)));
  };
  p.uncacheResource = [](int32_t id, const char* type) { RResourcePort::uncacheResource(id, type); };
  return p;
}

}  // namespace

// The loader and font hooks of the engine's and the game's classes. The
// device screens' palettes, the characters' speech, the actions and the
// datasets join as those classes do.
void installLoaderHooks() {
  VXAnimation::loaderHook = loadAnimationById;
  VXAnimation::soundHook = loadWaveById;
  VXAnimation::paletteHook = loadPaletteById;
  // Stage pictures come through the same "ASEQ" loader as animations, and palettes likewise share
  // one loader with VXAnimation.
  VXTransitionWindow::setPictureLoader(loadAnimationById);
  VXTransitionWindow::setPaletteLoader(loadPaletteById);
  FontCache::setFontLoader(loadFontResourceById);
  RSelList::fontLoaderHook = loadFontResourceById;
  RSndWave::soundLoaderHook = loadSndWaveResource;
  // RText gets its fonts from FontCache by handle, id or name and gives them back through the
  // release hook. These four belong together: a font acquired from the cache has to be released to
  // the same cache.
  RText::fontCopyHook = FontCache::acquireByHandle;
  RText::fontByIdHook = FontCache::acquireById;
  RText::fontByNameHook = FontCache::acquireByName;
  RText::fontReleaseHook = FontCache::release;
  // Sound actions and scene music take the loader with a buffer size, whereas the animation and
  // RSndWave hooks above leave that choice to loadWaveById.
  SoundAction::setResolver(loadWaveResource);
  RScenePort::setMusicLoader(loadWaveResource);
  actionCachePort() = portForActions();
}

// Resets the font cache's loader, the music loader and the action port only. The hooks of
// VXAnimation, VXTransitionWindow, RSelList, RSndWave, RText and SoundAction keep their values.
void removeLoaderHooks() {
  FontCache::setFontLoader(nullptr);
  RScenePort::setMusicLoader(nullptr);
  actionCachePort() = ActionCachePort{};
}
