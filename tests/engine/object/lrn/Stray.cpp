// A class library for the tests whose class is not named like its file.
#include "engine/object/RObject.h"

namespace {
RObject* make() { return nullptr; }
RClass gOther("RNotStray", make);
}  // namespace
