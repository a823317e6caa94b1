// ObjectRef: references by pointer (with the object's life token) and by
// script variable.
#include "activities/puzzle/ObjectRef.h"

#include "engine/script/VXSymbolTable.h"

// Refers to a stage object either by pointer, guarded by its life token, or by the number of a
// script variable. The pointer takes precedence, and an expired token gives null. A variable is
// looked up anew on each call to object().
ObjectRef ObjectRef::to(VXTrinket* object) {
  ObjectRef r;
  if (!object) return r;
  r.pointer_ = object;
  r.life_ = object->lifeToken();
  return r;
}

ObjectRef ObjectRef::toVariable(VXObjectID id) {
  ObjectRef r;
  if (id >= 0) r.id_ = id;
  return r;
}

VXObjectID ObjectRef::markedVariable(const std::string& name) {
  if (name.empty()) return -1;
  return VXSymbolTable::global().indexOf(name.c_str());
}

VXTrinket* ObjectRef::object() const {
  if (pointer_) return life_.expired() ? nullptr : pointer_;
  if (id_ < 0) return nullptr;
  int32_t bound = 0;
  RObject* held = VXSymbolTable::global().objectAt(id_, &bound, false);
  // A bound object that is not a VXTrinket gives null too.
  return bound ? dynamic_cast<VXTrinket*>(held) : nullptr;
}
