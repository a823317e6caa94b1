// RClass: the class list, lookup by name without regard to case, creation
// hooks, and class libraries loaded only from the one library directory.
#include "engine/object/RClass.h"

#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include "engine/object/RArgList.h"
#include "host/library.h"

namespace {

struct Library {
  host::LibraryHandle handle;
  std::vector<RClass*> classes;  // every class it registered while loading
};

// The one shared state behind RClass's static functions. The class pointers are not owned:
// descriptors add themselves when constructed and remove themselves when destroyed.
struct ClassRegistry {
  std::vector<RClass*> classes;
  RClass* current = nullptr;
  bool autoLoad = true;
  std::string libraryDir;
  std::set<std::string> tried;   // lower-case names already tried this run
  std::list<Library> libraries;
  Library* loading = nullptr;    // the library whose initialisers run now
  ~ClassRegistry();
};

// Kept outside the registry so that it can still be read after the registry is gone. ~RClass
// checks it before touching the lists.
bool gRegistryAlive = false;

ClassRegistry& registry() {
  static ClassRegistry r;
  gRegistryAlive = true;
  return r;
}

ClassRegistry::~ClassRegistry() { gRegistryAlive = false; }

// Folds only A to Z, so the result does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string lowered(std::string s) {
  for (char& c : s) c = lower(c);
  return s;
}

// Dots, slashes and spaces are refused, so a name such as "../abc" never gets as far as the file
// search.
bool isLibraryName(const std::string& s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The first registered match wins. The name must not be null, because it is turned into a
// std::string; callers check that first.
RClass* search(const char* name) {
  for (RClass* c : registry().classes)
    if (sameNoCase(c->name(), name)) return c;
  return nullptr;
}

// One live object of any class the library registered is enough, not just of the class named like
// the file.
bool libraryInUse(const Library& lib) {
  return std::any_of(lib.classes.begin(), lib.classes.end(), [](RClass* c) { return c->liveObjects() > 0; });
}

}  // namespace

// Friend of RClass: loading and unloading of class libraries.
class RClassLibraries {
 public:
  static void loadOne(std::string name);
  static void unload(RClass* cls);
};

RClass::RClass(const char* name, Factory factory)
    : name_(name ? name : ""), factory_(factory), token_(std::make_shared<int>(0)) {
  ClassRegistry& r = registry();
  r.classes.push_back(this);
  // A descriptor constructed while a library is being opened belongs to that library, and
  // libraryInUse later counts its objects.
  if (r.loading) r.loading->classes.push_back(this);
}

RClass::~RClass() {
  delete hook_;
  if (!gRegistryAlive) return;
  ClassRegistry& r = registry();
  r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), this), r.classes.end());
  for (Library& lib : r.libraries)
    lib.classes.erase(std::remove(lib.classes.begin(), lib.classes.end(), this), lib.classes.end());
  if (r.current == this) r.current = nullptr;
}

bool RClass::find(const char* name) {
  ClassRegistry& r = registry();
  // Cleared first, so a failed lookup leaves no current class rather than the previous one.
  r.current = nullptr;
  if (!name) return false;
  r.current = search(name);
  if (!r.current && r.autoLoad) {
    // Opening the library runs the constructors of its descriptors, so a second search can find
    // the class. exists() and lookup() come through here too, so they can also load a library and
    // change the current class.
    loadLibrary(name);
    r.current = search(name);
  }
  return r.current != nullptr;
}

bool RClass::exists(const char* name) { return find(name); }
RClass* RClass::current() { return registry().current; }
RClass* RClass::lookup(const char* name) { return find(name) ? current() : nullptr; }

bool RClass::setCreationHook(const char* className, const VXFunctor* hook) {
  if (!find(className)) return false;
  RClass* c = current();
  // Cloned before the old hook is deleted, since the caller may pass the very hook that is
  // installed. A null hook just removes the old one.
  VXFunctor* copy = hook ? hook->clone() : nullptr;
  delete c->hook_;
  c->hook_ = copy;
  return true;
}

RObject* RClass::invokeFactory() {
  // The factory reads its arguments with RArgList::next(), so the cursor must be back on the first
  // text.
  RArgList::rewind();
  RClass* c = current();
  return c && c->factory_ ? c->factory_() : nullptr;
}

