// VXScriptMessage: how a procedure enters a script from outside its normal
// flow: an event bound with `set`, a class creation hook, or a scheduled or
// idle procedure. Every live event and hook message is in one list. The functors an object
// or a class holds for a message (VXScriptBinding) know it, so deleting the
// message unbinds what still holds it, and a functor left behind does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/VXFunctor.h"
#include "platform/core/VXList.h"

class RObject;
class VXScript;
class VXScriptBinding;

class VXScriptMessage {
 public:
  enum class Kind { Event, ClassHook, Schedule, Idle };

  // `name`: the variable through which the event was bound (empty in clones),
  // or the class name for a creation hook; `text`: the event name.
  VXScriptMessage(Kind kind, const std::string& name, int32_t procedure, RObject* object, const std::string& text);
  VXScriptMessage(const VXScriptMessage&) = delete;
  VXScriptMessage& operator=(const VXScriptMessage&) = delete;
  ~VXScriptMessage();  // leaves the list; unbinds the event or hook still bound to it

  // The clone hook of an event binding: the object model passes the pair
  // {handler cloned for the copy, new owner}; the copy gets its own message.
  int32_t cloneFor(VXWord pair);

  Kind kind() const { return kind_; }
  int32_t procedure() const { return procedure_; }
  RObject* object() const { return object_; }
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

  static VXList<VXScriptMessage>& list();
  static bool isLive(const VXScriptMessage* m) { return m && list().contains(const_cast<VXScriptMessage*>(m)); }
  static void deleteAll();
  // The first message with that object and event name; with no name, every
  // message of the object.
  static void deleteFor(RObject* object, const char* text);
  // Creation-hook messages of one class.
  static void deleteClassHooks(const std::string& className);
  static VXScriptMessage* firstFor(RObject* object);

 private:
  friend class VXScriptBinding;
  Kind kind_;
  std::string name_;
  int32_t procedure_;
  RObject* object_;
  std::string text_;
  std::vector<VXScriptBinding*> bindings_;  // functors that still refer to this message
};

// The functor an object's event (role Handler) or clone hook (role CloneHook),
// or a class's creation hook, holds for a message.
class VXScriptBinding final : public VXFunctor {
 public:
  enum class Role { Handler, CloneHook };

  VXScriptBinding(Role role, VXScript* script, VXScriptMessage* message, RObject* holder);
  VXScriptBinding(const VXScriptBinding& other);
  VXScriptBinding& operator=(const VXScriptBinding&) = delete;
  ~VXScriptBinding() override;  // the last handler its object holds for an event message deletes it

  int32_t invoke(VXWord argument) override;
  int32_t invokeBound() override { return invoke(0); }
  VXFunctor* clone() const override { return new VXScriptBinding(*this); }
  void setObject(void* object) override { script_ = static_cast<VXScript*>(object); }
  void* getObject() const override { return script_; }

  VXScriptMessage* message() const { return message_; }
  RObject* holder() const { return holder_; }
  Role role() const { return role_; }
  // Moves the binding to another message and holder (a cloned object's own).
  void retarget(VXScriptMessage* message, RObject* holder);

 private:
  friend class VXScriptMessage;
  void attach();
  void detach();

  Role role_;
  VXScript* script_;
  VXScriptMessage* message_;
  RObject* holder_;
};
