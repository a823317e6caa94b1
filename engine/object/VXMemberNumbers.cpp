// Numbers to and from member texts.
#include "engine/object/VXMemberNumbers.h"

#include <cstdlib>
#include <string>

#include "engine/object/RMember.h"

int32_t vxTextInt(const char* text) {
  const long long v = std::strtoll(text ? text : "", nullptr, 10);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

int32_t vxTextInt(VXWord textArgument) { return vxTextInt(RMember::textArg(textArgument)); }

int32_t vxPutInt(VXWord output, int32_t value) {
  if (output) RMember::output(output) = std::to_string(value);
  return 1;
}
