// VXResLibrary and VXResHandle: platform resources by (type, id). The default
// library is the program's own resources, compiled in from the manifest under
// resources/; a library with a path reads a resource-library file into memory.
// Also the table of the standard resource type names and their numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/VXList.h"

class VXResHandle;
class VXNETable;

// The standard type names ("CURSOR" 12, "BITMAP" 2, ...): exact match.
int32_t vxResTypeNumber(const char* name);        // 0 when not a standard name
const char* vxResTypeName(int32_t number);        // null when the number has no name

class VXResLibrary {
 public:
  enum : int32_t { kLoaded = 0, kNotFound = 7, kLoadFailed = 5 };

  explicit VXResLibrary(const char* path = nullptr);
  // Leaves the library list. Live handles keep the data alive until they go.
  ~VXResLibrary();
  VXResLibrary(const VXResLibrary&) = delete;
  VXResLibrary& operator=(const VXResLibrary&) = delete;

  int32_t error() const { return error_; }
  const std::string& path() const { return path_; }
  bool isOwnModule() const { return !module_; }
  int32_t liveHandles() const { return handles_.count(); }

  static std::vector<std::string> enumTypes(VXResLibrary* library);
  static std::vector<uint16_t> enumIds(VXResLibrary* library, const char* typeName);
  // The program's own resources, made on first use; freed by the module's stop hook.
  static VXResLibrary* defaultLibrary();
  static void freeDefault();

  struct Module;  // the loaded bytes; shared with the handles that point into it

 private:
  friend class VXResHandle;
  // Finds (type, id); the bytes stay valid while `module` is held.
  bool findResource(uint16_t id, const char* typeName, const uint8_t*& data, int32_t& size) const;

  VXList<VXResHandle> handles_;
  int32_t error_ = kLoaded;
  std::shared_ptr<Module> module_;   // null: the program's own resources
  std::string path_;
};

class VXResHandle {
 public:
  enum : int32_t { kOk = 0, kNotFound = 1, kLockFailed = 3, kUnbalanced = 4 };

  VXResHandle(int32_t id, const char* typeName, VXResLibrary* library = nullptr);
  ~VXResHandle();
  VXResHandle(const VXResHandle&) = delete;
  VXResHandle& operator=(const VXResHandle&) = delete;

  int32_t lock(const uint8_t** out);
  int32_t unlock();
  int32_t status() const { return status_; }
  int32_t size() const { return size_; }
  int32_t lockCount() const { return locks_; }
  bool isLoaded() const { return data_ != nullptr; }
  VXResLibrary* library() const { return library_; }

  // Found and size without keeping the resource loaded.
  static bool query(int32_t id, const char* typeName, VXResLibrary* library, int32_t* size);

 private:
  friend class VXResLibrary;
  int32_t status_ = kNotFound;
  const uint8_t* data_ = nullptr;
  int32_t locks_ = 0;
  VXResLibrary* library_ = nullptr;        // null once the library is gone
  std::shared_ptr<VXResLibrary::Module> module_;  // keeps a path library's bytes alive
  int32_t size_ = 0;
};

// Installs the resource libraries' stop hook (freeing the default library)
// in the module table (also done at first use).
void vxInstallResourceLibrariesModule();
