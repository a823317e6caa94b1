// Read streams over plain files, and the one located file.
#include "platform/files/VXIStreamFile.h"


#include "platform/core/VXEntry.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXNameCompare.h"
#include "platform/files/VXSearchPath.h"

namespace {

// The file that locate found last, with its handle kept open for the stream
// made right after it. A windowed stream takes the handle over, after which
// the record keeps its answer but no handle.
struct Located {
  std::string name;
  host::FileHandle handle = host::kNoFile;
  VXLocateResult answer;
};
Located g_located;

void installHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vxSetModuleHooks(VXModuleId::FileStreams, nullptr, &VXIStreamFile::closeLocated);
}

host::FileHandle openFor(const std::string& name, VXFileCache* record) {
  if (record && record->isCopy()) return host::openRead(record->copyPath());
  std::string path = VXSearchPath::resolve(name.c_str());
  return path.empty() ? host::kNoFile : host::openRead(path);
}

}  // namespace

VXLocateResult VXIStreamFile::locate(const char* name) {
  if (!name || !*name) return {};
  installHooks();
  if (!g_located.name.empty() && vxSameName(g_located.name, name)) return g_located.answer;
  closeLocated();
  VXFileCache* record = VXFileCache::find(name);
  VXLocateResult answer;
  host::FileHandle h = host::kNoFile;
  if (record && record->inMemory()) {
    answer = {true, record->byteCount(), 0};
  } else {
    h = openFor(name, record);
    if (h == host::kNoFile) return {};
    int64_t n = host::fileSize(h);
    if (n > INT32_MAX) {  // beyond what a stream can address
      host::closeFile(h);
      return {};
    }
    answer = {true, static_cast<int32_t>(n), 0};
  }
  g_located = {name, h, answer};
  return answer;
}

void VXIStreamFile::closeLocated() {
  host::closeFile(g_located.handle);
  g_located = Located{};
}

void VXIStreamFile::forgetRecord(const VXFileCache* record) {
  if (record && !g_located.name.empty() && vxSameName(g_located.name, record->name())) closeLocated();
}

bool VXIStreamFile::locatedHandleOpen() { return g_located.handle != host::kNoFile; }

VXIStreamFile::VXIStreamFile(const char* path, int32_t windowSize, uint8_t* callerBuffer) {
  if (!path || !*path || windowSize < -1) return;
  name_ = path;
  size = locate(path).size;
  record_ = VXFileCache::find(path);
  if (record_ && record_->isLoading()) VXFileCache::finishLoad(record_);
  setUpWindow(windowSize, callerBuffer);
}

// The stream reads the cache's memory in place, as one window.
void VXIStreamFile::attachCache() {
  cached_ = true;
  bufferSize = -1;
  whole = true;
  buffer = const_cast<uint8_t*>(record_->bytes());
  externalBuffer = true;
  size = record_->byteCount();
  loaded = true;
}

VXIStreamFile::VXIStreamFile(const VXIStreamFile& other)
    : VXIStreamFileBacked(other), name_(other.name_) {
  if (record_) record_->streamOpened();
  if (cached_) attachCache();
  if (other.loaded && !name_.empty()) {
    position = other.windowStart;
    fillBuffer();
  }
}

VXIStreamFile::~VXIStreamFile() {
  close();
  if (record_) {
    record_->streamClosed();
    if (record_->openStreams() == 0 && record_->isCopy() && vxSameName(g_located.name, name_)) closeLocated();
  }
}

host::FileHandle VXIStreamFile::openSource() const { return openFor(name_, record_); }

int32_t VXIStreamFile::fillBuffer() {
  if (name_.empty()) return 0;
  if (loaded) return fillNext();
  host::FileHandle h = host::kNoFile;
  bool borrowed = false;
  if (vxSameName(g_located.name, name_) && g_located.handle != host::kNoFile) {
    h = g_located.handle;
    borrowed = whole;
    if (!whole) g_located.handle = host::kNoFile;  // taken over
  } else {
    h = openSource();
  }
  return fillFirst(h, borrowed);
}

void VXIStreamFile::close() { closeSource(); }

void vxInstallFileStreamsModule() { installHooks(); }
