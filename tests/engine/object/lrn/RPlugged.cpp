// A class library for the tests: registers the script class "RPlugged",
// whose property "origin" reads "library".
#include "engine/object/RObject.h"

namespace {

class RPlugged : public RObject {
 public:
  RObject* clone() const override {
    auto* c = new RPlugged(*this);
    copyMembersTo(c);
    return c;
  }
  void registerBindings() override { addProperty<RPlugged>("origin", nullptr, &RPlugged::origin); }
  int32_t origin(VXWord w) {
    RMember::output(w) = "library";
    return 1;
  }
};

RObject* make() { return new RPlugged; }
RClass gPlugged("RPlugged", make);

}  // namespace
