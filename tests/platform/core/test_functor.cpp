// Functors: member and static binders, null objects, clones and holders.
#include <gtest/gtest.h>

#include "platform/core/VXFunctor.h"

namespace {

// Each handler returns its own number (11, 22, 0) and counts the call, so a test can tell which
// binding ran.
struct Target {
  int calls = 0;
  VXWord last = 0;
  VXFunctorHolder* slot = nullptr;  // a handler that replaces itself
  int32_t noArg() { ++calls; return 11; }
  int32_t withArg(VXWord a) { ++calls; last = a; return 22; }
  int32_t replaceSelf() {
    ++calls;
    // next dies on return, so set must store a clone. That set also frees the functor now running,
    // so nothing after it may touch that functor.
    VXMemberFunctor<Target> next(this, &Target::withArg, 99);
    slot->set(&next);
    return 0;
  }
};

TEST(VXFunctor, MemberBindings) {
  Target t;
  VXMemberFunctor<Target> plain(&t, &Target::noArg);
  // noArg takes no argument, so the 5 is dropped.
  EXPECT_EQ(plain.invoke(5), 11);
  VXMemberFunctor<Target> arg(&t, &Target::withArg, 7);
  // invokeBound passes the 7 given at construction, while invoke passes its own argument.
  arg.invokeBound();
  EXPECT_EQ(t.last, 7u);
  arg.invoke(3);
  EXPECT_EQ(t.last, 3u);
  // Pointers survive as arguments on 64-bit.
  arg.invoke(reinterpret_cast<VXWord>(&t));
  EXPECT_EQ(t.last, reinterpret_cast<VXWord>(&t));
}

TEST(VXFunctor, NullObjectCallsNothingAndClonesAreIndependent) {
  Target t, u;
  VXMemberFunctor<Target> f(&t, &Target::noArg);
  VXFunctor* c = f.clone();
  c->setObject(&u);
  f.invokeBound();
  c->invokeBound();
  EXPECT_EQ(t.calls, 1);
  EXPECT_EQ(u.calls, 1);
  c->setObject(nullptr);
  c->invoke(1);
  c->invokeBound();
  EXPECT_EQ(u.calls, 1);
  delete c;
}

TEST(VXFunctor, StaticFunctor) {
  static VXWord seen;
  // Only a lambda without captures converts to a plain function pointer, which is why seen is
  // static.
  VXStaticFunctor f([](VXWord a) -> int32_t { seen = a; return 4; }, 8);
  EXPECT_EQ(f.invokeBound(), 4);
  EXPECT_EQ(seen, 8u);
  int dummy;
  f.setObject(&dummy);
  EXPECT_EQ(f.getObject(), nullptr);
  VXStaticFunctor none(nullptr);
  EXPECT_EQ(none.invoke(1), 0);
  EXPECT_EQ(none.invokeBound(), 0);
}

TEST(VXFunctorHolder, SetOwnValueAndSaveRestore) {
  Target t;
  VXFunctorHolder h;
  VXMemberFunctor<Target> f(&t, &Target::noArg);
  h.set(&f);
  h.set(h.get());  // cloned before the old one is freed
  h.invokeBound();
  EXPECT_EQ(t.calls, 1);
  // The holder clones what it is given, so the test still owns saved and must delete it.
  VXFunctor* saved = h.get()->clone();
  h.set(nullptr);
  EXPECT_FALSE(h);
  h.set(saved);
  delete saved;
  h.invokeBound();
  EXPECT_EQ(t.calls, 2);
}

TEST(VXFunctorHolder, HandlerReplacingItselfWhileRunning) {
  Target t;
  VXFunctorHolder h;
  t.slot = &h;
  VXMemberFunctor<Target> f(&t, &Target::replaceSelf);
  h.set(&f);
  h.invokeBound();
  // The first call counted 1 and installed withArg bound to 99. This one runs withArg.
  h.invokeBound();
  EXPECT_EQ(t.calls, 2);
  EXPECT_EQ(t.last, 99u);
}

}  // namespace
