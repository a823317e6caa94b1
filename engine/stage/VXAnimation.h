// VXAnimation: the display object that plays the sequences of one "ASEQ"
// resource on the shared 125 ms beat: control records (end, loop point,
// hold, sound cue, special), sound cues that can hold a frame until their
// sound starts, the "paused" notification that ends a script's `play ... }`
// wait, watermarks, frame editing and the script class "VXAnimation".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelBlit.h"
#include "engine/stage/VXTrinket.h"
#include "platform/draw/VXColor.h"

class VXAseqResource;
struct VXAnimSound;
class VXPaletteCache;
class VXIStream;
class VXResHandle;
class VXCanvas;
class VXSound;

// One watermark entry: a palette index and the hue (fraction of a turn),
// saturation and value changes applied where it is drawn.
struct VXWatermarkEntry {
  uint8_t index = 0;
  double hue = 0, saturation = 0, value = 0;
};

// One sound cue of the current sequence, as the cue walk yields it.
struct VXSoundCue {
  VXSound* sound = nullptr;  // the sound attached for the id; null when none is (not loaded, or no hook)
  int32_t id = 0;            // the cue's sound id (its record's param)
  int32_t frame = 0;         // the real frame that follows the cue (from 1); 0 when none follows
  int32_t record = -1;       // the cue's record index: where the walk goes on from
  int32_t sequence = -1;     // the sequence walked
};

enum VXAnimState : int32_t { kAnimStopped = 0, kAnimPlaying = 1, kAnimPaused = 2, kAnimRestart = 3 };

class VXAnimation : public VXTrinket {
 public:
  // Both take ownership of the stream or handle. A resource that is refused
  // gives an animation that is not valid (no sequences, draws nothing).
  VXAnimation(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window);
  VXAnimation(VXResHandle* resource, int32_t x, int32_t y, VXTrinketWindow* window);
  VXAnimation(const VXAnimation& other);
  ~VXAnimation() override;
  // The animation, or null (and the stream deleted) when the resource is refused.
  static VXAnimation* create(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window);
  bool isValid() const { return resource_ != nullptr; }

  RObject* clone() const override;
  void describe(std::string& out) const override;
  void registerBindings() override;
  int32_t updateRate() override { return state_ == kAnimPlaying ? framerate_ : 1; }
  bool hitTest(const VXPoint& p) override;
  void stamp() override;
  void unstamp() override;
  void tick() override;
  uint64_t tickDueAt(uint64_t now) override;  // the next beat
  void draw() override;

  virtual void showFrame(bool force);
  virtual void notifyPaused();
  virtual bool hitTestPixel(int32_t x, int32_t y);
  virtual void blitCelClipped(int32_t x, int32_t y, int32_t cel, const VXRect* clip, int32_t mode);
  virtual void blitCel(int32_t x, int32_t y, int32_t cel, int32_t mode);
  virtual void drawOnCanvas(int32_t x, int32_t y, VXCanvas* canvas);
  virtual void drawCurrent();
  virtual void drawAt(const VXPoint* p);
  virtual void drawClipped(const VXRect* clip);
  virtual void drawAtClipped(const VXPoint* p, const VXRect* clip);
  virtual void blitCelNumberClipped(int32_t n, int32_t x, int32_t y, VXCanvas* canvas, const VXRect* clip);
  virtual void blitCelNumber(int32_t n, int32_t x, int32_t y, VXCanvas* canvas);
  virtual void start();
  virtual void rewind();
  virtual void play();
  virtual void pause();
  virtual void suspend();
  virtual void resume();
  virtual void setDrawDirection(int32_t mode);
  virtual int32_t addSequence(const VXFrameRecord* records);
  virtual void removeSequence(int32_t s);
  virtual void setFrame(int32_t n, bool force);
  virtual void removeFrame(int32_t i);
  virtual void setFrameValues(int32_t cel, int32_t x, int32_t y, int32_t param, int32_t i);
  virtual void setFrameRecord(const VXFrameRecord& record, int32_t i);
  virtual void insertFrameValues(int32_t cel, int32_t x, int32_t y, int32_t param, int32_t i);
  virtual void insertFrameRecord(const VXFrameRecord& record, int32_t i);
  virtual void attachSound(int32_t soundId, int32_t frame);
  virtual void setPauseRecord(int32_t i) { pauseRecord_ = i; }
  virtual void setRepeatCount(int32_t n) { repeatCount = n; }
  virtual void loadSounds(int32_t s);
  virtual void unloadSounds(int32_t s);
  virtual void loadAllSounds();
  virtual void unloadAllSounds();
  virtual bool isModified() const { return modified_; }

