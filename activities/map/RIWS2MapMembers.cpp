// RIWS2Map: the script class "RIWS2Map" and its members.
#include <string>

#include "activities/map/RIWS2Map.h"
#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"

namespace {
// Exposes the map to scripts: the class object ties the script name to the factory, and
// registerBindings ties each script word to a small adapter. The adapters turn operand text into
// numbers and forward them to the map's typed methods, which hold the behaviour. A property's
// value comes through the VXWord, while a method's operands are taken from the shared argument
// list, so they must be read in script order.
RClass gMapClass("RIWS2Map", &RIWS2Map::makeFromArguments);
}  // namespace

RObject* RIWS2Map::makeFromArguments() {
  // The constructor hands defaultWindow to its base, so this is tested before the z operand is
  // read.
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  return new RIWS2Map(RArgList::nextInt());
}

void RIWS2Map::registerBindings() {
  VXMultiTrinket::registerBindings();
  addProperty<RIWS2Map>("lineDrawColorIndex", &RIWS2Map::setDrawColorProp, &RIWS2Map::getDrawColorProp);
  addProperty<RIWS2Map>("lineRightColorIndex", &RIWS2Map::setRightColorProp, &RIWS2Map::getRightColorProp);
  addProperty<RIWS2Map>("lineWrongColorIndex", &RIWS2Map::setWrongColorProp, &RIWS2Map::getWrongColorProp);
  addProperty<RIWS2Map>("lineSpeed", &RIWS2Map::setLineSpeedProp, &RIWS2Map::getLineSpeedProp);
  addProperty<RIWS2Map>("lineWidth", &RIWS2Map::setLineWidthProp, &RIWS2Map::getLineWidthProp);
  addProperty<RIWS2Map>("mapGraphicID", &RIWS2Map::setMapGraphicProp, &RIWS2Map::getMapGraphicProp);
  addMethod<RIWS2Map>("addCorrectMove", &RIWS2Map::addCorrectMoveMethod);
  addMethod<RIWS2Map>("addCurrentMove", &RIWS2Map::addCurrentMoveMethod);
  addMethod<RIWS2Map>("addGraphicOverlay", &RIWS2Map::addGraphicOverlayMethod);
  addMethod<RIWS2Map>("clearGraphicOverlays", &RIWS2Map::clearGraphicOverlaysMethod);
  addMethod<RIWS2Map>("clearMoves", &RIWS2Map::clearMovesMethod);
  addMethod<RIWS2Map>("move", &RIWS2Map::moveMethod);
  addMethod<RIWS2Map>("interruptMove", &RIWS2Map::interruptMoveMethod);
  addMethod<RIWS2Map>("pause", &RIWS2Map::pauseMethod);
  addMethod<RIWS2Map>("resume", &RIWS2Map::resumeMethod);
  // finishMove sends the event under this same name, so the two spellings must match.
  addEvent("finished");
}

// The comma runs the void setter first and then makes 1 the result, as in the other one-line
// adapters.
int32_t RIWS2Map::setDrawColorProp(VXWord w) { return setDrawColorIndex(vxTextInt(w)), 1; }
int32_t RIWS2Map::getDrawColorProp(VXWord w) { return vxPutInt(w, drawColor_.index); }
int32_t RIWS2Map::setRightColorProp(VXWord w) { return setRightColorIndex(vxTextInt(w)), 1; }
int32_t RIWS2Map::getRightColorProp(VXWord w) { return vxPutInt(w, rightColor_.index); }
int32_t RIWS2Map::setWrongColorProp(VXWord w) { return setWrongColorIndex(vxTextInt(w)), 1; }
int32_t RIWS2Map::getWrongColorProp(VXWord w) { return vxPutInt(w, wrongColor_.index); }

// The next tick grows the line at the new speed; nothing is redrawn now.
int32_t RIWS2Map::setLineSpeedProp(VXWord w) { return lineSpeed_ = vxTextInt(w), 1; }
int32_t RIWS2Map::getLineSpeedProp(VXWord w) { return vxPutInt(w, lineSpeed_); }

int32_t RIWS2Map::setLineWidthProp(VXWord w) {
  // Kept as given, since draw clamps it to 1..32: a width of 50 reads back as 50 but draws 32
  // wide, and 0 draws 1 wide.
  lineWidth_ = vxTextInt(w);
  requestRedraw();
  return 1;
}

int32_t RIWS2Map::getLineWidthProp(VXWord w) { return vxPutInt(w, lineWidth_); }
int32_t RIWS2Map::setMapGraphicProp(VXWord w) { return setMapGraphic(vxTextInt(w)), 1; }
// The id comes back as a signed 16-bit number: 40000 reads back as -25536.
int32_t RIWS2Map::getMapGraphicProp(VXWord w) { return vxPutInt(w, mapGraphicId()); }

// Points are kept within the positions every display object keeps to.
int32_t RIWS2Map::addCorrectMoveMethod() {
  // x needs its own statement: C++ leaves the order of evaluating arguments open, so two reads
  // inside one call could swap x and y.
  const int32_t x = RArgList::nextInt();
  addCorrectMove(vxPosition(x), vxPosition(RArgList::nextInt()));
  return 1;
}

int32_t RIWS2Map::addCurrentMoveMethod() {
  const int32_t x = RArgList::nextInt();
  addCurrentMove(vxPosition(x), vxPosition(RArgList::nextInt()));
  return 1;
}

// id [x y]: placed only when y is given.
int32_t RIWS2Map::addGraphicOverlayMethod() {
  const int32_t id = RArgList::nextInt();
  const int32_t x = RArgList::nextInt();
  // Read as text to tell a missing y from 0: "7 100 0" places the overlay at (100, 0), while "7
  // 100" ignores the x.
  const std::string y = RArgList::next();
  addGraphicOverlay(id, !y.empty(), x, vxTextInt(y.c_str()));
  return 1;
}

int32_t RIWS2Map::clearGraphicOverlaysMethod() { return clearGraphicOverlays(), 1; }
int32_t RIWS2Map::clearMovesMethod() { return clearMoves(), 1; }
// With a route of fewer than 2 points, "finished" is sent inside this call and its handler may
// delete the map, so nothing of the map is touched afterwards.
int32_t RIWS2Map::moveMethod() { return move(), 1; }
int32_t RIWS2Map::interruptMoveMethod() { return interruptMove(), 1; }
int32_t RIWS2Map::pauseMethod() { return pause(), 1; }
int32_t RIWS2Map::resumeMethod() { return resume(), 1; }
