// ObjectRef: how the puzzle kit holds answers and containers. Code adds them
// by pointer, scripts by the script variable that holds them. A reference
// by pointer lasts as long as its object; one by variable follows the
// variable to whatever object it holds now, and to nothing once it holds
// none. Every resolve checks the class, so a variable that now holds an
// object of another class resolves to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/script/VXScriptValue.h"
#include "engine/stage/VXTrinket.h"

class ObjectRef {
 public:
  ObjectRef() = default;
  static ObjectRef to(VXTrinket* object);
  // A reference to the variable `id`; resolves only while the variable is
  // bound (VXSymbolTable::indexOf marks it) and holds an object.
  static ObjectRef toVariable(VXObjectID id);
  // The variable of that name, marked bound, when it holds an object of class T.
  template <class T>
  static ObjectRef toNamed(const std::string& name);

  // The object when it still exists and is a T; null otherwise.
  template <class T>
  T* resolve() const {
    return dynamic_cast<T*>(object());
  }
  bool refers() const { return id_ >= 0 || pointer_; }
  bool byVariable() const { return id_ >= 0; }
  VXObjectID id() const { return id_; }

 private:
  VXTrinket* object() const;
  // The number of the variable of that name (dotted names resolved), marked
  // bound; -1 when there is none.
  static VXObjectID markedVariable(const std::string& name);

  VXObjectID id_ = -1;
  VXTrinket* pointer_ = nullptr;
  std::weak_ptr<int> life_;
};

template <class T>
ObjectRef ObjectRef::toNamed(const std::string& name) {
  ObjectRef ref = toVariable(markedVariable(name));
  return ref.resolve<T>() ? ref : ObjectRef();
}
