// The kit's script classes by name (their factories read the creation
// arguments) and the hooks that tie the kit to the game shell.
#include "activities/puzzle/Activities.h"

#include <string>


#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RAttributeContainer.h"
#include "activities/puzzle/RDoubleGraphicTextAnswer.h"
#include "activities/puzzle/RGraphicAnswer.h"
#include "activities/puzzle/RGridContainer.h"
#include "activities/puzzle/RHotSpot.h"
#include "activities/puzzle/RPuzzle.h"
#include "activities/puzzle/RStackingContainer.h"
#include "activities/puzzle/RVerticalContainer.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/GameCursors.h"
#include "game/ShellSeams.h"

namespace {

constexpr int32_t kAtRegistration = 11111;

int32_t number(const std::string& text) { return vxTextInt(text.c_str()); }

// "graphicID z attribute", "graphicID x y z attribute", or "x y width height z attribute".
RObject* makeAttributeContainer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  std::string a[6];
  for (std::string& text : a) text = RArgList::next();
  if (a[3].empty())
    return new RAttributeContainer(number(a[0]), kAtRegistration, kAtRegistration, number(a[1]), a[2].c_str());
  if (a[5].empty())
    return new RAttributeContainer(number(a[0]), number(a[1]), number(a[2]), number(a[3]), a[4].c_str());
  const int32_t x = number(a[0]), y = number(a[1]);
  return new RAttributeContainer(x, y, vxPosition(int64_t{x} + number(a[2])), vxPosition(int64_t{y} + number(a[3])),
                                 number(a[4]), a[5].c_str());
}

// x y z graphicID attribute value
RObject* makeGraphicAnswer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  const int32_t x = RArgList::nextInt(), y = RArgList::nextInt(), z = RArgList::nextInt();
  auto* a = new RGraphicAnswer(VXPoint(x, y), z, RArgList::nextInt());
  a->setAttributeText(RArgList::next().c_str());
  a->setValue(RArgList::nextInt());
  return a;
}

// x y z graphicID text attribute value
RObject* makeGraphicTextAnswer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  const int32_t x = RArgList::nextInt(), y = RArgList::nextInt(), z = RArgList::nextInt();
  const int32_t graphic = RArgList::nextInt();
  auto* a = new RGraphicTextAnswer(VXPoint(x, y), z, graphic, RArgList::next().c_str());
  a->setAttributeText(RArgList::next().c_str());
  a->setValue(RArgList::nextInt());
  return a;
}

// "graphicID z value count", "graphicID x y z value count", or "x y width height z value count".
RObject* makeStackingContainer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  std::string a[7];
  for (std::string& text : a) text = RArgList::next();
  if (a[4].empty())
    return new RStackingContainer(number(a[0]), kAtRegistration, kAtRegistration, number(a[1]), number(a[2]),
                                  number(a[3]));
  if (a[6].empty())
    return new RStackingContainer(number(a[0]), number(a[1]), number(a[2]), number(a[3]), number(a[4]),
                                  number(a[5]));
  const int32_t x = number(a[0]), y = number(a[1]);
  return new RStackingContainer(x, y, vxPosition(int64_t{x} + number(a[2])), vxPosition(int64_t{y} + number(a[3])),
                                number(a[4]), number(a[5]), number(a[6]));
}

// "graphicID z", "graphicID x y z", or "x y width height z".
RObject* makeVerticalContainer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  std::string a[5];
  for (std::string& text : a) text = RArgList::next();
  if (a[2].empty()) return new RVerticalContainer(number(a[0]), kAtRegistration, kAtRegistration, number(a[1]));
  if (a[4].empty()) return new RVerticalContainer(number(a[0]), number(a[1]), number(a[2]), number(a[3]));
  const int32_t x = number(a[0]), y = number(a[1]);
  return new RVerticalContainer(x, y, vxPosition(int64_t{x} + number(a[2])), vxPosition(int64_t{y} + number(a[3])),
                                number(a[4]));
}

// x1 y1 graphic1ID text1 x2 y2 graphic2ID text2 z attribute value
RObject* makeDoubleGraphicTextAnswer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  std::string a[11];
  for (std::string& text : a) text = RArgList::next();
  auto* d = new RDoubleGraphicTextAnswer(VXPoint(number(a[0]), number(a[1])), number(a[2]), a[3].c_str(),
                                         VXPoint(number(a[4]), number(a[5])), number(a[6]), a[7].c_str(),
                                         number(a[8]));
  d->setAttributeText(a[9].c_str());
  d->setValue(number(a[10]));
  return d;
}

// left top right bottom z: the third and fourth are edges, not a size.
RObject* makeHotSpot() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  const int32_t left = RArgList::nextInt(), top = RArgList::nextInt();
  const int32_t right = RArgList::nextInt(), bottom = RArgList::nextInt(), z = RArgList::nextInt();
  return new RHotSpot(VXPoint(left, top), VXPoint(right, bottom), z, VXTrinketWindow::defaultWindow);
}

// x y z columns rows cellWidth cellHeight pattern
RObject* makeGridContainer() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  int32_t a[8];
  for (int32_t& v : a) v = RArgList::nextInt();
  return new RGridContainer(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

RObject* makePuzzle() { return new RPuzzle; }

RClass gAttributeContainerClass("RAttributeContainer", makeAttributeContainer);
RClass gGraphicAnswerClass("RGraphicAnswer", makeGraphicAnswer);
RClass gGraphicTextAnswerClass("RGraphicTextAnswer", makeGraphicTextAnswer);
RClass gDoubleGraphicTextAnswerClass("RDoubleGraphicTextAnswer", makeDoubleGraphicTextAnswer);
RClass gHotSpotClass("RHotSpot", makeHotSpot);
RClass gStackingContainerClass("RStackingContainer", makeStackingContainer);
RClass gVerticalContainerClass("RVerticalContainer", makeVerticalContainer);
RClass gPuzzleClass("RPuzzle", makePuzzle);
RClass gGridContainerClass("RGridContainer", makeGridContainer);

}  // namespace

void installActivities() {
  shellSeams().registerAnswerCommands = &RAnswer::registerGlobalCommands;
  setCursorInstaller("RAnswer cursor", &RAnswer::setDefaultCursor);
  setCursorInstaller("RAnswer drag cursor", &RAnswer::setDefaultDragCursor);
  setCursorLookupTaker(&RHotSpot::setCursorLookup);
}
