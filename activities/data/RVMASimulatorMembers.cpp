// RVMASimulator: the script members.
#include <algorithm>

#include "activities/data/RVMASimulator.h"
#include "engine/object/VXMemberNumbers.h"

namespace {

// Translates between script values and the simulator's fields, and hands the script methods on to
// the functions that run the simulation. Frame numbers and the run length are converted in 64 bits
// and then limited to the int32_t range by this helper, so extreme script input saturates instead
// of overflowing.
int32_t clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void RVMASimulator::registerBindings() {
  VXTrinket::registerBindings();
  // Write-only: no getter is given.
  addProperty<RVMASimulator>("graphTrinket", &RVMASimulator::setGraphTrinket, nullptr);
  addProperty<RVMASimulator>("isGridVisible", &RVMASimulator::setGridVisible, &RVMASimulator::getGridVisible);
  addProperty<RVMASimulator>("predatorCount", &RVMASimulator::setPredatorCount, &RVMASimulator::getPredatorCount);
  addProperty<RVMASimulator>("predatorFrameNumber", &RVMASimulator::setPredatorFrameNumber,
                             &RVMASimulator::getPredatorFrameNumber);
  addProperty<RVMASimulator>("preyCount", &RVMASimulator::setPreyCount, &RVMASimulator::getPreyCount);
  addProperty<RVMASimulator>("preyFrameNumber", &RVMASimulator::setPreyFrameNumber, &RVMASimulator::getPreyFrameNumber);
  addProperty<RVMASimulator>("simLength", &RVMASimulator::setSimLengthProp, &RVMASimulator::getSimLength);
  addMethod<RVMASimulator>("start", &RVMASimulator::startMethod);
  addMethod<RVMASimulator>("halt", &RVMASimulator::haltMethod);
  addMethod<RVMASimulator>("pause", &RVMASimulator::pauseMethod);
  addMethod<RVMASimulator>("resume", &RVMASimulator::resumeMethod);
  addMethod<RVMASimulator>("clear", &RVMASimulator::clearMethod);
  // endRun sends the event under this same name.
  addEvent("finished");
}

int32_t RVMASimulator::setGraphTrinket(VXWord w) {
  // The argument is the variable's name, not a number. A graph found there at once shows as many
  // points as generations have passed.
  setGraphVariable(RMember::textArg(w));
  return 1;
}

int32_t RVMASimulator::setGridVisible(VXWord w) {
  gridVisible_ = vxTextInt(w);
  invalidate();
  return 1;
}

int32_t RVMASimulator::getGridVisible(VXWord w) { return vxPutInt(w, gridVisible_); }

// Only the counter changes here: no cell is filled or emptied, and no redraw is requested.
int32_t RVMASimulator::setPredatorCount(VXWord w) { return grid_.predatorCount = vxTextInt(w), 1; }
int32_t RVMASimulator::getPredatorCount(VXWord w) { return vxPutInt(w, grid_.predatorCount); }
int32_t RVMASimulator::setPreyCount(VXWord w) { return grid_.preyCount = vxTextInt(w), 1; }
int32_t RVMASimulator::getPreyCount(VXWord w) { return vxPutInt(w, grid_.preyCount); }

// Cel numbers are 1-based in scripts.
int32_t RVMASimulator::setPredatorFrameNumber(VXWord w) {
  // Script cel 1 becomes frame 0. A script value of 0 becomes -1, which drawAnimals treats as not
  // drawable, so the predators disappear while the run goes on.
  predatorFrame_ = clamp32(int64_t{vxTextInt(w)} - 1);
  invalidate();
  return 1;
}

int32_t RVMASimulator::getPredatorFrameNumber(VXWord w) { return vxPutInt(w, clamp32(int64_t{predatorFrame_} + 1)); }

int32_t RVMASimulator::setPreyFrameNumber(VXWord w) {
  preyFrame_ = clamp32(int64_t{vxTextInt(w)} - 1);
  invalidate();
  return 1;
}

int32_t RVMASimulator::getPreyFrameNumber(VXWord w) { return vxPutInt(w, clamp32(int64_t{preyFrame_} + 1)); }

// Seconds in scripts, milliseconds inside.
int32_t RVMASimulator::setSimLengthProp(VXWord w) {
  // 20 becomes 20000. 3000000 would give 3000000000, so it is held at 2147483647 and reads back as
  // 2147483.
  simLength_ = clamp32(int64_t{vxTextInt(w)} * 1000);
  return 1;
}

// Whole seconds only: a length of 1500 ms set through setSimLength reads as 1.
int32_t RVMASimulator::getSimLength(VXWord w) { return vxPutInt(w, simLength_ / 1000); }

int32_t RVMASimulator::startMethod() {
  int32_t a[5];
  // Script order: predators, prey, predator breed age, prey breed age, predator energy.
  for (int32_t& v : a) v = RArgList::nextInt();
  start(a[0], a[1], a[2], a[3], a[4]);
  return 1;
}

int32_t RVMASimulator::haltMethod() { return halt(), 1; }
int32_t RVMASimulator::pauseMethod() { return pause(), 1; }
int32_t RVMASimulator::resumeMethod() { return resume(), 1; }
int32_t RVMASimulator::clearMethod() { return clear(), 1; }
