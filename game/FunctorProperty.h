// The world port's named values: FunctorProperty (a value reached through a
// getter and a setter functor), IntProperty and StringProperty (values of
// their own). Every value crosses to scripts as text; the persist flag says
// whether the player data file stores it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/VXFunctor.h"

class FunctorProperty {
 public:
  // The functors are cloned. The getter is invoked with a std::string* to
  // write into, the setter with the value text (const char*).
  FunctorProperty(const char* name, const VXFunctor* setter, const VXFunctor* getter, int32_t persist);
  virtual ~FunctorProperty() = default;
  FunctorProperty(const FunctorProperty&) = delete;
  FunctorProperty& operator=(const FunctorProperty&) = delete;

  virtual FunctorProperty* clone() const;
  virtual void getValue(std::string& out);
  virtual void setValue(const char* text);

  const std::string& name() const { return name_; }
  int32_t persist() const { return persist_; }
  VXFunctor* getter() const { return getter_.get(); }
  VXFunctor* setter() const { return setter_.get(); }

 protected:
  FunctorProperty(const char* name, int32_t persist);
  VXFunctorHolder getter_, setter_;

 private:
  std::string name_;
  int32_t persist_ = 0;
};

// Access: 2 read and write, 1 only a getter, 0 only a setter. The functors
// are bound to the property itself, so a port can declare it as a member.
class IntProperty : public FunctorProperty {
 public:
  IntProperty(const char* name, int32_t persist, int32_t access = 2);
  FunctorProperty* clone() const override;
  void getValue(std::string& out) override;    // "%d"
  void setValue(const char* text) override;    // signed decimal, no digits 0
  int32_t value() const { return value_; }

 private:
  int32_t getterCall(VXWord out);
  int32_t setterCall(VXWord text);
  int32_t value_ = 0;
};

class StringProperty : public FunctorProperty {
 public:
  StringProperty(const char* name, int32_t persist, int32_t access = 2);
  FunctorProperty* clone() const override;
  void getValue(std::string& out) override;
  void setValue(const char* text) override;
  const std::string& value() const { return value_; }

 private:
  int32_t getterCall(VXWord out);
  int32_t setterCall(VXWord text);
  std::string value_;
};

// The signed decimal at the start of text (blanks skipped; 0 without digits;
// clamped to 32 bits).
int32_t propertyInt(const char* text);
