// RClass: the static descriptor of a script class {name, factory, class
// library, creation hook}; descriptors register themselves on construction and
// are found by name without regard to case. Classes missing from the list may
// be loaded from class libraries ("<Class>.lrn" shared objects) in the one
// library directory, for names made of [A-Za-z0-9_] only, each name at most
// once per run.
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/VXFunctor.h"

class RObject;

class RClass {
 public:
  using Factory = RObject* (*)();  // reads its constructor arguments from RArgList

  RClass(const char* name, Factory factory);  // appended to the class list
  RClass(const RClass&) = delete;
  RClass& operator=(const RClass&) = delete;
  ~RClass();                                   // unlinked; its creation hook freed

  // The first descriptor named `name` (ASCII case ignored) becomes the current
  // class; with auto-load on, a missing class is looked for once in a library.
  // Null: the current class becomes none. Result: whether a class was found.
  static bool find(const char* name);
  static bool exists(const char* name);        // the same search
  static RClass* current();                    // the class the last find chose
  static RClass* lookup(const char* name);     // find, returning the descriptor (or null)

  // Replaces the class's creation hook with a clone of `hook` (null removes
  // it); false when the class is not found.
  static bool setCreationHook(const char* className, const VXFunctor* hook);
  // Rewinds RArgList and calls the current class's factory; null when none.
  static RObject* invokeFactory();

  // Loads "<name>.lrn" from the library directory (null: every ".lrn" there,
  // last listed first). Refused silently for names outside [A-Za-z0-9_]+ (an
  // explicit ".lrn" suffix is allowed), names already tried, classes already
  // registered, or when no library directory is set.
  static void loadLibrary(const char* name);
  // Unloads the library of the named class (null: of every class); a library
  // stays loaded while any object of one of its classes is alive.
  static void unloadLibraries(const char* name);
  static void setAutoLoad(bool on);            // on at start
  static bool autoLoad();
  // The one directory class libraries come from (empty: none are loaded).
  static void setLibraryDirectory(const std::string& dir);
  static const std::string& libraryDirectory();
  static void forgetLibraryAttempts();         // lets every name be tried again (tests)

  const char* name() const { return name_.c_str(); }
  Factory factory() const { return factory_; }
  VXFunctor* creationHook() const { return hook_; }
  void* library() const { return library_; }   // the library that supplied it, or null
  int32_t liveObjects() const { return static_cast<int32_t>(token_.use_count()) - 1; }
  // Shared with every object of the class, so that the class can tell how
  // many of its objects are alive (RObject keeps one).
  std::shared_ptr<void> token() const { return token_; }

  static int32_t classCount();
  static RClass* classAt(int32_t index);       // registration order; null outside

 private:
  friend class RClassLibraries;
  std::string name_;
  Factory factory_;
  void* library_ = nullptr;
  VXFunctor* hook_ = nullptr;
  std::shared_ptr<int> token_;
};
