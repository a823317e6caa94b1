// The resource registry.
#include "platform/files/VXResSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXNameCompare.h"

namespace {

// Keeps two process-wide maps: sources by case-folded file name, and per type name a table of ids
// sorted for binary search. Registering a file reuses the source of that name or creates and
// indexes a new one, then raises its reference count and, on request, its activation count.
// Lookups walk the entries with equal ids and take the first whose source is active, so activation
// changes the answer without touching the tables. Sources are heap objects that enter the name map
// in their constructor and take themselves out of both maps in their destructor.
struct TableEntry {
  int16_t id;
  VXResSource* source;
};

// Sorted by id; among equal ids the most recently registered source comes first.
struct TypeTable {
  std::vector<TableEntry> entries;
};

}  // namespace

// The maps are function-local statics, so they come into being on first use, whatever the order of
// static initialisation.
struct VXResRegistry {
  // Every source under the key of its name; equal names in registration order.
  static std::unordered_map<std::string, std::vector<VXResSource*>>& sources() {
    static std::unordered_map<std::string, std::vector<VXResSource*>> s;
    return s;
  }
  // One table per type name (exact, case-sensitive).
  static std::unordered_map<std::string, TypeTable>& tables() {
    static std::unordered_map<std::string, TypeTable> t;
    return t;
  }
  static TypeTable* table(const char* name) {
    auto it = tables().find(name);
    return it == tables().end() ? nullptr : &it->second;
  }
  // The first active source holding (id, type), or null.
  static VXResSource* lookup(int32_t id, const char* typeName) {
    // Ids below 1 are never found here, although index() accepts them into a table.
    if (id < 1 || !typeName || !*typeName) return nullptr;
    TypeTable* t = table(typeName);
    // The range test compares as int32_t, so an id above 32767 is rejected here rather than
    // wrapped to a stored 16-bit value.
    if (!t || t->entries.empty() || id < t->entries.front().id || id > t->entries.back().id) return nullptr;
    // Lands on the first entry with this id, which is the newest source; the loop then steps to
    // older ones while the newer are inactive.
    auto it = std::lower_bound(t->entries.begin(), t->entries.end(), id,
                               [](const TableEntry& e, int32_t v) { return e.id < v; });
    for (; it != t->entries.end() && it->id == id; ++it)
      if (it->source->isActive()) return it->source;
    return nullptr;
  }
  // Merges a sorted run into the table; false (nothing merged) when the
  // table would grow past its limit.
  static bool merge(TypeTable& t, const std::vector<TableEntry>& run) {
    if (t.entries.size() + run.size() > static_cast<size_t>(VXResSource::kMaxTableEntries)) return false;
    std::vector<TableEntry> merged;
    merged.reserve(t.entries.size() + run.size());
    size_t a = 0, b = 0;
    while (a < t.entries.size() && b < run.size()) {
      // The strict comparison makes the run win ties, which puts the newer source first. Table
      // 5(A), 9(A) merged with run 5(B), 7(B) gives 5(B), 5(A), 7(B), 9(A).
      if (t.entries[a].id < run[b].id) merged.push_back(t.entries[a++]);
      else merged.push_back(run[b++]);
    }
    merged.insert(merged.end(), t.entries.begin() + static_cast<std::ptrdiff_t>(a), t.entries.end());
    merged.insert(merged.end(), run.begin() + static_cast<std::ptrdiff_t>(b), run.end());
    t.entries = std::move(merged);
    return true;
  }
};

VXResSource::VXResSource(const char* name) : name_(name ? name : "") {
  VXResRegistry::sources()[vxNameKey(name_.c_str())].push_back(this);
}

VXResSource::~VXResSource() {
  auto& tables = VXResRegistry::tables();
  // Visits only the tables recorded by index(), so a type whose merge was refused must not be in
  // that list, and one that was merged must be.
  for (const std::string& type : tablesHolding_) {
    auto it = tables.find(type);
    if (it == tables.end()) continue;
    auto& e = it->second.entries;
    e.erase(std::remove_if(e.begin(), e.end(), [this](const TableEntry& x) { return x.source == this; }), e.end());
    // Empty tables and empty name lists are dropped; sourceByName() relies on this when it takes
    // front() without a test.
    if (e.empty()) tables.erase(it);
  }
  auto& sources = VXResRegistry::sources();
  auto it = sources.find(vxNameKey(name_.c_str()));
  if (it == sources.end()) return;
  auto& same = it->second;
  same.erase(std::remove(same.begin(), same.end(), this), same.end());
  if (same.empty()) sources.erase(it);
}

// Type by type, in order of first appearance: the ids gather into a sorted
// run (equal ids keep list order), which merges into the type's table.
void VXResSource::index(const std::vector<VXResIdEntry>& entries) {
  std::vector<std::pair<std::string, std::vector<TableEntry>>> runs;
  // The keys view the caller's strings, not the copies in runs, which can move when that vector
  // grows.
  std::unordered_map<std::string_view, size_t> runOf;
  for (const VXResIdEntry& e : entries) {
    if (!e.typeName || !*e.typeName) continue;
    auto [at, added] = runOf.try_emplace(std::string_view(e.typeName), runs.size());
    if (added) runs.emplace_back(e.typeName, std::vector<TableEntry>{});
    // Ids outside the 16-bit signed range are dropped, since narrowing would file them under
    // another id: 65541 would become 5.
    if (e.id >= INT16_MIN && e.id <= INT16_MAX) runs[at->second].second.push_back({static_cast<int16_t>(e.id), this});
  }
  for (auto& [type, run] : runs) {
    if (run.empty() || run.size() > static_cast<size_t>(kMaxTableEntries)) continue;
    // Stable, so when one list names an id twice the earlier line stays first.
    std::stable_sort(run.begin(), run.end(), [](const TableEntry& x, const TableEntry& y) { return x.id < y.id; });
    auto [table, added] = VXResRegistry::tables().try_emplace(type);
    if (added) table->second.entries = std::move(run);
    else if (!VXResRegistry::merge(table->second, run)) continue;
    if (std::find(tablesHolding_.begin(), tablesHolding_.end(), type) == tablesHolding_.end())
      tablesHolding_.push_back(type);
  }
}

