// RIWS2Map: a map on which the player's route is drawn and compared with the
// correct one. `move` grows a line along the player's route at lineSpeed
// pixels a second until it reaches the route's first wrong point (or the
// end of the part both routes share), then sends "finished" and calls the
// continuation. From then on the route stays on the map as the drawn path:
// its correct segments in the right colour, the segment to the first wrong
// point in the wrong colour. The map graphic is a child (tag 1), overlays
// are children above it (tag 2); the lines are drawn by the map itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/transition/VXMultiTrinket.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"
#include "platform/draw/VXColor.h"

class VXAnimation;

class RIWS2Map : public VXMultiTrinket {
 public:
  static constexpr int32_t kMapGraphicTag = 1, kOverlayTag = 2;

  // On the stage at z, not movable, not corralled, without cursors.
  explicit RIWS2Map(int32_t z);
  ~RIWS2Map() override;
  // The script class's factory: z ("" gives 0); null without a stage.
  static RObject* makeFromArguments();

  RObject* clone() const override { return nullptr; }  // a map is never copied
  void registerBindings() override;
  void tick() override;
  uint64_t tickDueAt(uint64_t now) override;  // the next pixel of the growing line
  void draw() override;

  // Starts the line from the route's first point (again, when one runs).
  // With fewer than 2 points in either route the move ends at once with
  // "finished" and the continuation.
  void move();
  // Ends a running move without event or continuation; the route becomes
  // the drawn path.
  void interruptMove();
  // Holds the line where it stands; resume lets it grow on from there.
  void pause();
  void resume();
  // Empties the three paths; a running move ends without a report.
  void clearMoves();
  // Holds a clone of f (null: none); called after every later "finished".
  void setContinuation(const VXFunctor* f) { continuation_.set(f); }
  VXFunctorHolder& continuation() { return continuation_; }

  void addCorrectMove(int32_t x, int32_t y) { correct_.emplace_back(x, y); }
  void addCurrentMove(int32_t x, int32_t y) { current_.emplace_back(x, y); }
  // id taken as 16 bits; the same id again does nothing, 0 removes the graphic.
  void setMapGraphic(int32_t id);
  // An overlay above the map graphic, at its registration point or at (x, y).
  void addGraphicOverlay(int32_t id, bool placed, int32_t x, int32_t y);
  void clearGraphicOverlays() { removeTrinkets(kOverlayTag); }

  // Palette indexes of the growing line, the correct and the wrong segments.
  void setDrawColorIndex(int32_t index);
  void setRightColorIndex(int32_t index);
  void setWrongColorIndex(int32_t index);

  bool isMoving() const { return moving_; }
  bool isPaused() const { return paused_; }
  int32_t drawnLength() const { return drawnLength_; }
  int32_t lineSpeed() const { return lineSpeed_; }
  int16_t mapGraphicId() const { return static_cast<int16_t>(mapGraphicId_); }
  const std::vector<VXPoint>& correctPath() const { return correct_; }
  const std::vector<VXPoint>& currentPath() const { return current_; }
  const std::vector<VXPoint>& drawnPath() const { return drawn_; }

 private:
  // moving off, the route into the drawn path; with notify "finished" and
  // then the continuation, unless the map is gone by then.
  void finishMove(bool notify);
  // The map graphic redraws its whole area (and the lines over it).
  void requestRedraw();
  // The length of the route up to its first wrong point.
  int32_t routeLength() const;
  void drawLine(const VXPoint& a, const VXPoint& b);
  void drawDrawnPath();
  void drawGrowingLine();
  VXAnimation* makeGraphic(int32_t id, int32_t zOffset, int32_t tag);

  // Script members.
  int32_t setDrawColorProp(VXWord w);
  int32_t getDrawColorProp(VXWord w);
  int32_t setRightColorProp(VXWord w);
  int32_t getRightColorProp(VXWord w);
  int32_t setWrongColorProp(VXWord w);
  int32_t getWrongColorProp(VXWord w);
  int32_t setLineSpeedProp(VXWord w);
  int32_t getLineSpeedProp(VXWord w);
  int32_t setLineWidthProp(VXWord w);
  int32_t getLineWidthProp(VXWord w);
  int32_t setMapGraphicProp(VXWord w);
  int32_t getMapGraphicProp(VXWord w);
  int32_t addCorrectMoveMethod();
  int32_t addCurrentMoveMethod();
  int32_t addGraphicOverlayMethod();
  int32_t clearGraphicOverlaysMethod();
  int32_t clearMovesMethod();
  int32_t moveMethod();
  int32_t interruptMoveMethod();
  int32_t pauseMethod();
  int32_t resumeMethod();

  bool moving_ = false;
  int32_t lineSpeed_ = 200;
  int32_t lineWidth_ = 5;
  int32_t drawnLength_ = 0;
  uint64_t startTime_ = 0;  // shifted forward by every pause
  bool paused_ = false;
  uint64_t pauseTime_ = 0;  // while paused
  VXColor drawColor_, rightColor_, wrongColor_;
  VXFunctorHolder continuation_;
  std::vector<VXPoint> correct_, current_, drawn_;
  uint16_t mapGraphicId_ = 0;
};
