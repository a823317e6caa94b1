// VXNETable: the resource table of a 16-bit resource-library file in the
// "MZ"/"NE" layout, read as plain data through bounded part reads. Damaged
// files are refused or answer "not found"; nothing reads past its input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VXNETable {
 public:
  // Where the parts come from: exactly len bytes at off, or false.
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool read(uint32_t off, uint32_t len, const uint8_t*& out) = 0;
    virtual int64_t size() const = 0;
  };
  // A source over bytes in memory.
  class MemorySource final : public Source {
   public:
    MemorySource(const uint8_t* data, size_t n) : data_(data), n_(n) {}
    bool read(uint32_t off, uint32_t len, const uint8_t*& out) override;
    int64_t size() const override { return static_cast<int64_t>(n_); }
   private:
    const uint8_t* data_;
    size_t n_;
  };

  struct Entry {
    uint16_t offset, length, flags, id;
  };
  struct Type {
    uint16_t id = 0;
    std::string name;             // the stored name of a named type (plain form)
    std::vector<Entry> entries;
  };
  struct NameRecord {
    uint16_t typeId, resourceId;
    std::string typeName;
  };
  struct Found {
    bool found = false;
    int32_t size = 0, offset = 0;
  };

  // Reads and checks the headers and tables; false (and empty) when refused.
  bool load(Source& src);
  bool isValid() const { return valid_; }
  const char* error() const { return error_; }
  // What keeps a loaded file from serving everything its table lists: the
  // reason it was refused, an unusable alignment shift, or resources that run
  // past the end of the file (a file cut short). Empty when there is none.
  std::string damage() const;
  bool nameTableForm() const { return nameForm_; }
  uint16_t shift() const { return shift_; }
  const std::vector<Type>& types() const { return types_; }
  const std::vector<NameRecord>& names() const { return names_; }

  // The index into types() of a requested type name, or -1.
  int32_t findType(const char* typeName) const;
  Found lookup(int32_t id, const char* typeName) const;
  // Offset and size in bytes of an entry; false when the range is unusable.
  bool entryRange(const Entry& e, int32_t& offset, int32_t& size) const;
  std::vector<std::string> typeNames() const;
  std::vector<uint16_t> ids(const char* typeName) const;
  // The name an enumeration gives a type record (empty when it has none).
  std::string typeNameOf(const Type& t) const;

 private:
  bool fail(const char* why);
  bool readTypes(const uint8_t* table, uint32_t len);
  void readNameTable(Source& src);
  bool isNamedEntry(uint16_t typeId, uint16_t entryId) const;

  void buildIndex();

  bool valid_ = false;
  bool nameForm_ = false;
  uint16_t shift_ = 0;
  int64_t fileSize_ = 0;
  const char* error_ = "";
  std::vector<Type> types_;
  std::vector<NameRecord> names_;
  // Per type: (id, entry index) of the entries a lookup can match, sorted by
  // id and then by place in the table (the first one wins).
  std::vector<std::vector<std::pair<uint16_t, uint32_t>>> index_;
};
