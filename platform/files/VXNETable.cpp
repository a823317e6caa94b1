// Resource tables of 16-bit resource-library files.
#include "platform/files/VXNETable.h"

#include <algorithm>
#include <cstring>

#include "platform/files/VXResLibrary.h"

namespace {

constexpr uint16_t kMZ = 0x5A4D, kNE = 0x454E, kNameTableType = 0x800F;
constexpr uint32_t kHeaderBytes = 64, kTypeRecordBytes = 8, kEntryBytes = 12, kMinTableBytes = 4;
constexpr uint16_t kMinRelocationOffset = 0x40, kMaxShift = 15;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return u16(p) | (static_cast<uint32_t>(u16(p + 2)) << 16); }

}  // namespace

bool VXNETable::MemorySource::read(uint32_t off, uint32_t len, const uint8_t*& out) {
  if (!data_ || off > n_ || len > n_ - off) return false;
  out = data_ + off;
  return true;
}

bool VXNETable::fail(const char* why) {
  valid_ = false;
  error_ = why;
  types_.clear();
  names_.clear();
  index_.clear();
  return false;
}

bool VXNETable::load(Source& src) {
  valid_ = nameForm_ = false;
  types_.clear();
  names_.clear();
  fileSize_ = src.size();
  const uint8_t* mz = nullptr;
  if (!src.read(0, kHeaderBytes, mz)) return fail("shorter than a file header");
  if (u16(mz) != kMZ) return fail("no \"MZ\" signature");
  if (u16(mz + 0x18) < kMinRelocationOffset) return fail("relocation-table offset below 0x40");
  uint32_t neOffset = u32(mz + 0x3C);
  const uint8_t* ne = nullptr;
  if (!src.read(neOffset, kHeaderBytes, ne)) return fail("new header past the end of the file");
  if (u16(ne) != kNE) return fail("no \"NE\" signature");
  int32_t tableOffset = u16(ne + 0x24);
  int32_t tableLength = static_cast<int32_t>(u16(ne + 0x26)) - tableOffset;
  if (tableLength < static_cast<int32_t>(kMinTableBytes)) return fail("resource table length negative or too small");
  uint64_t tableStart = static_cast<uint64_t>(neOffset) + static_cast<uint64_t>(tableOffset);
  const uint8_t* table = nullptr;
  if (tableStart > UINT32_MAX || !src.read(static_cast<uint32_t>(tableStart), static_cast<uint32_t>(tableLength), table))
    return fail("resource table past the end of the file");
  shift_ = u16(table);
  if (!readTypes(table, static_cast<uint32_t>(tableLength))) return false;
  nameForm_ = !types_.empty() && types_[0].id == kNameTableType;
  if (nameForm_) readNameTable(src);
  buildIndex();
  valid_ = true;
  error_ = "";
  return true;
}

// Type records until a type id of 0 or the end of the table, whichever comes first.
bool VXNETable::readTypes(const uint8_t* table, uint32_t len) {
  uint32_t pos = 2;
  while (pos + 2 <= len) {
    uint16_t id = u16(table + pos);
    if (id == 0) break;
    if (len - pos < kTypeRecordBytes) return fail("type record cut off by the end of the table");
    uint32_t count = u16(table + pos + 2);
    pos += kTypeRecordBytes;
    if (count > (len - pos) / kEntryBytes) return fail("resource entries run past the end of the table");
    Type t;
    t.id = id;
    t.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i, pos += kEntryBytes) {
      const uint8_t* e = table + pos;
      t.entries.push_back(Entry{u16(e), u16(e + 2), u16(e + 4), u16(e + 6)});
    }
    types_.push_back(std::move(t));
  }
  // Named types (plain form) keep their stored names; every name must fit.
  bool nameForm = !types_.empty() && types_[0].id == kNameTableType;
  if (nameForm) return true;
  for (Type& t : types_) {
    if (t.id & 0x8000) continue;
    uint32_t off = t.id;
    if (off >= len || table[off] > len - off - 1) return fail("type name past the end of the table");
    t.name.assign(reinterpret_cast<const char*>(table + off + 1), table[off]);
  }
  return true;
}

// Records {length, type id, resource id, NUL-ended type name, more text};
// a length of 0, a malformed record or the end of the table ends the walk.
void VXNETable::readNameTable(Source& src) {
  const Type& first = types_[0];
  if (first.entries.empty()) return;
  int32_t off = 0, size = 0;
  const uint8_t* p = nullptr;
  if (!entryRange(first.entries[0], off, size)) return;
  if (!src.read(static_cast<uint32_t>(off), static_cast<uint32_t>(size), p)) return;
  uint32_t len = static_cast<uint32_t>(size), pos = 0;
  while (pos + 2 <= len) {
    uint32_t recLen = u16(p + pos);
    if (recLen == 0 || recLen < 7 || recLen > len - pos) break;
    const char* text = reinterpret_cast<const char*>(p + pos + 6);
    const void* nul = std::memchr(text, 0, recLen - 6);
    if (!nul) break;
    names_.push_back(NameRecord{u16(p + pos + 2), u16(p + pos + 4), std::string(text)});
    pos += recLen;
  }
}

