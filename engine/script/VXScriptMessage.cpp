// Script messages and the functors that bind them to objects and classes.
#include "engine/script/VXScriptMessage.h"

#include <algorithm>

#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/object/RObject.h"
#include "engine/script/VXScript.h"

VXList<VXScriptMessage>& VXScriptMessage::list() {
  static VXList<VXScriptMessage> messages;
  return messages;
}

VXScriptMessage::VXScriptMessage(Kind kind, const std::string& name, int32_t procedure, RObject* object,
                                 const std::string& text)
    : kind_(kind), name_(name), procedure_(procedure), object_(object), text_(text) {
  // Scheduler messages live only while their procedure is entered.
  if (kind_ == Kind::Event || kind_ == Kind::ClassHook) list().append(this);
}

VXScriptMessage::~VXScriptMessage() {
  list().remove(this);
  std::vector<VXScriptBinding*> held;
  held.swap(bindings_);
  bool objectHolds = false, classHolds = false;
  for (VXScriptBinding* b : held) {
    b->message_ = nullptr;  // a functor left behind does nothing from now on
    if (b->role_ != VXScriptBinding::Role::Handler) continue;
    if (kind_ == Kind::ClassHook) classHolds = true;
    else if (object_ && b->holder_ == object_) objectHolds = true;
  }
  // Whatever still holds one of our functors is alive (a holder deletes its
  // functors as it goes), so it can be told to let go.
  if (objectHolds) object_->bindEvent(text_.c_str(), nullptr, nullptr);
  if (classHolds) RClass::setCreationHook(name_.c_str(), nullptr);
}

int32_t VXScriptMessage::cloneFor(VXWord pair) {
  auto* p = reinterpret_cast<REventClonePair*>(pair);
  if (!p || !p->handler || !p->owner) return 0;
  auto* b = dynamic_cast<VXScriptBinding*>(p->handler);
  if (!b || b->message_ != this) return 0;
  auto* copy = new VXScriptMessage(Kind::Event, std::string(), procedure_, p->owner, text_);
  b->retarget(copy, p->owner);
  // The clone's event gets its own clone hook, so that a clone of the clone
  // is bound to a message of its own too (not to this clone's, nor its holder).
  if (p->event) {
    VXScriptBinding hook(VXScriptBinding::Role::CloneHook, b->script_, copy, p->owner);
    p->event->setFunctorB(&hook);
  }
  return 1;
}

void VXScriptMessage::deleteAll() {
  while (VXScriptMessage* m = list().firstItem()) delete m;
}

void VXScriptMessage::deleteFor(RObject* object, const char* text) {
  if (!object) return;
  for (auto* n = list().firstNode(); n;) {
    VXScriptMessage* m = n->item;
    n = n->next;
    if (m->object_ != object || m->kind_ != Kind::Event) continue;
    if (!text) {
      delete m;
      n = list().firstNode();  // deleting may have unbound (and so deleted) others
      continue;
    }
    if (m->text_ == text) {
      delete m;
      return;
    }
  }
}

void VXScriptMessage::deleteClassHooks(const std::string& className) {
  for (auto* n = list().firstNode(); n;) {
    VXScriptMessage* m = n->item;
    n = n->next;
    if (m->kind_ == Kind::ClassHook && m->name_ == className) {
      delete m;
      n = list().firstNode();
    }
  }
}

VXScriptMessage* VXScriptMessage::firstFor(RObject* object) {
  for (auto* n = list().firstNode(); n; n = n->next)
    if (n->item->object_ == object && n->item->kind_ == Kind::Event) return n->item;
  return nullptr;
}

VXScriptBinding::VXScriptBinding(Role role, VXScript* script, VXScriptMessage* message, RObject* holder)
    : role_(role), script_(script), message_(message), holder_(holder) {
  attach();
}

VXScriptBinding::VXScriptBinding(const VXScriptBinding& other)
    : VXFunctor(), role_(other.role_), script_(other.script_), message_(other.message_), holder_(other.holder_) {
  attach();
}

VXScriptBinding::~VXScriptBinding() {
  VXScriptMessage* m = message_;
  detach();
  // An event message whose object holds no handler for it any more can never
  // be delivered: it goes with the last one (an object deleted by its own
  // code leaves no message that names it behind).
  if (!m || role_ != Role::Handler || m->kind_ != VXScriptMessage::Kind::Event || holder_ != m->object_) return;
  const auto held = [m](const VXScriptBinding* b) { return b->role_ == Role::Handler && b->holder_ == m->object_; };
  if (std::none_of(m->bindings_.begin(), m->bindings_.end(), held)) delete m;
}

void VXScriptBinding::attach() {
  if (message_) message_->bindings_.push_back(this);
}

void VXScriptBinding::detach() {
  if (!message_) return;
  auto& v = message_->bindings_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  message_ = nullptr;
}

void VXScriptBinding::retarget(VXScriptMessage* message, RObject* holder) {
  detach();
  message_ = message;
  holder_ = holder;
  attach();
}

int32_t VXScriptBinding::invoke(VXWord argument) {
  VXScriptMessage* m = message_;
  if (!m || !script_ || !VXScriptMessage::isLive(m)) return 0;
  if (role_ == Role::CloneHook) return m->cloneFor(argument);
  return script_->onEvent(m);
}
