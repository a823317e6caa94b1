// RMember and its three kinds: how a property takes and gives its text, how a
// method runs, how an event fires, and how each is copied for a clone.
#include "engine/object/RMember.h"

#include "engine/object/RArgList.h"
#include "engine/object/RObject.h"

namespace {
// A clone of f whose target moves from `from` to `to` at the same offset.
VXFunctor* retargeted(const VXFunctor* f, const RObject* from, RObject* to) {
  if (!f) return nullptr;
  VXFunctor* copy = f->clone();
  if (void* target = copy->getObject()) {
    VXWord offset = reinterpret_cast<VXWord>(target) - reinterpret_cast<VXWord>(from);
    copy->setObject(reinterpret_cast<void*>(reinterpret_cast<VXWord>(to) + offset));
  }
  return copy;
}
}  // namespace

RMember::RMember(int32_t kind, const char* name, const VXFunctor* a, const VXFunctor* b)
    : kind_(kind), name_(name ? name : ""), a_(a ? a->clone() : nullptr), b_(b ? b->clone() : nullptr) {}

RMember::~RMember() {
  delete a_;
  delete b_;
}

int32_t RMember::set(const char*) { return 0; }
std::string RMember::get() { return "undefined"; }
int32_t RMember::invoke() { return 0; }

void RMember::setFunctorA(const VXFunctor* f) {
  VXFunctor* copy = f ? f->clone() : nullptr;
  delete a_;
  a_ = copy;
}

void RMember::setFunctorB(const VXFunctor* f) {
  VXFunctor* copy = f ? f->clone() : nullptr;
  delete b_;
  b_ = copy;
}

RMember* RProperty::clone(const RObject* from, RObject* to) const {
  auto* p = new RProperty(name_.c_str(), nullptr, nullptr);
  p->a_ = retargeted(a_, from, to);
  p->b_ = retargeted(b_, from, to);
  return p;
}

int32_t RProperty::set(const char* text) {
  if (!a_ || !text) return 0;
  a_->invoke(reinterpret_cast<VXWord>(text));
  return 1;
}

std::string RProperty::get() {
  if (!b_) return "undefined";
  std::string value;
  b_->invoke(reinterpret_cast<VXWord>(&value));
  return value;
}

RMember* REvent::clone(const RObject*, RObject* to) const {
  auto* e = new REvent(name_.c_str(), a_, nullptr);
  if (b_) {
    REventClonePair pair{e->a_, to, e};
    b_->invoke(reinterpret_cast<VXWord>(&pair));
  }
  return e;
}

int32_t REvent::invoke() {
  if (!a_ || RObject::inCall()) return 0;
  a_->invokeBound();
  return 1;
}

RMember* RMethod::clone(const RObject* from, RObject* to) const {
  auto* m = new RMethod(name_.c_str(), nullptr);
  m->a_ = retargeted(a_, from, to);
  return m;
}

int32_t RMethod::invoke() {
  RArgList::rewind();
  if (!a_) return 0;
  a_->invokeBound();
  return 1;
}
