// RSndWave: plays one wave sound and draws its waveform in a framed box on
// the stage, redrawn thirty times a second while it plays; when idle it can
// play a list of sounds in turn, one every few seconds. Sounds come from the
// game's sound-loader hook; the script hears "finished", game code the
// finished callback.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/stage/VXTrinket.h"
#include "platform/draw/VXColor.h"

class VXIStream;
class VXWaveSound;
class VXCanvas;

class RSndWave : public VXTrinket {
 public:
  static constexpr int32_t kPlaylistSize = 16;
  // The game's wave-resource loader: a stream for (sound id, type), or none.
  static VXIStream* (*soundLoaderHook)(int32_t id, const char* type);
  // The object whose "finished" event is being sent, or none.
  static RSndWave* notifying;

  // On the default window (the stage) at (x, y), width x height.
  RSndWave(int32_t x, int32_t y, int32_t width, int32_t height);
  ~RSndWave() override;

  RObject* clone() const override { return nullptr; }
  void registerBindings() override;
  void stamp() override;
  void unstamp() override;
  void tick() override;
  uint64_t tickDueAt(uint64_t now) override;  // every pass while the wave shows
  void draw() override;

  void startSound(int32_t id, const char* type);
  void stop();
  void setPaused(int32_t flag);
  int32_t onFinished();
  void drawTo(VXCanvas& canvas);

  // State for game code and tests.
  bool isShowingWave() const { return showing_; }
  VXWaveSound* player() const { return player_; }
  int32_t windowLength() const { return windowLength_; }
  int32_t sampleStep() const { return sampleStep_; }
  int32_t hScale() const { return hScale_; }
  int64_t playPosition() const { return playPosition_; }
  const VXRect& waveArea() const { return waveArea_; }
  int32_t waveHeight() const { return waveHeight_; }
  int32_t idleInterval() const { return idleInterval_; }
  int64_t nextIdleTime() const { return nextIdleTime_; }
  int32_t playlistIndex() const { return playlistIndex_; }
  void setBorderLineWidth(int32_t width);

  VXColor borderColor = VXColor::paletteIndex(0);
  VXColor backgroundColor = VXColor::paletteIndex(255);
  VXColor waveColor = VXColor::paletteIndex(0);
  int32_t waveLineWidth = 2;
  int32_t fullScale = 255;
  // Invoked with its bound argument after "finished" (game code sets it).
  VXFunctorHolder finishedCallback;

 private:
  void releaseSound();
  void idleStep(int64_t now);

  // Script members.
  int32_t propBackgroundColor(VXWord w);
  int32_t propBorderColor(VXWord w);
  int32_t propBorderLineWidth(VXWord w);
  int32_t getBorderLineWidth(VXWord w);
  int32_t propHScale(VXWord w);
  int32_t getHScale(VXWord w);
  int32_t propPauseFlag(VXWord w);
  int32_t getPauseFlag(VXWord w);
  int32_t propWaveColor(VXWord w);
  int32_t propWaveLineWidth(VXWord w);
  int32_t getWaveLineWidth(VXWord w);
  int32_t startMethod();
  int32_t stopMethod();
  int32_t idleMethod();

  VXWaveSound* player_ = nullptr;
  std::vector<uint8_t> data_;      // the sound resource's bytes, which the player plays and the wave shows
  bool showing_ = false;           // a window of samples is drawn (else the flat line)
  int32_t windowLength_ = 0;
  int32_t sampleStep_ = 100;
  int32_t hScale_ = 0;
  int64_t playPosition_ = 0;
  int64_t lastStepTime_ = 0;
  int32_t borderLineWidth_ = 2;
  VXRect waveArea_;
  int32_t waveHeight_ = 0;
  int32_t idleInterval_ = 0;
  int64_t nextIdleTime_ = 0;
  int32_t playlist_[kPlaylistSize] = {};
  int32_t playlistIndex_ = 0;
  int32_t paused_ = 0;
};
