// RVMASimulator: a display object that runs a predator and prey population
// (PredatorPreyGrid) with one sprite cel per animal. A run lasts
// generationCount generations spread evenly over simLength milliseconds of
// running time (pauses left out), feeds one point per generation and
// population to its graph (an RGraph named by a script variable), and ends
// early when a population dies out; a run that ends by itself sends
// "finished".
#pragma once

#include <cstdint>
#include <memory>

#include "activities/data/PredatorPreyGrid.h"
#include "engine/script/VXScriptValue.h"
#include "engine/stage/VXTrinket.h"

class VXAnimation;
class VXCanvas;
class RGraph;

class RVMASimulator : public VXTrinket {
 public:
  // Cells are kept within 0..kMaxCellSide pixels on each side.
  static constexpr int32_t kMaxCellSide = 1024;

  // On the default window (the stage) at (x, y): cols x rows cells of
  // cellWidth x cellHeight (cols and rows at least 1), inside a one-pixel
  // margin. spriteId (16 bits; 0: none) names the animation whose cels
  // draw the animals, loaded through the animation loader hook.
  RVMASimulator(int32_t x, int32_t y, int32_t z, int32_t cols, int32_t rows, int32_t cellWidth, int32_t cellHeight,
                int32_t generationCount, int32_t spriteId);
  ~RVMASimulator() override;
  // The script class's factory: the constructor arguments from RArgList
  // (absent ones read as 0); null without a stage.
  static RObject* makeFromArguments();

  RObject* clone() const override { return nullptr; }
  void registerBindings() override;
  void tick() override;
  void draw() override;
  void drawTo(VXCanvas& canvas, const VXRect* clip);

  // start (predators, prey, predatorBreedAge, preyBreedAge, predatorEnergy):
  // a fresh run.
  void start(int32_t predators, int32_t prey, int32_t predatorBreedAge, int32_t preyBreedAge, int32_t predatorEnergy);
  void halt();      // stops the run where it is; no event
  void pause();     // only while running
  void resume();    // only while paused: the paused span is left out
  void clear();     // halts and empties the grid
  // The graph the generations go to: the script variable of that name,
  // when it holds an RGraph (looked up again at every use).
  void setGraphVariable(const char* name);

  const PredatorPreyGrid& grid() const { return grid_; }
  PredatorPreyGrid& grid() { return grid_; }
  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  int32_t generation() const { return generation_; }
  int32_t generationCount() const { return generationCount_; }
  int32_t simLength() const { return simLength_; }  // milliseconds
  void setSimLength(int32_t ms) { simLength_ = ms; }
  int32_t predatorFrame() const { return predatorFrame_; }  // 0-based cels
  int32_t preyFrame() const { return preyFrame_; }
  VXAnimation* sprite() const { return sprite_.get(); }
  int32_t isGridVisible() const { return gridVisible_; }

 private:
  RGraph* graph() const;
  void feedGraph();
  void endRun();
  void drawAnimals(VXCanvas& canvas, const VXRect& area);
  int64_t cellLeft() const { return int64_t{bounds_.left} + 1; }
  int64_t cellTop() const { return int64_t{bounds_.top} + 1; }

  // Script members.
  int32_t setGraphTrinket(VXWord w);
  int32_t setGridVisible(VXWord w);
  int32_t getGridVisible(VXWord w);
  int32_t setPredatorCount(VXWord w);
  int32_t getPredatorCount(VXWord w);
  int32_t setPredatorFrameNumber(VXWord w);
  int32_t getPredatorFrameNumber(VXWord w);
  int32_t setPreyCount(VXWord w);
  int32_t getPreyCount(VXWord w);
  int32_t setPreyFrameNumber(VXWord w);
  int32_t getPreyFrameNumber(VXWord w);
  int32_t setSimLengthProp(VXWord w);
  int32_t getSimLength(VXWord w);
  int32_t startMethod();
  int32_t haltMethod();
  int32_t pauseMethod();
  int32_t resumeMethod();
  int32_t clearMethod();

  int32_t gridVisible_ = 0;
  bool running_ = false;
  bool paused_ = false;
  PredatorPreyGrid grid_;
  int32_t cellWidth_, cellHeight_;
  int32_t generation_ = 0;
  int32_t generationCount_;
  int32_t predatorFrame_ = 0, preyFrame_ = 0;
  int32_t simLength_ = 20000;
  int64_t pauseTime_ = 0, startTime_ = 0;
  std::unique_ptr<VXAnimation> sprite_;
  VXObjectID graph_ = -1;
};
