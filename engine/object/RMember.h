// RMember: the member records of a script object (property, event, method),
// found by exact name. Values cross as text: a setter functor is invoked with
// the value text (a `const char*` in the argument word), a getter functor with
// an empty `std::string*` to write the value into.
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/VXFunctor.h"

class RObject;

enum RMemberKind : int32_t { kMemberProperty = 0, kMemberEvent = 1, kMemberMethod = 2 };

class RMember;

// What an event's clone hook is invoked with (as the argument word, a
// pointer to this): the handler cloned for the copy, the new owner, and the
// copied event record, so the hook can rebind it (event->setFunctorA).
struct REventClonePair {
  VXFunctor* handler;
  RObject* owner;
  RMember* event;
};

class RMember {
 public:
  // Clones the functors it is given (either may be null).
  RMember(int32_t kind, const char* name, const VXFunctor* a, const VXFunctor* b);
  RMember(const RMember&) = delete;
  RMember& operator=(const RMember&) = delete;
  virtual ~RMember();

  // A copy for another object: functors that target `from` are retargeted to
  // `to` (at the same offset, so a functor bound to a derived class's `this`
  // follows it). Property and method functors must target their own object.
  virtual RMember* clone(const RObject* from, RObject* to) const = 0;
  virtual int32_t set(const char* text);                // base: 0 (takes no value)
  virtual std::string get();                            // base: "undefined"
  virtual int32_t invoke();                             // base: 0 (did not run)

  int32_t kind() const { return kind_; }
  const std::string& name() const { return name_; }
  VXFunctor* functorA() const { return a_; }
  VXFunctor* functorB() const { return b_; }
  void setFunctorA(const VXFunctor* f);                 // stores a clone (or none)
  void setFunctorB(const VXFunctor* f);

  // Reading the argument word in a setter or getter.
  static const char* textArg(VXWord w) { return w ? reinterpret_cast<const char*>(w) : ""; }
  static std::string& output(VXWord w) { return *reinterpret_cast<std::string*>(w); }

 protected:
  int32_t kind_;
  std::string name_;
  VXFunctor* a_ = nullptr;
  VXFunctor* b_ = nullptr;
};

// A = setter (invoked with the text), B = getter (invoked with a std::string*).
// A property without a getter reads "undefined"; without a setter it takes no value.
class RProperty final : public RMember {
 public:
  RProperty(const char* name, const VXFunctor* setter, const VXFunctor* getter)
      : RMember(kMemberProperty, name, setter, getter) {}
  RMember* clone(const RObject* from, RObject* to) const override;
  int32_t set(const char* text) override;
  std::string get() override;
};

// A = handler (invoked bound when the event fires), B = clone hook.
class REvent final : public RMember {
 public:
  REvent(const char* name, const VXFunctor* handler, const VXFunctor* cloneHook)
      : RMember(kMemberEvent, name, handler, cloneHook) {}
  RMember* clone(const RObject* from, RObject* to) const override;
  // Runs the handler unless none is bound or a member is being set or called
  // by name (the event is then lost); 1 when it ran.
  int32_t invoke() override;
};

// A = body (invoked bound after the argument list is rewound).
class RMethod final : public RMember {
 public:
  RMethod(const char* name, const VXFunctor* body) : RMember(kMemberMethod, name, body, nullptr) {}
  RMember* clone(const RObject* from, RObject* to) const override;
  int32_t invoke() override;
};
