// VXResSource: the resource registry. Each registered resource file is a
// source; per type name one table of {id, source} sorted by id answers which
// active source holds a resource, the most recently registered first.
// Sources and tables are found by name in constant time, so registering n
// files takes time linear in n.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/VXIStream.h"

class VXResLibrary;

struct VXResIdEntry {
  int32_t id = 0;
  const char* typeName = nullptr;
};

class VXResSource {
 public:
  VXResSource(const VXResSource&) = delete;
  VXResSource& operator=(const VXResSource&) = delete;
  // Removes every entry of this source from the type tables and leaves the list.
  virtual ~VXResSource();
  // A new stream over the resource (caller owns it), or null.
  virtual VXIStream* openStream(int32_t id, const char* typeName, int32_t windowSize) = 0;
  virtual std::vector<std::string> enumTypes() = 0;
  virtual std::vector<uint16_t> enumIds(const char* typeName) = 0;

  const std::string& name() const { return name_; }
  int32_t referenceCount() const { return references_; }
  int32_t activationCount() const { return activations_; }
  bool isActive() const { return activations_ > 0; }

  // Registration of resource-library files, indexed from their own table or
  // from a given list (an existing source is only counted again).
  static void registerDLL16(const char* fileName, bool activateNow);
  static void registerDLL16WithIds(const char* fileName, const VXResIdEntry* entries, int32_t count,
                                   bool activateNow);
  // Index from text lines "id type"; a text of 65536 bytes or more registers nothing.
  static void registerDLL16WithText(const char* fileName, const std::string& text, bool activateNow);
  static void activate(const char* name);
  static void deactivate(const char* name);            // only while the count is at least 1
  static void releaseByName(const char* name, bool deactivateToo);
  static VXIStream* openResource(int32_t id, const char* typeName, int32_t windowSize);
  // Which active source holds the resource; its file name into sourceName.
  static bool find(int32_t id, const char* typeName, std::string* sourceName = nullptr);
  static VXResSource* sourceByName(const char* name);
  // Entries in the table of a type (0 when none), and every source and table (exit).
  static int32_t tableCount(const char* typeName);
  static void clearAll();

  // Most entries one type table holds (65536 bytes of 6-byte entries).
  static constexpr int32_t kMaxTableEntries = 10922;

 protected:
  explicit VXResSource(const char* name);
  // Merges the entries, type by type, into the tables.
  void index(const std::vector<VXResIdEntry>& entries);
  void indexFromOwnTables();

 private:
  friend struct VXResRegistry;
  int32_t references_ = 0;
  int32_t activations_ = 0;
  std::string name_;
  std::vector<std::string> tablesHolding_;   // the type tables that hold entries of this source
};

// A 16-bit resource-library file read as plain data.
class VXDLL16ResSource final : public VXResSource {
 public:
  explicit VXDLL16ResSource(const char* fileName) : VXResSource(fileName) {}
  VXIStream* openStream(int32_t id, const char* typeName, int32_t windowSize) override;
  std::vector<std::string> enumTypes() override;
  std::vector<uint16_t> enumIds(const char* typeName) override;
};
