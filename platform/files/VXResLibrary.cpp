// Platform resource libraries: the program's own compiled-in resources, and
// resource-library files read into memory.
#include "platform/files/VXResLibrary.h"

#include <algorithm>
#include <cstring>

#include "host/files.h"
#include "platform/files/VXEmbeddedResources.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXNETable.h"
#include "platform/files/VXSearchPath.h"

namespace {

// Serves resources by type name and id from two places: an embedded array compiled into the
// program, or a library file held whole in memory. A library's error code and module pointer
// choose between them, with the error tested first, because a failed load also leaves the module
// null. A handle does its lookup once, in its constructor, and then keeps a pointer into the bytes
// together with a share of the module that owns them. Library and handle point at each other, so
// whichever dies first must unhook itself from the other.
struct TypeName {
  const char* name;
  int32_t number;
};
constexpr TypeName kTypeNames[] = {
    {"CURSOR", 12}, {"BITMAP", 2}, {"ICON", 14}, {"MENU", 4}, {"DIALOG", 5},
    {"STRING", 6},  {"FONTDIR", 7}, {"FONT", 8}, {"ACCELERATOR", 9}, {"RCDATA", 10},
};

// Null until defaultLibrary() is first called, and null again after freeDefault(), so a later call
// builds a fresh library.
VXResLibrary* g_default = nullptr;

}  // namespace

int32_t vxResTypeNumber(const char* name) {
  if (!name) return 0;
  for (const TypeName& t : kTypeNames)
    if (std::strcmp(t.name, name) == 0) return t.number;
  return 0;
}

const char* vxResTypeName(int32_t number) {
  for (const TypeName& t : kTypeNames)
    if (t.number == number) return t.name;
  return nullptr;
}

// The bytes and the table parsed from them travel together, because the offsets a lookup returns
// index into this same vector.
struct VXResLibrary::Module {
  std::vector<uint8_t> bytes;
  VXNETable table;
};

VXResLibrary::VXResLibrary(const char* path) {
  if (!path || !*path) return;
  std::string resolved = VXSearchPath::resolve(path);
  host::FileStatus st;
  // A missing path or a directory gives kNotFound; a file that exists but cannot be read or parsed
  // gives kLoadFailed further down.
  if (resolved.empty() || !host::statPath(resolved, st) || st.directory) {
    error_ = kNotFound;
    return;
  }
  auto m = std::make_shared<Module>();
  if (!host::readWholeFile(resolved, m->bytes)) {
    error_ = kLoadFailed;
    return;
  }
  VXNETable::MemorySource mem(m->bytes.data(), m->bytes.size());
  if (!m->table.load(mem)) {
    error_ = kLoadFailed;
    return;
  }
  // Set only after every check has passed, so a refused file leaves both module_ and path_ empty.
  module_ = std::move(m);
  path_ = path;
}

VXResLibrary::~VXResLibrary() {
  if (g_default == this) g_default = nullptr;
  // Live handles keep the bytes (they share the module) but forget the library.
  handles_.forEach([](VXResHandle* h) { h->library_ = nullptr; });
  handles_.clear(0);
}

VXResLibrary* VXResLibrary::defaultLibrary() {
  if (!g_default) {
    vxSetModuleHooks(VXModuleId::ResourceLibraries, nullptr, &VXResLibrary::freeDefault);
    g_default = new VXResLibrary(nullptr);
  }
  return g_default;
}

void VXResLibrary::freeDefault() {
  VXResLibrary* d = g_default;
  // Cleared before the delete, so nothing reached from the destructor can pick up the dying
  // library through g_default.
  g_default = nullptr;
  delete d;
}

bool VXResLibrary::findResource(uint16_t id, const char* typeName, const uint8_t*& data, int32_t& size) const {
  // Outputs are reset first, so every failing return leaves a null pointer and size 0.
  data = nullptr;
  size = 0;
  if (error_ != kLoaded || !typeName || !*typeName) return false;
  if (!module_) {
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
      const VXEmbeddedResource& r = kEmbeddedResources[i];
      if (r.id != id || std::strcmp(r.type, typeName) != 0) continue;
      data = r.data;
      size = static_cast<int32_t>(r.size);
      return true;
    }
    return false;
  }
  VXNETable::Found f = module_->table.lookup(id, typeName);
  if (!f.found) return false;
  data = module_->bytes.data() + f.offset;
  size = f.size;
  return true;
}

std::vector<std::string> VXResLibrary::enumTypes(VXResLibrary* library) {
  VXResLibrary* lib = library ? library : defaultLibrary();
  if (lib->error_ != kLoaded) return {};
  if (lib->module_) return lib->module_->table.typeNames();
  std::vector<std::string> out;
  for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    std::string t = kEmbeddedResources[i].type;
    // Keeps each type once, in order of first appearance in the array.
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  }
  return out;
}

std::vector<uint16_t> VXResLibrary::enumIds(VXResLibrary* library, const char* typeName) {
  VXResLibrary* lib = library ? library : defaultLibrary();
  if (lib->error_ != kLoaded || !typeName) return {};
  if (lib->module_) return lib->module_->table.ids(typeName);
  std::vector<uint16_t> out;
  for (size_t i = 0; i < kEmbeddedResourceCount; ++i)
    if (std::strcmp(kEmbeddedResources[i].type, typeName) == 0) out.push_back(kEmbeddedResources[i].id & 0x7FFF);
  return out;
}

std::vector<std::string> VXIStream::enumLibraryTypes(VXResLibrary* library) { return VXResLibrary::enumTypes(library); }
std::vector<uint16_t> VXIStream::enumLibraryIds(VXResLibrary* library, const char* typeName) {
  return VXResLibrary::enumIds(library, typeName);
}

// ---- handles ----

VXResHandle::VXResHandle(int32_t id, const char* typeName, VXResLibrary* library) {
  library_ = library ? library : VXResLibrary::defaultLibrary();
  // Joins the list before the lookup, so a handle that finds nothing is still counted by
  // liveHandles() and still removed by its destructor.
  library_->handles_.append(this);
  if (library_->error_ != VXResLibrary::kLoaded) return;
  // Only the low 16 bits of the id take part: 65541 looks up 5. On failure status_ keeps its
  // initial kNotFound.
  if (!library_->findResource(static_cast<uint16_t>(id & 0xFFFF), typeName, data_, size_)) return;
  module_ = library_->module_;
  status_ = kOk;
}

VXResHandle::~VXResHandle() {
  if (library_) library_->handles_.remove(this);
}

int32_t VXResHandle::lock(const uint8_t** out) {
  status_ = kLockFailed;
  if (data_) {
    if (out) *out = data_;
    status_ = kOk;
  }
  ++locks_;
  return status_;
}

// One lock followed by two unlocks takes the count 1, 0, -1: the first unlock answers kOk, the
// second kUnbalanced.
int32_t VXResHandle::unlock() {
  status_ = kUnbalanced;
  if (data_) {
    --locks_;
    if (locks_ >= 0) status_ = kOk;
  }
  return status_;
}

// Uses a temporary handle, which leaves the library's list again on return; a resource that is not
// found reports size 0.
bool VXResHandle::query(int32_t id, const char* typeName, VXResLibrary* library, int32_t* size) {
  VXResHandle h(id, typeName, library);
  if (size) *size = h.size_;
  return h.status_ == kOk;
}

void vxInstallResourceLibrariesModule() {
  vxSetModuleHooks(VXModuleId::ResourceLibraries, nullptr, &VXResLibrary::freeDefault);
}
