// What the leaf factories share: their arguments from RArgList ("" counts
// as absent, integers read as signed decimal, text that does not begin with
// a number gives 0) and the script object a leaf works on, kept by its
// variable and fetched again at every use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/RObject.h"
#include "engine/script/VXScriptValue.h"

namespace leafargs {

std::optional<std::string> next();         // none when absent
int32_t toInt(const std::string& text);
int32_t nextInt(int32_t whenAbsent);       // the next argument as an integer
// The interruptible argument, the group's value when it is absent.
inline int32_t nextInterruptible(int32_t groupDefault) { return nextInt(groupDefault); }

}  // namespace leafargs

class NamedObject {
 public:
  // Looks the name up (marking the variable as referenced by the game); false
  // when no object of class T is held under it.
  template <class T>
  bool bind(const std::string& name) {
    if (!lookUp(name)) return false;
    return as<T>() != nullptr;
  }
  // The object while the variable still holds one and carries the mark; an
  // object of another class counts as absent.
  RObject* get() const;
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(get());
  }

 private:
  bool lookUp(const std::string& name);
  VXObjectID id_ = -1;
};