  void setSequence(int32_t s, bool force);
  void setFrameIndex(int32_t i, bool force);
  int32_t frameNumber() const;
  int32_t frameCount() const;
  const VXFrameRecord* frameRecord(int32_t i) const;
  void setSoundOn(int32_t on);
  void makeWatermark(int32_t n, const VXWatermarkEntry* entries);
  void clearWatermark();
  void replacePaletteEntry(uint8_t from, uint8_t to, int32_t cel);
  void swapPaletteEntries(uint8_t a, uint8_t b, int32_t cel);
  void replacePaletteEntries(int32_t n, const uint8_t* from, const uint8_t* to, int32_t cel);
  VXSound* soundForCue(int32_t id);
  // The cue walk over the current sequence's records, in record order. Both
  // return false when no further cue exists; nextSoundCue also returns false
  // when the sequence changed since the cue was yielded. Nothing is loaded.
  bool firstSoundCue(VXSoundCue& cue) const;
  bool nextSoundCue(VXSoundCue& cue) const;
  int32_t celWidth(int32_t n) const;
  int32_t celHeight(int32_t n) const;

  // Sound notifications (bound with the cue's sound id).
  int32_t onSoundStarted(VXWord id);
  int32_t onSoundStartedSync(VXWord id);
  int32_t onSoundFinished(VXWord id);

  // The beat: the stage's update hooks 2 and 3.
  static void clockTick();
  static void clearClockTick();
  static bool beat() { return beatFlag_; }
  static int32_t clockTickHook(VXWord);
  static int32_t clearClockTickHook(VXWord);
  static void resetBeat();  // for tests: next beat at the next update

  // Palettes and pictures.
  static bool decodePalette(const uint8_t* data, size_t size, VXColor out[256]);
  static bool loadPalette(VXIStream* stream, VXColor out[256]);
  static bool loadPaletteFromHandle(VXResHandle* handle, VXColor out[256]);
  static bool drawFirstCel(VXCanvas* canvas, const uint8_t* resource, size_t size, int32_t mode);
  static bool drawFirstCelFromStream(VXCanvas* canvas, VXIStream* stream, int32_t mode);
  static bool drawFirstCelFromHandle(VXCanvas* canvas, VXResHandle* handle, int32_t mode);
  static std::vector<uint8_t> fromCanvas(VXCanvas* canvas, const VXRect& rect, uint8_t keyIndex);

  // Class-wide hooks: resource streams by id, owned by the caller.
  static VXIStream* (*loaderHook)(int32_t id);
  // The loader hook's stream for id; null without the hook.
  static VXIStream* loadStream(int32_t id) { return loaderHook ? loaderHook(id) : nullptr; }
  static VXIStream* (*soundHook)(int32_t id);
  static VXIStream* (*paletteHook)(int32_t id);
  static bool useEmbeddedCoordinates;
  static bool defaultSoundOn;

  // Game code reads and writes these directly.
  int32_t soundOn = 1;
  int32_t soundSync = 1;
  int32_t repeatCount = 0;
  int32_t boundsHitTest = 0;
  int32_t waitForSounds = 0;
  int32_t frameNotification = 0;
  int32_t soundLatency = 5;
  int16_t resourceId = 0;
  VXFunctorHolder loopHandler, pausedHandler, soundsDoneHandler, frameHandler, specialHandler;

