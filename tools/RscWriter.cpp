// Writing 16-bit resource-library files.
#include "tools/RscWriter.h"

#include <algorithm>
#include <fstream>

namespace {

// The high bit marks a numbered type. It is masked off when the type is stored and put back by
// build.
constexpr uint16_t kNameTableType = 0x800F;

struct Std {
  const char* name;
  uint16_t number;
};
constexpr Std kStandard[] = {{"CURSOR", 12}, {"BITMAP", 2}, {"ICON", 14},       {"MENU", 4},    {"DIALOG", 5},
                             {"STRING", 6},  {"FONTDIR", 7}, {"FONT", 8}, {"ACCELERATOR", 9}, {"RCDATA", 10}};

// Low byte first, overwriting in place: both bytes must already exist, as the vector is not grown.
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  put16(v, at, x & 0xFFFF);
  put16(v, at + 2, x >> 16);
}
void append16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

}  // namespace

// Finds the type by its key or creates it. "MENU" gets the standard number 4, "#300" the number
// 300, and "$MENU" a type named MENU without a number. The reference is valid only until the next
// type is added, so callers use it at once.
RscWriter::Type& RscWriter::type(const std::string& key) {
  for (Type& t : types_)
    if (t.key == key) return t;
  Type t;
  t.key = key;
  for (const Std& s : kStandard)
    if (key == s.name) t.number = s.number;
  // std::stoi throws if no number follows the '#'.
  if (key.size() > 1 && key[0] == '#') t.number = static_cast<uint16_t>(std::stoi(key.substr(1)) & 0x7FFF);
  t.name = (key.size() > 1 && key[0] == '$') ? key.substr(1) : key;
  types_.push_back(std::move(t));
  return types_.back();
}

// Ids keep 15 bits, because the high bit tells numbers from name offsets in the table. Returning
// the writer lets calls be chained.
RscWriter& RscWriter::add(const std::string& t, uint16_t id, const std::vector<uint8_t>& data) {
  type(t).resources.push_back(Resource{static_cast<uint16_t>(id & 0x7FFF), "", data, false});
  return *this;
}

RscWriter& RscWriter::add(const std::string& t, uint16_t id, const std::string& text) {
  return add(t, id, std::vector<uint8_t>(text.begin(), text.end()));
}

RscWriter& RscWriter::addNamed(const std::string& t, const std::string& name, const std::vector<uint8_t>& data) {
  type(t).resources.push_back(Resource{0, name, data, false});
  return *this;
}

// Call this after add, since it marks only resources already present. Named ones are passed over
// because they all carry id 0 at this stage.
RscWriter& RscWriter::zeroLength(const std::string& t, uint16_t id) {
  for (Resource& r : type(t).resources)
    if (r.name.empty() && r.id == id) r.zeroLength = true;
  return *this;
}

// Name-table form: named types get numbers and records; named resources get
// small ids and records; the table itself is the first type's one resource.
void RscWriter::addNameTable(std::vector<Type>& types) {
  std::vector<uint8_t> nameTable;
  {
    // Given type numbers start at 0x50, above the standard ones. Name ids start at 1 and run on
    // across types.
    uint16_t nextType = 0x50, nextName = 1;
    for (Type& t : types) {
      if (!t.number) t.number = nextType++;
      // A record is its length, the type number, the resource id, the type name and, if given, the
      // resource name, each name closed by a zero. The length counts itself and is filled in last:
      // a type "SND" alone takes 6 + 3 + 1 = 10 bytes.
      auto record = [&](uint16_t resId, const std::string& extra) {
        size_t at = nameTable.size();
        nameTable.resize(at + 6);
        put16(nameTable, at + 2, 0x8000u | t.number);
        put16(nameTable, at + 4, resId);
        nameTable.insert(nameTable.end(), t.name.begin(), t.name.end());
        nameTable.push_back(0);
        nameTable.insert(nameTable.end(), extra.begin(), extra.end());
        if (!extra.empty()) nameTable.push_back(0);
        put16(nameTable, at, static_cast<uint32_t>(nameTable.size() - at));
      };
      if (t.key[0] != '#' && t.number >= 0x50) record(0, "");
      for (Resource& r : t.resources)
        if (!r.name.empty()) {
          r.id = nextName++;
          record(r.id, r.name);
        }
    }
    // A zero length ends the list of records.
    append16(nameTable, 0);
    Type nt;
    nt.key = "#15";
    nt.number = kNameTableType & 0x7FFF;
    nt.resources.push_back(Resource{1, "", nameTable, false});
    // Inserted after the loop, so the table gets no record of its own and the iteration is not
    // disturbed.
    types.insert(types.begin(), nt);
  }
}

