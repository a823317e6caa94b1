// RObject: member declaration and lookup by name, the in-call rule, object
// creation by class name, cloning of members, and the pending functor.
#include "engine/object/RObject.h"

#include <cstring>
#include <vector>

namespace {
int32_t gInCall = 0;
RObject* gBeingBorn = nullptr;

bool isEndMarker(const char* t) { return !t || (t[0] == '\x01' && t[1] == '\0'); }

// Refills RArgList from the texts up to the end marker; only the marker
// alone keeps what the caller put there.
void fillArguments(const char* const* texts, size_t count) {
  if (count > 0 && isEndMarker(texts[0])) return;
  RArgList::clear();
  for (size_t i = 0; i < count && !isEndMarker(texts[i]); ++i) RArgList::push(texts[i]);
}
}  // namespace

void (*RObject::destroyedHook)(RObject* object) = nullptr;

RObject::RObject() { addEvent("born"); }

RObject::RObject(const RObject&) : RObject() {}

RObject::~RObject() {
  if (destroyedHook) destroyedHook(this);
  if (gBeingBorn == this) gBeingBorn = nullptr;
  members_.clear(1);
  delete pending_;
}

void RObject::describe(std::string&) const {}

void RObject::addProperty(const char* name, const VXFunctor* setter, const VXFunctor* getter) {
  addMember(new RProperty(name, setter, getter));
}

void RObject::addMethod(const char* name, const VXFunctor* body) { addMember(new RMethod(name, body)); }
void RObject::addDefaultMethod(const VXFunctor* body) { addMethod("default", body); }
void RObject::addEvent(const char* name) { addMember(new REvent(name, nullptr, nullptr)); }

void RObject::addMember(RMember* record) {
  if (!record) return;
  removeMember(record->name().c_str());
  members_.append(record);
}

int32_t RObject::removeMember(const char* name) {
  RMember* m = findMember(name);
  if (!m) return 0;
  members_.remove(m);
  delete m;
  return 1;
}

RMember* RObject::findMember(const char* name, int32_t kind) const {
  if (!name) return nullptr;
  for (auto* n = members_.firstNode(); n; n = n->next) {
    RMember* m = n->item;
    if ((kind < 0 || m->kind() == kind) && m->name() == name) return m;
  }
  return nullptr;
}

std::optional<std::string> RObject::getProperty(const char* name) {
  RArgList::rewind();
  RMember* m = findMember(name, kMemberProperty);
  if (!m) return std::nullopt;
  return m->get();
}

int32_t RObject::setProperty(const char* name, const char* text) {
  RArgList::rewind();
  RMember* m = findMember(name);
  if (!m) return 0;
  const int32_t outer = gInCall;  // a member may call another by name: the outer call goes on
  gInCall = 1;
  int32_t result = m->set(text);
  gInCall = outer;
  return result;
}

int32_t RObject::callMethodWith(const char* name, const char* const* texts, size_t count) {
  fillArguments(texts, count);
  RMember* m = findMember(name, kMemberMethod);
  if (!m) return 0;
  const int32_t outer = gInCall;
  gInCall = 1;
  int32_t result = m->invoke();
  gInCall = outer;
  return result;
}

int32_t RObject::bindEvent(const char* name, const VXFunctor* handler, const VXFunctor* cloneHook) {
  RMember* m = findMember(name, kMemberEvent);
  if (!m) return 0;
  m->setFunctorA(handler);
  m->setFunctorB(cloneHook);
  return 1;
}

int32_t RObject::sendEvent(const char* name) {
  RMember* m = findMember(name, kMemberEvent);
  return m ? m->invoke() : 0;
}

int32_t RObject::inCall() { return gInCall; }

void RObject::setClass(const RClass* cls) {
  className_ = cls->name();
  hasClass_ = true;
  classToken_ = cls->token();
}

RObject* RObject::createWith(const char* className, const char* const* texts, size_t count) {
  if (!className) return nullptr;
  fillArguments(texts, count);
  if (!RClass::find(className)) return nullptr;
  RClass* cls = RClass::current();
  RObject* object = RClass::invokeFactory();
  if (!object) return nullptr;
  object->setClass(cls);
  object->registerBindings();
  return object;
}

RObject* RObject::createFromText(const char* className, const char* text) {
  std::vector<std::string> parts;
  const char* p = text ? text : "";
  while (*p) {
    if (*p == ' ' || *p == '\t') { ++p; continue; }
    const char* start = p;
    if (*p == '"') {
      start = ++p;
      while (*p && *p != '"') ++p;
      parts.emplace_back(start, p);
      if (*p) ++p;
      continue;
    }
    while (*p && *p != ' ' && *p != '\t') ++p;
    parts.emplace_back(start, p);
  }
  std::vector<const char*> list;
  for (const std::string& s : parts) list.push_back(s.c_str());
  return createWith(className, list.data(), list.size());
}

void RObject::copyMembersTo(RObject* clone) const {
  if (!clone || clone == this) return;
  for (auto* n = members_.firstNode(); n; n = n->next) clone->addMember(n->item->clone(this, clone));
  clone->className_ = className_;
  clone->hasClass_ = hasClass_;
  clone->classToken_ = classToken_;
  gBeingBorn = clone;
  if (hasClass_ && RClass::find(className_.c_str())) {
    if (VXFunctor* hook = RClass::current()->creationHook()) hook->invokeBound();
  }
}

void RObject::attachClass(const char* className) {
  gBeingBorn = this;
  if (hasClass_ || !RClass::find(className)) return;
  RClass* cls = RClass::current();
  registerBindings();
  setClass(cls);
  if (VXFunctor* hook = cls->creationHook()) hook->invokeBound();
}

RObject* RObject::beingBorn() { return gBeingBorn; }

void RObject::setPending(const VXFunctor* f) {
  VXFunctor* copy = f ? f->clone() : nullptr;
  delete pending_;
  pending_ = copy;
}

void RObject::runPending() {
  if (!pending_) return;
  VXFunctor* once = pending_->clone();
  delete pending_;
  pending_ = nullptr;
  once->invokeBound();  // may store a new pending functor, or delete this object
  delete once;
}
