// Fixture of the puzzle kit tests: the stock classes' headless stage shown
// from (16, 16) as the game shows it, so that mouse points are window points
// (stage - (16, 16)); scripts run to completion as in the game, the answers'
// commands registered and a recording play-sound hook. Animations by id:
// 100 a 40 x 20 card of colour 40, 101 the same of colour 41, 102 a 45 x 23
// card of colour 41, 200 a 100 x 50 graphic with a transparent left half
// (frame 1 colour 60, frame 2 colour 61), 201 the same in colours 44 and 45.
#pragma once

#include <string>
#include <vector>

#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RAttributeContainer.h"
#include "activities/puzzle/RGraphicAnswer.h"
#include "activities/puzzle/RHotSpot.h"
#include "activities/puzzle/RPuzzle.h"
#include "engine/stock/stock_stage_fixture.h"

namespace kit_test {

constexpr uint8_t kCard = 40, kOtherCard = 41, kShape = 60, kShapeLit = 61, kBackground = 7;
using Lines = std::vector<std::string>;

struct Point {
  int32_t x, y;
};

// The scene of the drag tests: the sounds 1 (pick-up), 2 (snap), 3 (go
// home); c1 (100, 100, 200, 150) z 5 "cat" and c2 (300, 100, 400, 150)
// "dog"; a1 at (50, 300) z 20 "cat" and a2 at (150, 300) "dog", both cards
// of 40 x 20; the puzzle p with c1, c2, a1 and a2. Every event of them says
// "object.event". `before` runs after the objects are made and before the
// puzzle takes them.
std::string scene(const std::string& before = "", const std::string& after = "");
// Handlers that say "object.event" for the events of the named objects.
std::string sayEvents(const std::string& object, const std::vector<std::string>& events);

class KitTest : public StockStageTest {
 public:
  static std::vector<int32_t> sounds;  // ids the answers' and containers' play-sound hooks were given
  static Lines fontCalls;              // "id N" or "name style size" the texts asked for

 protected:
  void SetUp() override;
  void TearDown() override;

  // A press at the first point, moves to the others, the release at the
  // last; 30 ms pass after each (the stage takes one move per 25 ms).
  void drag(const std::vector<Point>& points);
  void click(Point p) { drag({p}); }
  void press(Point p);
  void moveTo(Point p);
  void release(Point p);
  // Runs the scene and drags a1 into c1, then forgets what that said and played.
  void afterA1InC1(const std::string& before = "", const std::string& after = "");
  void expectAt(const char* answer, int32_t x, int32_t y, int32_t z);
  // Deletes the object a variable holds, as `drop` does.
  void drop(const char* variable);
  template <class T = RObject>
  T* get(const char* variable) {
    return dynamic_cast<T*>(object(variable));
  }
  // A property of the object a variable holds ("" when there is none).
  std::string prop(const char* variable, const char* name);
  // The stage's pixel at a window point.
  uint8_t shown(Point p) { return pixel(p.x + 16, p.y + 16); }

  // Drags from an answer's home (its card grabbed 20, 10 in) over a container.
  static inline const std::vector<Point> kA1ToC1 = {{54, 294}, {100, 200}, {144, 114}};
  static inline const std::vector<Point> kA2ToC1 = {{154, 294}, {100, 200}, {144, 114}};
  static inline const std::vector<Point> kA2ToC2 = {{154, 294}, {250, 200}, {344, 119}};
  static inline const std::vector<Point> kA1ToC2 = {{54, 294}, {250, 200}, {344, 119}};
};

}  // namespace kit_test
