// Leaf arguments and named objects.
#include "game/actions/LeafArgs.h"

#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/script/VXSymbolTable.h"

namespace leafargs {

// Reads leaf arguments as optional text or integers and finds script objects by variable number.
// Only empty text takes the default: nextInt(5) gives 5 for "" but 0 for "abc". lookUp() stores
// the number, and get() asks the table again each time.
std::optional<std::string> next() {
  std::string text = RArgList::next();
  if (text.empty()) return std::nullopt;
  return text;
}

int32_t toInt(const std::string& text) { return vxTextInt(text.c_str()); }

int32_t nextInt(int32_t whenAbsent) {
  std::optional<std::string> text = next();
  return text ? toInt(*text) : whenAbsent;
}

}  // namespace leafargs

bool NamedObject::lookUp(const std::string& name) {
  VXSymbolTable& table = VXSymbolTable::global();
  // An id of -1 makes get() return null without asking the table.
  id_ = name.empty() || !table.initialised() ? -1 : table.indexOf(name.c_str());
  return get() != nullptr;
}

RObject* NamedObject::get() const {
  if (id_ < 0) return nullptr;
  int32_t bound = 0;
  RObject* object = VXSymbolTable::global().objectAt(id_, &bound, false);
  return bound ? object : nullptr;
}