bool VXNETable::entryRange(const Entry& e, int32_t& offset, int32_t& size) const {
  offset = size = 0;
  if (shift_ > kMaxShift) return false;
  uint64_t off = static_cast<uint64_t>(e.offset) << shift_;
  uint64_t n = static_cast<uint64_t>(e.length) << shift_;
  if (n == 0 || off + n > static_cast<uint64_t>(fileSize_) || off + n > INT32_MAX) return false;
  offset = static_cast<int32_t>(off);
  size = static_cast<int32_t>(n);
  return true;
}

std::string VXNETable::damage() const {
  if (!valid_) return error_;
  if (shift_ > kMaxShift) return "alignment shift " + std::to_string(shift_) + " above " + std::to_string(kMaxShift);
  size_t total = 0, past = 0;
  for (const Type& t : types_)
    for (const Entry& e : t.entries) {
      ++total;
      uint64_t end = (static_cast<uint64_t>(e.offset) + e.length) << shift_;
      if (e.length && end > static_cast<uint64_t>(fileSize_)) ++past;
    }
  if (!past) return "";
  return std::to_string(past) + " of " + std::to_string(total) + " resources run past the end of the file";
}

int32_t VXNETable::findType(const char* typeName) const {
  if (!valid_ || !typeName || !*typeName) return -1;
  int32_t number = vxResTypeNumber(typeName);
  uint16_t wanted = static_cast<uint16_t>(number | 0x8000);
  if (nameForm_) {
    if (!number) {
      const NameRecord* r = nullptr;
      for (const NameRecord& n : names_)
        if (n.typeName == typeName) { r = &n; break; }
      if (!r) return -1;
      wanted = r->typeId;
    }
    for (size_t i = 1; i < types_.size(); ++i)
      if (types_[i].id == wanted) return static_cast<int32_t>(i);
    return -1;
  }
  for (size_t i = 0; i < types_.size(); ++i) {
    const Type& t = types_[i];
    if (number) {
      if (t.id == wanted) return static_cast<int32_t>(i);
    } else if (!(t.id & 0x8000) && !t.name.empty() && std::strncmp(t.name.c_str(), typeName, t.name.size()) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void VXNETable::buildIndex() {
  index_.assign(types_.size(), {});
  for (size_t t = 0; t < types_.size(); ++t) {
    const std::vector<Entry>& entries = types_[t].entries;
    for (uint32_t i = 0; i < entries.size(); ++i)
      // Named resources carry a name offset, not a number: only numbered ones match.
      if (nameForm_ || (entries[i].id & 0x8000)) index_[t].emplace_back(static_cast<uint16_t>(entries[i].id & 0x7FFF), i);
    std::sort(index_[t].begin(), index_[t].end());
  }
}

VXNETable::Found VXNETable::lookup(int32_t id, const char* typeName) const {
  Found f;
  int32_t ti = findType(typeName);
  if (ti < 0 || (id & 0xFFFF) > 0x7FFF) return f;
  const auto& index = index_[static_cast<size_t>(ti)];
  if (index.empty()) return f;
  // The first pair of the id: halving without branches (ids come in any order).
  const uint16_t key = static_cast<uint16_t>(id & 0x7FFF);
  const std::pair<uint16_t, uint32_t>* at = index.data();
  for (size_t n = index.size(); n > 1;) {
    const size_t half = n / 2;
    at += static_cast<size_t>(at[half - 1].first < key) * half;
    n -= half;
  }
  if (at->first != key) return f;
  f.found = entryRange(types_[static_cast<size_t>(ti)].entries[at->second], f.offset, f.size);
  return f;
}

bool VXNETable::isNamedEntry(uint16_t typeId, uint16_t entryId) const {
  for (const NameRecord& n : names_)
    if (n.typeId == typeId && n.resourceId == entryId) return true;
  return false;
}

std::string VXNETable::typeNameOf(const Type& t) const {
  if (t.id & 0x8000) {
    if (const char* n = vxResTypeName(t.id & 0x7FFF)) return n;
  }
  if (!nameForm_) return (t.id & 0x8000) ? std::string() : t.name;
  for (const NameRecord& n : names_)
    if (n.typeId == t.id) return n.typeName;
  return std::string();
}

std::vector<std::string> VXNETable::typeNames() const {
  std::vector<std::string> out;
  if (!valid_) return out;
  for (const Type& t : types_) {
    std::string n = typeNameOf(t);
    if (!n.empty()) out.push_back(std::move(n));
  }
  return out;
}

std::vector<uint16_t> VXNETable::ids(const char* typeName) const {
  std::vector<uint16_t> out;
  int32_t ti = findType(typeName);
  if (ti < 0) return out;
  const Type& t = types_[static_cast<size_t>(ti)];
  for (const Entry& e : t.entries) {
    if (nameForm_ ? isNamedEntry(t.id, e.id) : !(e.id & 0x8000)) continue;
    out.push_back(static_cast<uint16_t>(e.id & 0x7FFF));
  }
  return out;
}
