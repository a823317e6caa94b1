// RSmackerMovie: the stock script class that plays a ".smk" movie on the
// stage. Direct mode decodes into the stage's off-screen canvas and copies
// each changed rectangle straight to the window, with the stage's update
// suspended and the cursor hidden; collecting mode decodes into the movie's
// own canvas, which the stage composes like any display object. The movie's
// palette goes to the stage, chosen frames send "signal", the end sends
// "finished" (or runs the finished callback), and while any movie exists the
// engine's wave output is closed so that the movie's sound owns the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "engine/stage/VXTrinket.h"
#include "host/movie.h"
#include "platform/draw/VXColor.h"

class VXIdleTask;
class VXMemCanvas;

class RSmackerMovie : public VXTrinket {
 public:
  // Placed on the default stage. A file that cannot be found or read as a
  // movie leaves the object closed: the callback (cloned, may be null) runs
  // at once and no event is ever sent.
  RSmackerMovie(const char* fileName, int32_t x, int32_t y, const VXFunctor* finishedCallback, int32_t extraBuffer,
                int32_t takePalette, int32_t preload);
  ~RSmackerMovie() override;
  // A delete that arrives while the movie is being built or destroyed (from
  // its finished callback) is ignored: the destruction in progress finishes.
  static void operator delete(RSmackerMovie* movie, std::destroying_delete_t);

  RObject* clone() const override { return nullptr; }  // movies are not copied
  void describe(std::string& out) const override;
  void registerBindings() override;
  void showDragCursor() override;
  void showCursor() override;
  void tick() override;  // the frame step
  uint64_t tickDueAt(uint64_t now) override;  // every pass while it plays
  void draw() override;  // collecting mode only

  void start();
  void stop();
  void release();        // stop and close
  void collectOn();
  void collectOff();
  void restorePalette();
  // Goes to a 0-based frame (clamped to the movie); the next step shows it.
  void goToFrame(int32_t frame);

  // Signal frames, 0-based, ascending without duplicates.
  void addSignal(int32_t frame);
  void removeSignal(int32_t frame);
  void addAllSignals();
  void clearSignals();
  const std::vector<int32_t>& signals() const { return signals_; }

  uint32_t summaryValue(int32_t index);
  static const char* summaryText(int32_t index);  // "" outside the table
  int32_t tickTask();

  bool isOpen() const { return movie_ != nullptr; }
  bool isCollecting() const { return collect_ != nullptr; }
  int32_t frameCount() const;
  int32_t currentFrame() const;  // 0-based; 0 without a movie
  int32_t rate() const;          // frames per second as the script reads it
  VXMemCanvas* collectCanvas() const { return collect_; }
  VXIdleTask* frameTask() const { return frameTask_; }

  // Reads a 256-entry palette in the layout the word gives (bit 0: 16-bit
  // components, bit 1: blue first, bit 2: four components an entry, bits 2
  // and 3: one component of padding first). Entries that do not fit in size
  // bytes stay black; false when any did not fit.
  static bool convertPalette(const uint8_t* bytes, size_t size, uint32_t layout, VXColor out[256]);

  // Class-wide state.
  static int32_t liveCount;
  static RSmackerMovie* current;
  static VXColor savedPalette[256];
  static void (*paletteHighlightHook)(VXColor colours[256], int32_t);

  // Fields the game shell writes directly.
  int32_t playing = 0;               // cleared to freeze the movie on its frame
  int32_t restorePaletteAtStop = 1;  // stop re-applies the saved palette
  VXFunctorHolder finishedCallback;  // runs instead of the event "finished"

 private:
  // Script members (RSmackerMovieMembers.cpp).
  int32_t setFrame(VXWord w);
  int32_t getFrame(VXWord w);
  int32_t getFrames(VXWord w);
  int32_t getRate(VXWord w);
  int32_t getSummary(VXWord w);
  int32_t getSummaryText(VXWord w);
  int32_t setCollecting(VXWord w);
  int32_t getCollecting(VXWord w);
  int32_t startMethod();
  int32_t stopMethod();
  int32_t releaseMethod();
  int32_t addSignalsMethod();
  int32_t removeSignalsMethod();
  void firstSummaryRead();

  // Taking the stage over for direct play and giving it back.
  void takeStage();
  void giveStageBack();
  void resumeStage();
  void dropFrameTask();
  void resumeLoads();
  // The frame step's parts.
  bool decodeFrame();
  void takeMoviePalette();
  void installPalette(const VXColor colours[256]);
  void showChangedRects();

  VXIdleTask* frameTask_ = nullptr;
  std::vector<int32_t> signals_;
  size_t signalCursor_ = 0;          // index of the next signal to wait for
  int32_t preload_ = 0;
  int32_t takePalette_ = 0;
  int32_t skip_ = 0;
  bool loadsSuspended_ = false;
  bool holdsStage_ = false;          // took the update task and the cursor for direct play
  bool stageLeaving_ = false;        // destroyed by the stage's own destruction
  bool building_ = true;
  bool destroying_ = false;
  VXMemCanvas* collect_ = nullptr;
  host::Movie* movie_ = nullptr;
  uint32_t summary_[host::kMovieSummaryValues] = {};
  int32_t summaryIndex_ = -1;
  int32_t summaryTextIndex_ = -1;
  int32_t extraBuffer_ = -1;
  std::string fileName_;
  // Where the decoder was last told to draw (it starts over when that changes).
  uint8_t* aimBits_ = nullptr;
  int32_t aimPitch_ = 0, aimW_ = 0, aimH_ = 0, aimX_ = 0, aimY_ = 0;
};
