// The three kinds of world-port property.
#include "game/FunctorProperty.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Named values are reached as text through a pair of functors. The base class forwards to functors
// given from outside; the integer and string kinds hold the value themselves and bind functors to
// their own member functions, so a call runs from the functor through getterCall or setterCall to
// the virtual getValue or setValue. The access number decides which functors exist: 2 binds both,
// 1 the getter and 0 the setter.
template <class P>
void bindSelf(P* self, int32_t access, VXFunctorHolder& getter, VXFunctorHolder& setter,
              int32_t (P::*get)(VXWord), int32_t (P::*set)(VXWord)) {
  if (access != 0) {
    VXMemberFunctor<P> g(self, get, 0);
    getter.set(&g);
  }
  if (access != 1) {
    VXMemberFunctor<P> s(self, set, 0);
    setter.set(&s);
  }
}

// Recovers the access number from the functors present, so that a clone can be built with the same
// access.
int32_t accessOf(const FunctorProperty& p) { return p.getter() && p.setter() ? 2 : p.getter() ? 1 : 0; }

}  // namespace

int32_t propertyInt(const char* text) {
  if (!text) return 0;
  // Parsing in 64 bits leaves room to clamp: "3000000000" becomes 2147483647 instead of wrapping.
  // Text after the digits is ignored, so " 12abc" gives 12.
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

FunctorProperty::FunctorProperty(const char* name, const VXFunctor* setter, const VXFunctor* getter, int32_t persist)
    : name_(name ? name : ""), persist_(persist) {
  setter_.set(setter);
  getter_.set(getter);
}

FunctorProperty::FunctorProperty(const char* name, int32_t persist) : name_(name ? name : ""), persist_(persist) {}

// The copy's functors come from the same ones, so both properties reach the same outside value.
FunctorProperty* FunctorProperty::clone() const {
  return new FunctorProperty(name_.c_str(), setter_.get(), getter_.get(), persist_);
}

void FunctorProperty::getValue(std::string& out) {
  // Without a getter, out keeps what the caller had in it.
  if (getter_) getter_.invoke(reinterpret_cast<VXWord>(&out));
}

void FunctorProperty::setValue(const char* text) {
  if (setter_) setter_.invoke(reinterpret_cast<VXWord>(text ? text : ""));
}

IntProperty::IntProperty(const char* name, int32_t persist, int32_t access) : FunctorProperty(name, persist) {
  bindSelf(this, access, getter_, setter_, &IntProperty::getterCall, &IntProperty::setterCall);
}

// The functors are bound anew to the copy. Taking over the original's, as the base clone does,
// would make the copy read and write the original's value.
FunctorProperty* IntProperty::clone() const {
  auto* copy = new IntProperty(name().c_str(), persist(), accessOf(*this));
  copy->value_ = value_;
  return copy;
}

void IntProperty::getValue(std::string& out) {
  // The longest text, "-2147483648", needs 12 bytes with its terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value_);
  out = buf;
}

void IntProperty::setValue(const char* text) { value_ = propertyInt(text); }

// The word carries the address of the caller's string, which must outlive the call.
int32_t IntProperty::getterCall(VXWord out) {
  getValue(*reinterpret_cast<std::string*>(out));
  return 1;
}

int32_t IntProperty::setterCall(VXWord text) {
  setValue(reinterpret_cast<const char*>(text));
  return 1;
}

StringProperty::StringProperty(const char* name, int32_t persist, int32_t access) : FunctorProperty(name, persist) {
  bindSelf(this, access, getter_, setter_, &StringProperty::getterCall, &StringProperty::setterCall);
}

FunctorProperty* StringProperty::clone() const {
  auto* copy = new StringProperty(name().c_str(), persist(), accessOf(*this));
  copy->value_ = value_;
  return copy;
}

void StringProperty::getValue(std::string& out) { out = value_; }
void StringProperty::setValue(const char* text) { value_ = text ? text : ""; }

int32_t StringProperty::getterCall(VXWord out) {
  getValue(*reinterpret_cast<std::string*>(out));
  return 1;
}

int32_t StringProperty::setterCall(VXWord text) {
  setValue(reinterpret_cast<const char*>(text));
  return 1;
}