void RClass::setAutoLoad(bool on) { registry().autoLoad = on; }
bool RClass::autoLoad() { return registry().autoLoad; }
void RClass::setLibraryDirectory(const std::string& dir) { registry().libraryDir = dir; }
const std::string& RClass::libraryDirectory() { return registry().libraryDir; }
void RClass::forgetLibraryAttempts() { registry().tried.clear(); }
int32_t RClass::classCount() { return static_cast<int32_t>(registry().classes.size()); }

RClass* RClass::classAt(int32_t index) {
  ClassRegistry& r = registry();
  return index >= 0 && index < classCount() ? r.classes[static_cast<size_t>(index)] : nullptr;
}

// An empty library directory turns loading off. A null name loads every listed library, going
// through the list backwards.
void RClass::loadLibrary(const char* name) {
  ClassRegistry& r = registry();
  if (r.libraryDir.empty()) return;
  if (name) return RClassLibraries::loadOne(name);
  std::vector<std::string> files = host::listFiles(r.libraryDir, ".lrn");
  for (auto it = files.rbegin(); it != files.rend(); ++it) RClassLibraries::loadOne(*it);
}

void RClassLibraries::loadOne(std::string name) {
  ClassRegistry& r = registry();
  // "Abc.LRN" becomes "Abc". A bare ".lrn" is not shortened and is then refused for its dot.
  if (name.size() > 4 && sameNoCase(name.substr(name.size() - 4), ".lrn")) name.resize(name.size() - 4);
  if (!isLibraryName(name) || search(name.c_str())) return;
  // The name is recorded before the file is looked for, so a missing or failing library is not
  // tried again until forgetLibraryAttempts().
  if (!r.tried.insert(lowered(name)).second) return;
  std::string file;
  for (const std::string& f : host::listFiles(r.libraryDir, ".lrn"))
    if (sameNoCase(f.substr(0, f.size() - 4), name)) { file = f; break; }
  if (file.empty()) return;
  // The record must exist before the library opens, because descriptors add themselves to it
  // through r.loading. A std::list keeps its address valid if more records are added meanwhile.
  r.libraries.push_back(Library{nullptr, {}});
  auto record = std::prev(r.libraries.end());
  // A library's initialisers may load another one, so the outer record is put back afterwards.
  Library* outer = r.loading;
  r.loading = &*record;
  host::LibraryHandle handle = host::openLibrary(r.libraryDir + "/" + file);
  r.loading = outer;
  if (!handle) {
    r.libraries.erase(record);
    return;
  }
  record->handle = handle;
  // The handle goes to the first class named like the file; a library that
  // registered no such class stays loaded and no descriptor refers to it.
  if (RClass* c = search(name.c_str())) c->library_ = handle;
}

void RClass::unloadLibraries(const char* name) {
  ClassRegistry& r = registry();
  if (name) {
    RClass* c = search(name);
    if (c && c->library_) RClassLibraries::unload(c);
    return;
  }
  // Collected first, because unloading removes descriptors from r.classes and would upset a loop
  // over it.
  std::vector<RClass*> owners;
  for (RClass* c : r.classes)
    if (c->library_) owners.push_back(c);
  for (RClass* c : owners) {
    // Closing an earlier library may have destroyed this descriptor, so the pointer is looked up
    // in the list before it is followed.
    auto alive = std::find(r.classes.begin(), r.classes.end(), c) != r.classes.end();
    if (alive) RClassLibraries::unload(c);
  }
}

void RClassLibraries::unload(RClass* cls) {
  ClassRegistry& r = registry();
  auto lib = std::find_if(r.libraries.begin(), r.libraries.end(), [&](const Library& l) { return l.handle == cls->library_; });
  if (lib == r.libraries.end()) return;
  if (libraryInUse(*lib)) return;  // objects of its classes still live
  // The handle is copied because erasing the record ends its life. cls may live inside the
  // library, so its field is cleared before the close and cls is not touched afterwards.
  host::LibraryHandle handle = lib->handle;
  cls->library_ = nullptr;
  r.libraries.erase(lib);
  host::closeLibrary(handle);      // its descriptors unlink themselves
}
