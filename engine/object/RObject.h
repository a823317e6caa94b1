// RObject: base of every script-visible object. Scripts reach its members by
// exact name: properties (text setter and getter), methods (argument texts in
// RArgList) and events (a handler bound by the script). Objects are created by
// class name through RClass.
// Stable interface: later changes are additive only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXList.h"

// Ends the argument texts of RObject::create and RObject::callMethod. When it
// is the first text, RArgList keeps what the caller has already put there.
inline constexpr const char* kArgEnd = "\x01";

class RObject {
 public:
  RObject();                        // empty member list and the event "born"
  RObject(const RObject& other);    // no members: clone() then calls copyMembersTo
  RObject& operator=(const RObject&) = delete;
  virtual ~RObject();               // members and pending functor freed; holders told

  virtual RObject* clone() const = 0;           // copy construct, then copyMembersTo
  virtual void describe(std::string& out) const;  // creation arguments as text; base none
  virtual void registerBindings() = 0;          // declares properties, methods, events

  // Declaring members (functors are cloned; a later declaration of the same
  // name, of any kind, replaces the earlier one).
  void addProperty(const char* name, const VXFunctor* setter, const VXFunctor* getter);
  void addMethod(const char* name, const VXFunctor* body);
  void addDefaultMethod(const VXFunctor* body);  // the method "default"
  void addEvent(const char* name);
  void addMember(RMember* record);               // takes ownership
  int32_t removeMember(const char* name);        // 0 when there is none

  // Member shortcuts on this object's own methods: a setter takes the text as
  // `const char*` in its word (RMember::textArg), a getter writes into the
  // `std::string*` in its word (RMember::output); either may be null.
  template <class T>
  void addProperty(const char* name, int32_t (T::*setter)(VXWord), int32_t (T::*getter)(VXWord));
  template <class T>
  void addMethod(const char* name, int32_t (T::*body)());

  // Rewinds RArgList; the property's text, or nothing when there is no such
  // property. A property without a getter reads "undefined".
  std::optional<std::string> getProperty(const char* name);
  // Rewinds RArgList; non-zero when a member of that name took the value.
  // Events raised while it runs are lost.
  int32_t setProperty(const char* name, const char* text);
  // callMethod(name, "a", "b", kArgEnd): non-zero when the method ran. Texts
  // may be `const char*` or `std::string`. Only kArgEnd keeps RArgList; no
  // texts at all empties it. Events raised while the method runs are lost.
  template <class... A>
  int32_t callMethod(const char* name, const A&... texts);
  int32_t callMethodWith(const char* name, const char* const* texts, size_t count);
  // 1 when an event of that name exists; stores clones (null unbinds).
  int32_t bindEvent(const char* name, const VXFunctor* handler, const VXFunctor* cloneHook);
  int32_t sendEvent(const char* name);           // non-zero when a handler ran

  // create("RText", "hello", "3", kArgEnd): the object, or null.
  template <class... A>
  static RObject* create(const char* className, const A&... texts);
  static RObject* createWith(const char* className, const char* const* texts, size_t count);
  // Arguments split at blanks; a part starting with a double quote runs to the
  // next double quote (quotes removed).
  static RObject* createFromText(const char* className, const char* text);

  void copyMembersTo(RObject* clone) const;      // members, class name, creation hook
  void attachClass(const char* className);       // for objects made with new
  static RObject* beingBorn();                   // object most recently cloned/attached

  // The one-shot pending functor (a waiting `play ... }` stores one).
  void setPending(const VXFunctor* f);           // stores a clone (null clears)
  VXFunctor* pending() const { return pending_; }
  void runPending();                             // runs it once; it may store a new one

  const char* className() const { return hasClass_ ? className_.c_str() : nullptr; }
  RMember* findMember(const char* name, int32_t kind = -1) const;  // -1: any kind
  const VXList<RMember>& members() const { return members_; }
  static int32_t inCall();                       // 1 while a member is set or called by name

  // Called from every object's destructor (the variable table installs one
  // that empties every variable still holding the object).
  static void (*destroyedHook)(RObject* object);

 private:
  static const char* argText(const char* s) { return s; }
  static const char* argText(const std::string& s) { return s.c_str(); }
  void setClass(const RClass* cls);

  VXList<RMember> members_;
  VXFunctor* pending_ = nullptr;
  std::string className_;
  bool hasClass_ = false;
  std::shared_ptr<void> classToken_;             // counts this object as alive for its class
};

template <class T>
void RObject::addProperty(const char* name, int32_t (T::*setter)(VXWord), int32_t (T::*getter)(VXWord)) {
  T* self = static_cast<T*>(this);
  VXMemberFunctor<T> s(self, setter, 0), g(self, getter, 0);
  addProperty(name, setter ? &s : nullptr, getter ? &g : nullptr);
}

template <class T>
void RObject::addMethod(const char* name, int32_t (T::*body)()) {
  VXMemberFunctor<T> b(static_cast<T*>(this), body);
  addMethod(name, &b);
}

template <class... A>
int32_t RObject::callMethod(const char* name, const A&... texts) {
  const char* list[sizeof...(A) + 1] = {argText(texts)..., nullptr};
  return callMethodWith(name, list, sizeof...(A));
}

template <class... A>
RObject* RObject::create(const char* className, const A&... texts) {
  const char* list[sizeof...(A) + 1] = {argText(texts)..., nullptr};
  return createWith(className, list, sizeof...(A));
}
