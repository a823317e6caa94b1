// VXFunctor: the engine's callback interface, with member and static binders
// and the holder that keeps a clone of the functor it is given.
#pragma once

#include <cstdint>

#include "platform/core/VXList.h"

class VXFunctor {
 public:
  virtual ~VXFunctor() = default;
  virtual int32_t invoke(VXWord argument) = 0;  // call with the given argument
  virtual int32_t invokeBound() = 0;            // call with the bound argument
  virtual VXFunctor* clone() const = 0;         // an independent copy; caller owns it
  virtual void setObject(void* object) = 0;     // retarget (same class)
  virtual void* getObject() const = 0;          // the target, or null
};

// Binds an object and either a method without argument (takes precedence) or
// a method with one argument word. Nothing is called while the object is null.
template <class T>
class VXMemberFunctor final : public VXFunctor {
 public:
  using Method = int32_t (T::*)();
  using MethodWithArgument = int32_t (T::*)(VXWord);

  VXMemberFunctor(T* object, Method method) : object_(object), method_(method) {}
  VXMemberFunctor(T* object, MethodWithArgument method, VXWord bound)
      : boundArgument_(bound), object_(object), methodWithArgument_(method) {}

  int32_t invoke(VXWord argument) override {
    if (!object_) return 0;
    if (method_) return (object_->*method_)();
    if (methodWithArgument_) return (object_->*methodWithArgument_)(argument);
    return 0;
  }
  int32_t invokeBound() override { return invoke(boundArgument_); }
  VXFunctor* clone() const override { return new VXMemberFunctor(*this); }
  void setObject(void* object) override { object_ = static_cast<T*>(object); }
  void* getObject() const override { return object_; }

 private:
  VXWord boundArgument_ = 0;
  T* object_ = nullptr;
  Method method_ = nullptr;
  MethodWithArgument methodWithArgument_ = nullptr;
};

// Binds a plain function of one argument word and a bound argument.
class VXStaticFunctor final : public VXFunctor {
 public:
  using Function = int32_t (*)(VXWord);
  explicit VXStaticFunctor(Function function, VXWord bound = 0) : boundArgument_(bound), function_(function) {}

  int32_t invoke(VXWord argument) override { return function_ ? function_(argument) : 0; }
  int32_t invokeBound() override { return invoke(boundArgument_); }
  VXFunctor* clone() const override { return new VXStaticFunctor(*this); }
  void setObject(void*) override {}
  void* getObject() const override { return nullptr; }

 private:
  VXWord boundArgument_ = 0;
  Function function_ = nullptr;
};

// One owned functor slot. set() clones the new functor before it frees the old
// one, so set(get()) is safe. A functor's invoke touches nothing of itself after
// the bound call returns, so a handler may replace or clear its own slot (or
// delete its holder) while it runs, as with `delete this`.
class VXFunctorHolder {
 public:
  VXFunctorHolder() = default;
  VXFunctorHolder(const VXFunctorHolder& other) : f_(other.f_ ? other.f_->clone() : nullptr) {}
  VXFunctorHolder& operator=(const VXFunctorHolder& other) {
    if (this != &other) set(other.f_);
    return *this;
  }
  ~VXFunctorHolder() { delete f_; }

  void set(const VXFunctor* f) {
    VXFunctor* copy = f ? f->clone() : nullptr;
    VXFunctor* old = f_;
    f_ = copy;
    delete old;
  }
  // Takes ownership of an already made functor.
  void adopt(VXFunctor* f) {
    VXFunctor* old = f_;
    f_ = f;
    delete old;
  }
  VXFunctor* get() const { return f_; }
  explicit operator bool() const { return f_ != nullptr; }

  int32_t invokeBound() { return f_ ? f_->invokeBound() : 0; }
  int32_t invoke(VXWord arg) { return f_ ? f_->invoke(arg) : 0; }

 private:
  VXFunctor* f_ = nullptr;
};
