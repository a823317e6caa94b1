// RProbe: a small script class for the engine tests: a property "size"
// (setter may raise the event "changed"), a read-only "label", a write-only
// "sink", a property "blank" without a getter, a method "grow" that reads its
// arguments and raises "changed", and a live-object counter.
#pragma once

#include <string>
#include <vector>

#include "engine/object/RObject.h"

class RProbe : public RObject {
 public:
  static int live;
  RProbe() { ++live; }
  RProbe(const RProbe& o) : RObject(o), size(o.size), args() { ++live; }
  ~RProbe() override { --live; }

  RObject* clone() const override {
    auto* c = new RProbe(*this);
    copyMembersTo(c);
    return c;
  }
  void describe(std::string& out) const override { out = std::to_string(size); }
  void registerBindings() override {
    addProperty<RProbe>("size", &RProbe::setSize, &RProbe::getSize);
    addProperty<RProbe>("label", nullptr, &RProbe::getLabel);
    addProperty<RProbe>("sink", &RProbe::setSize, nullptr);
    addProperty<RProbe>("blank", &RProbe::setSize, nullptr);
    addMethod<RProbe>("grow", &RProbe::grow);
    addEvent("changed");
  }

  int32_t setSize(VXWord w) {
    size = std::atoi(RMember::textArg(w));
    while (!RArgList::atEnd()) args.push_back(RArgList::next());
    if (raiseInSetter) sendEvent("changed");
    return 1;
  }
  int32_t getSize(VXWord w) {
    RMember::output(w) = std::to_string(size);
    return 1;
  }
  int32_t getLabel(VXWord w) {
    RMember::output(w) = "probe";
    return 1;
  }
  int32_t grow() {
    args.clear();
    for (std::string a = RArgList::next(); !a.empty(); a = RArgList::next()) args.push_back(a);
    size += static_cast<int32_t>(args.size());
    sendEvent("changed");
    return 1;
  }

  int32_t size = 0;
  bool raiseInSetter = false;
  std::vector<std::string> args;
};

// Creates an RProbe from the arguments in RArgList (the first is its size).
RObject* makeProbe();