// Layout: file header, new header, resource table (shift, type records,
// terminator, then the names), a one-byte resident-name table, then the
// data, each resource aligned to the unit of 2^shift bytes.
std::vector<uint8_t> RscWriter::build(const RscDamage& d) const {
  // Numbering names changes the types, so it happens on a copy and build can be repeated with the
  // same result.
  std::vector<Type> types = types_;
  if (nameTable_) addNameTable(types);
  const uint32_t unit = 1u << shift_;
  // Sizes: type records, then the names area (plain form only).
  size_t recordsEnd = 2;
  // A type record takes 8 bytes and each resource 12. One type with two resources ends at 2 + 8 +
  // 24 = 34, and after the terminator the names begin at 36.
  for (const Type& t : types) recordsEnd += 8 + 12 * t.resources.size();
  size_t tableEnd = recordsEnd + (d.noTerminator ? 0 : 2);
  std::vector<uint8_t> names;
  std::vector<uint16_t> typeIds, resIds;
  for (const Type& t : types) {
    bool namedType = !t.number;
    if (namedType) {
      // With the high bit clear, the value is an offset from the start of the table to a name
      // stored as a length byte and characters.
      typeIds.push_back(static_cast<uint16_t>(tableEnd + names.size()));
      names.push_back(static_cast<uint8_t>(t.name.size()));
      names.insert(names.end(), t.name.begin(), t.name.end());
    } else {
      typeIds.push_back(static_cast<uint16_t>(0x8000u | t.number));
    }
    for (const Resource& r : t.resources) {
      if (r.name.empty() || nameTable_) {
        // In name-table form a named resource carries its plain id without the high bit, the same
        // value its record holds.
        resIds.push_back(nameTable_ && !r.name.empty() ? r.id : static_cast<uint16_t>(0x8000u | r.id));
        continue;
      }
      resIds.push_back(static_cast<uint16_t>(tableEnd + names.size()));
      names.push_back(static_cast<uint8_t>(r.name.size()));
      names.insert(names.end(), r.name.begin(), r.name.end());
    }
  }
  if (!d.noTerminator) tableEnd += names.size();
  std::vector<uint8_t> f(0x80 + tableEnd, 0);
  f[0] = 'M';
  f[1] = 'Z';
  put16(f, 0x18, d.relocation3F ? 0x3F : 0x40);
  put32(f, 0x3C, d.newHeaderPastEnd ? 0x7FFFFFF0u : 0x40u);
  f[0x40] = 'N';
  f[0x41] = 'E';
  // Both offsets count from the new header at 0x40, so 0x40 here means 0x80 in the file. The
  // resident-name offset below also marks where the resource table ends; 0x3E would put that end
  // before its start.
  put16(f, 0x40 + 0x24, 0x40);
  put16(f, 0x40 + 0x26, d.negativeTableLength ? 0x3E : static_cast<uint32_t>(0x40 + tableEnd));
  if (d.noMZ) f[0] = 'X';
  if (d.noNE) f[0x40] = 'X';
  const size_t table = 0x80;
  // The damage changes only the stated shift; the data is still laid out with the real one.
  put16(f, table, d.shift20 ? 20 : shift_);
  if (!d.noTerminator) std::copy(names.begin(), names.end(), f.begin() + static_cast<std::ptrdiff_t>(table + recordsEnd + 2));
  f.push_back(0);  // the resident-name table
  // ri walks resIds in the order the loop above filled it, so both loops must visit types and
  // resources alike.
  size_t pos = table + 2, ri = 0;
  bool firstResource = true;
  for (size_t ti = 0; ti < types.size(); ++ti) {
    const Type& t = types[ti];
    put16(f, pos, (d.namePastTable && ti == 0) ? 0x7FF0 : typeIds[ti]);
    put16(f, pos + 2, (d.countPastTable && ti == 0) ? 0xFFFF : static_cast<uint32_t>(t.resources.size()));
    pos += 8;
    for (const Resource& r : t.resources) {
      while (f.size() % unit) f.push_back(0);
      // Rounds up to whole units: 20 bytes with a 16-byte unit take 2. The offset below is in
      // units too, which is exact only because the padding came first.
      uint32_t units = static_cast<uint32_t>((r.data.size() + unit - 1) / unit);
      put16(f, pos, static_cast<uint32_t>(f.size() / unit));
      // A zero length changes only the record; the data is still written.
      put16(f, pos + 2, r.zeroLength ? 0 : ((d.lengthPastEnd && firstResource) ? 0xFFFF : units));
      put16(f, pos + 4, 0x0030);
      put16(f, pos + 6, resIds[ri++]);
      f.insert(f.end(), r.data.begin(), r.data.end());
      firstResource = false;
      pos += 12;
    }
  }
  while (f.size() % unit) f.push_back(0);
  if (d.truncateData && !types.empty() && !types.back().resources.empty()) {
    // Padding is always shorter than a unit, so adding one makes the cut reach the data itself.
    // For 100 bytes and a unit of 16, 50 + 16 = 66 bytes go, 12 of them padding.
    size_t cut = std::max<size_t>(1, types.back().resources.back().data.size() / 2 + unit);
    f.resize(f.size() > cut ? f.size() - cut : 0);
  }
  return f;
}

// Replaces an existing file. If it cannot be opened, the stream is already in a failed state and
// the result is false.
bool RscWriter::write(const std::string& path, const RscDamage& damage) const {
  std::vector<uint8_t> bytes = build(damage);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