// Calls the virtual enumerators, so it has to run after the derived object is fully constructed,
// not from the base constructor. The entries point into the strings of types, which must stay
// unchanged until index() returns.
void VXResSource::indexFromOwnTables() {
  std::vector<std::string> types = enumTypes();
  std::vector<VXResIdEntry> entries;
  for (const std::string& t : types)
    for (uint16_t id : enumIds(t.c_str())) entries.push_back({id, t.c_str()});
  index(entries);
}

VXResSource* VXResSource::sourceByName(const char* name) {
  if (!name) return nullptr;
  auto it = VXResRegistry::sources().find(vxNameKey(name));
  return it == VXResRegistry::sources().end() ? nullptr : it->second.front();
}

void VXResSource::registerDLL16(const char* fileName, bool activateNow) {
  if (!fileName || !*fileName) return;
  VXResSource* s = sourceByName(fileName);
  if (!s) {
    // The pointer is not stored here: the base constructor has already put the object in the name
    // map, and the registry deletes it later.
    s = new VXDLL16ResSource(fileName);
    s->indexFromOwnTables();
  }
  ++s->references_;
  if (activateNow) activate(fileName);
}

void VXResSource::registerDLL16WithIds(const char* fileName, const VXResIdEntry* entries, int32_t count,
                                       bool activateNow) {
  if (!fileName || !*fileName) return;
  VXResSource* s = sourceByName(fileName);
  if (!s) {
    s = new VXDLL16ResSource(fileName);
    if (entries && count > 0) s->index(std::vector<VXResIdEntry>(entries, entries + count));
  }
  ++s->references_;
  if (activateNow) activate(fileName);
}

// Lines of "id type"; a line without both is skipped; names keep 81 characters.
void VXResSource::registerDLL16WithText(const char* fileName, const std::string& text, bool activateNow) {
  if (!fileName || !*fileName || text.size() >= 65536) return;
  std::vector<std::string> names;
  std::vector<int32_t> ids;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    char* after = nullptr;
    long id = std::strtol(line.c_str(), &after, 10);
    // strtol consumed nothing, so the line does not start with a number.
    if (after == line.c_str()) continue;
    const char* p = after;
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    // Stopping at a carriage return lets CRLF text work: "12 BITMAP\r" yields id 12 and a name of
    // 6 characters.
    size_t n = std::strcspn(p, " \t\r");
    if (n == 0) continue;
    names.emplace_back(p, std::min<size_t>(n, 81));
    ids.push_back(static_cast<int32_t>(std::clamp<long>(id, INT32_MIN, INT32_MAX)));
  }
  std::vector<VXResIdEntry> entries;
  // Pointers are taken only once names is complete, because growing the vector could move the
  // strings and leave earlier pointers dangling.
  for (size_t i = 0; i < names.size(); ++i) entries.push_back({ids[i], names[i].c_str()});
  registerDLL16WithIds(fileName, entries.data(), static_cast<int32_t>(entries.size()), activateNow);
}

void VXResSource::activate(const char* name) {
  if (VXResSource* s = sourceByName(name)) ++s->activations_;
}

void VXResSource::deactivate(const char* name) {
  VXResSource* s = sourceByName(name);
  if (s && s->activations_ >= 1) --s->activations_;
}

void VXResSource::releaseByName(const char* name, bool deactivateToo) {
  VXResSource* s = sourceByName(name);
  if (!s) return;
  if (deactivateToo) --s->activations_;
  --s->references_;
  // Both counts must have run out. A source with no references but one activation stays registered
  // and keeps answering lookups.
  if (s->references_ <= 0 && s->activations_ <= 0) delete s;
}

VXIStream* VXResSource::openResource(int32_t id, const char* typeName, int32_t windowSize) {
  VXResSource* s = VXResRegistry::lookup(id, typeName);
  // The lookup's null covers an unknown type, an absent id and a resource held only by inactive
  // sources.
  return s ? s->openStream(id, typeName, windowSize) : nullptr;
}

bool VXResSource::find(int32_t id, const char* typeName, std::string* sourceName) {
  VXResSource* s = VXResRegistry::lookup(id, typeName);
  if (s && sourceName) *sourceName = s->name_;
  return s != nullptr;
}

int32_t VXResSource::tableCount(const char* typeName) {
  TypeTable* t = typeName ? VXResRegistry::table(typeName) : nullptr;
  return t ? static_cast<int32_t>(t->entries.size()) : 0;
}

void VXResSource::clearAll() {
  // The tables go first, so no source has entries left to remove.
  VXResRegistry::tables().clear();
  while (!VXResRegistry::sources().empty()) delete VXResRegistry::sources().begin()->second.back();
}

VXIStream* VXDLL16ResSource::openStream(int32_t id, const char* typeName, int32_t windowSize) {
  return new VXIStreamDLL16(id, typeName, name().c_str(), windowSize);
}

std::vector<std::string> VXDLL16ResSource::enumTypes() { return VXIStreamDLL16::enumTypes(name().c_str()); }

std::vector<uint16_t> VXDLL16ResSource::enumIds(const char* typeName) {
  return VXIStreamDLL16::enumIds(name().c_str(), typeName);
}