  int32_t state() const { return state_; }
  int32_t drawDirection() const { return drawDirection_; }
  int32_t currentRecord() const { return current_; }
  int32_t currentSequence() const { return sequence_; }
  int32_t recordCount() const { return recordCount_; }
  int32_t sequenceCount() const { return static_cast<int32_t>(table_.size()); }
  int32_t currentCel() const { return cel_; }
  int32_t framerate() const { return framerate_; }
  int64_t nextFrameTime() const { return nextFrameTime_; }
  int32_t registrationX() const { return regX_; }
  int32_t registrationY() const { return regY_; }
  int32_t registrationZ() const { return regZ_; }
  int32_t playingSounds() const { return playingSounds_; }
  int32_t attachedSoundCount() const { return static_cast<int32_t>(sounds_.size()); }
  VXPaletteCache* paletteEntry() const { return palette_; }
  const std::shared_ptr<VXAseqResource>& resource() const { return resource_; }

 protected:
  void setUp(int32_t x, int32_t y);
  bool advance(int32_t step);
  int32_t interval();
  void recount();
  void makeOwned(int32_t s, size_t extra);
  void watermarkUpkeep();
  bool isDeep() const;
  VXMemCanvas* celCanvasFor(int32_t cel);
  bool lockStage(VXPixelTarget& t) const;
  VXBlitState blitState() const;
  std::shared_ptr<VXAnimSound> findSound(int32_t id) const;
  bool soundCueFrom(int32_t record, VXSoundCue& cue) const;
  void detachSound(VXAnimSound& entry);
  void armSound(VXAnimSound& entry, bool sync);
  int32_t runTickLoop(int64_t now);
  bool cueSound(const VXFrameRecord& rec, int64_t now, bool& keepGoing);

  // Script members.
  int32_t playMethod();
  int32_t foreverMethod();
  int32_t stampMethod();
  int32_t unstampMethod();
  int32_t propFrame(VXWord w);
  int32_t getFrame(VXWord w);
  int32_t propSequence(VXWord w);
  int32_t getSequence(VXWord w);
  int32_t propDrawDirection(VXWord w);
  int32_t getDrawDirection(VXWord w);
  int32_t propParam(VXWord w);
  int32_t getParam(VXWord w);
  int32_t propSoundOn(VXWord w);
  int32_t getSoundOn(VXWord w);
  int32_t propFrameNotification(VXWord w);
  int32_t getFrameNotification(VXWord w);
  int32_t sendFrameNotify();

  std::shared_ptr<VXAseqResource> resource_;
  std::vector<VXFrameRecord*> table_;                          // first record of each sequence
  std::vector<std::unique_ptr<std::vector<VXFrameRecord>>> owned_;  // null: in the resource
  VXFrameRecord* records_ = nullptr;
  std::vector<std::shared_ptr<VXAnimSound>> sounds_;
  VXPaletteCache* palette_ = nullptr;
  int32_t watermarkCount_ = 0;
  std::vector<std::array<uint8_t, 256>> watermarkTables_;
  std::vector<uint8_t> watermarkIndices_;
  std::vector<const uint8_t*> watermarkTablePtrs_;
  int32_t regX_ = 0, regY_ = 0, regZ_ = 0;
  int32_t frameInterval_ = -1;
  int32_t useEmbedded_ = 1;
  int32_t playingSounds_ = 0;
  int32_t pausedPending_ = 0;
  int64_t waitBegan_ = 0;
  int32_t framerate_ = 0;
  int64_t nextFrameTime_ = 0;
  int32_t state_ = kAnimPlaying;
  int32_t cel_ = -1;
  int32_t canvasCel_ = -1;
  int32_t current_ = 0, sequence_ = 0, displayed_ = 0;
  int32_t drawDirection_ = 0;
  int32_t modified_ = 0;
  int32_t recordCount_ = 0;
  int32_t pauseRecord_ = -1;

  static bool beatFlag_;
  static uint64_t nextBeat_;
  static VXRect overlap_;
};
