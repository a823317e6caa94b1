// Resource-library files: retained-file records with their parsed tables,
// the one file open for lookups, lookups and enumeration.
#include <deque>
#include <memory>
#include <unordered_set>

#include "platform/core/VXEntry.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXNameCompare.h"
#include "platform/files/VXSearchPath.h"
#include "host/msgbox.h"
#include "platform/core/VXSystem.h"

namespace {

// A retained file keeps its parsed table and its handle between lookups.
struct FileRecord {
  std::string name;
  std::unique_ptr<VXNETable> table;   // null until first read
  host::FileHandle handle = host::kNoFile;
  int32_t references = 1;
};

// The one file open for lookups. When it has a record, table and handle are
// the record's (borrowed); otherwise the open file owns them.
struct OpenFile {
  std::string name;
  host::FileHandle handle = host::kNoFile;
  FileRecord* record = nullptr;
  const VXFileCache* memory = nullptr;   // served from this cache record's bytes
  VXNETable* table = nullptr;
  std::unique_ptr<VXNETable> ownTable;
};

std::deque<std::unique_ptr<FileRecord>> g_records;
OpenFile g_open;

// Files that cannot be used are told once per name and run. The alert waits
// until the lookup that found the fault is done with the open file: a modal
// box runs the application's hooks, which may look up files themselves.
std::unordered_set<std::string> g_told;   // vxNameKey of each file told
std::deque<std::string> g_untold;         // alert texts not shown yet

void noteFault(const std::string& name, const std::string& why) {
  if (!g_told.insert(vxNameKey(name.c_str())).second) return;
  g_untold.push_back("The resource file \"" + name + "\" " + why + ".");
}

void tellFaults() {
  while (!g_untold.empty()) {
    std::string text = std::move(g_untold.front());
    g_untold.pop_front();
    alert(text, host::kMbOk | host::kMbIconWarning);
  }
}

// Shows what a lookup found wrong once the lookup's result is in hand.
struct TellFaultsAfter {
  ~TellFaultsAfter() { tellFaults(); }
};

void stopFiles() {
  VXIStreamDLL16::closeOpenFile();
  VXIStreamDLL16::forgetToldFiles();
}

void installHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vxSetModuleHooks(VXModuleId::ResourceLibraryStreams, nullptr, &stopFiles);
}

FileRecord* recordFor(const std::string& name) {
  for (auto& r : g_records)
    if (vxSameName(r->name, name)) return r.get();
  return nullptr;
}

VXFileCache* memoryRecord(const std::string& name) {
  VXFileCache* c = VXFileCache::find(name.c_str());
  if (c && c->isLoading() && !c->isCopy()) VXFileCache::finishLoad(c);
  return c && c->inMemory() ? c : nullptr;
}

// Parts read from a file at their offsets; each part keeps its own copy.
class FileSource final : public VXNETable::Source {
 public:
  explicit FileSource(host::FileHandle h) : h_(h), size_(host::fileSize(h)) {}
  bool read(uint32_t off, uint32_t len, const uint8_t*& out) override {
    if (static_cast<int64_t>(off) + len > size_ || !host::seekFile(h_, off)) return false;
    parts_.emplace_back(len);
    if (host::readFile(h_, parts_.back().data(), static_cast<int32_t>(len)) != static_cast<int32_t>(len)) return false;
    out = parts_.back().data();
    return true;
  }
  int64_t size() const override { return size_; }

 private:
  host::FileHandle h_;
  int64_t size_;
  std::deque<std::vector<uint8_t>> parts_;
};

// Why a file that did not open could not: missing, or there and refused.
const char* openFault(const std::string& name) {
  std::string path = VXSearchPath::resolve(name.c_str());
  host::FileStatus st;
  return path.empty() || !host::statPath(path, st) ? "was not found" : "cannot be opened";
}

// A freshly read table: its damage, if any, is noted.
VXNETable* noteTable(const std::string& name, VXNETable* table) {
  std::string why = table->damage();
  if (!why.empty()) noteFault(name, (table->isValid() ? "is damaged: " : "cannot be used: ") + why);
  return table;
}

