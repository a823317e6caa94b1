// Script properties of the kit that store and read one field of their
// object. A number: set parses a signed decimal number, get prints "%d";
// 16-bit fields (sound ids, colour indexes) keep the low 16 bits of what is
// set and read back as signed 16-bit numbers. A text: stored and read as given.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/object/RMember.h"
#include "engine/object/RObject.h"
#include "engine/object/VXMemberNumbers.h"

template <class T, class V>
class KitField final : public VXFunctor {
 public:
  KitField(T* object, V T::*field, bool reads) : object_(object), field_(field), reads_(reads) {}

  int32_t invoke(VXWord w) override {
    if (!object_) return 0;
    if (reads_) {
      if constexpr (std::is_same_v<V, std::string>) {
        if (w) RMember::output(w) = object_->*field_;
        return 1;
      } else if constexpr (std::is_same_v<V, uint16_t>) {
        return vxPutInt(w, static_cast<int16_t>(object_->*field_));
      } else {
        return vxPutInt(w, static_cast<int32_t>(object_->*field_));
      }
    }
    if constexpr (std::is_same_v<V, std::string>) object_->*field_ = RMember::textArg(w);
    else object_->*field_ = static_cast<V>(vxTextInt(w));
    return 1;
  }
  int32_t invokeBound() override { return 0; }
  VXFunctor* clone() const override { return new KitField(*this); }
  void setObject(void* object) override { object_ = static_cast<T*>(object); }
  void* getObject() const override { return object_; }

 private:
  T* object_;
  V T::*field_;
  bool reads_;
};

// Declares `name` on object as a read-write property over field.
template <class T, class V>
void addFieldProperty(T* object, const char* name, V T::*field) {
  KitField<T, V> set(object, field, false), get(object, field, true);
  object->addProperty(name, &set, &get);
}