// Opens a file for lookups; true when its table is there and valid.
bool openForLookup(const std::string& name) {
  installHooks();
  // The same file again answers at once; a file that failed to open is tried afresh.
  if (!g_open.name.empty() && vxSameName(g_open.name, name) && g_open.table) return g_open.table->isValid();
  VXIStreamDLL16::closeOpenFile();
  g_open.name = name;
  g_open.record = recordFor(name);
  if (const VXFileCache* c = memoryRecord(name)) {
    g_open.memory = c;
    g_open.ownTable = std::make_unique<VXNETable>();
    VXNETable::MemorySource src(c->bytes(), static_cast<size_t>(c->byteCount()));
    g_open.ownTable->load(src);
    g_open.table = noteTable(name, g_open.ownTable.get());
    return g_open.table->isValid();
  }
  FileRecord* r = g_open.record;
  if (r && r->handle != host::kNoFile) {
    g_open.handle = r->handle;
  } else {
    g_open.handle = VXIStreamDLL16::openDirect(name, VXFileCache::find(name.c_str()));
    if (r) r->handle = g_open.handle;
  }
  if (r && r->table) {
    g_open.table = r->table.get();
    return g_open.table->isValid();
  }
  if (g_open.handle == host::kNoFile) {
    noteFault(name, openFault(name));
    return false;
  }
  auto table = std::make_unique<VXNETable>();
  FileSource src(g_open.handle);
  table->load(src);
  g_open.table = noteTable(name, table.get());
  if (r) r->table = std::move(table);
  else g_open.ownTable = std::move(table);
  return g_open.table->isValid();
}

}  // namespace

host::FileHandle VXIStreamDLL16::openDirect(const std::string& fileName, const VXFileCache* record) {
  if (record && record->isCopy() && record->status() == 0 && !record->isLoading())
    return host::openRead(record->copyPath());
  std::string path = VXSearchPath::resolve(fileName.c_str());
  return path.empty() ? host::kNoFile : host::openRead(path);
}

void VXIStreamDLL16::closeOpenFile() {
  if (!g_open.record) host::closeFile(g_open.handle);  // a record keeps its handle
  g_open = OpenFile{};
}

void VXIStreamDLL16::forgetRecord(const VXFileCache* record) {
  if (!record || g_open.name.empty()) return;
  if (g_open.memory == record || vxSameName(g_open.name, record->name())) closeOpenFile();
}

const std::string& VXIStreamDLL16::openFileName() { return g_open.name; }
bool VXIStreamDLL16::openFileHasHandle() { return g_open.handle != host::kNoFile; }

host::FileHandle VXIStreamDLL16::handleFor(const std::string& fileName, bool takeOver, bool& borrowed) {
  borrowed = false;
  if (g_open.name.empty() || !vxSameName(g_open.name, fileName) || g_open.handle == host::kNoFile) return host::kNoFile;
  host::FileHandle h = g_open.handle;
  if (takeOver) {
    g_open.handle = host::kNoFile;
    if (g_open.record) g_open.record->handle = host::kNoFile;
  } else {
    borrowed = true;
  }
  return h;
}

void VXIStreamDLL16::retainFile(const char* fileName, bool openNow) {
  if (!fileName || !*fileName) return;
  if (memoryRecord(fileName)) return;
  if (FileRecord* r = recordFor(fileName)) {
    ++r->references;
    return;
  }
  auto r = std::make_unique<FileRecord>();
  r->name = fileName;
  g_records.push_back(std::move(r));
  if (openNow) {
    closeOpenFile();
    TellFaultsAfter tell;
    openForLookup(fileName);
  }
}

void VXIStreamDLL16::forgetToldFiles() {
  g_told.clear();
  g_untold.clear();
}

bool VXIStreamDLL16::isFileKnown(const char* fileName) { return fileName && recordFor(fileName); }

void VXIStreamDLL16::releaseFile(const char* fileName) {
  if (!fileName) return;
  for (auto it = g_records.begin(); it != g_records.end(); ++it) {
    FileRecord* r = it->get();
    if (!vxSameName(r->name, fileName)) continue;
    if (--r->references > 0) return;
    if (g_open.record == r) closeOpenFile();
    host::closeFile(r->handle);
    g_records.erase(it);
    return;
  }
}

std::vector<std::string> VXIStreamDLL16::enumTypes(const char* fileName) {
  TellFaultsAfter tell;
  if (!fileName || !*fileName || !openForLookup(fileName)) return {};
  return g_open.table->typeNames();
}

std::vector<uint16_t> VXIStreamDLL16::enumIds(const char* fileName, const char* typeName) {
  TellFaultsAfter tell;
  if (!fileName || !*fileName || !openForLookup(fileName)) return {};
  return g_open.table->ids(typeName);
}

VXNETable::Found VXIStreamDLL16::lookup(int32_t id, const char* typeName, const char* fileName) {
  TellFaultsAfter tell;
  if (!fileName || !*fileName || !openForLookup(fileName)) return {};
  return g_open.table->lookup(id, typeName);
}

std::vector<std::string> VXIStream::enumDLL16Types(const char* fileName) { return VXIStreamDLL16::enumTypes(fileName); }
std::vector<uint16_t> VXIStream::enumDLL16Ids(const char* fileName, const char* typeName) {
  return VXIStreamDLL16::enumIds(fileName, typeName);
}

void vxInstallResourceLibraryStreamsModule() { installHooks(); }
