// VXIStreamDLL16: a read stream over one resource inside a 16-bit
// resource-library file, read as plain data; and the file-level services:
// retained files with their parsed tables, the one file open for lookups,
// lookups by type and id, and the enumeration the registry indexes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/files.h"
#include "platform/core/VXFunctor.h"
#include "platform/files/VXIStreamFileBacked.h"
#include "platform/files/VXNETable.h"

class VXFileCache;
class VXFileLoader;

class VXIStreamDLL16 : public VXIStreamFileBacked {
 public:
  // An id below 1, a missing name or a window size below -1 give an empty stream.
  VXIStreamDLL16(int32_t id, const char* typeName, const char* fileName, int32_t windowSize = 0,
                 uint8_t* callerBuffer = nullptr);
  VXIStreamDLL16(const VXIStreamDLL16& other);
  ~VXIStreamDLL16() override;

  const char* className() const override { return "VXIStreamDLL16"; }
  int32_t fillBuffer() override;
  void close() override;
  VXIStream* clone() const override { return new VXIStreamDLL16(*this); }

  // Background load of a whole stream's bytes; the listener is invoked (bound
  // argument) when it ends, or at once when the load cannot start.
  void loadAsync(const VXFunctor* listener, uint32_t priority, bool startNow);
  // Completes a pending load now; returns the failed flag (false = loaded).
  bool finishLoad();
  void setListener(const VXFunctor* listener) { listener_.set(listener); }
  void setChunkSize(int32_t bytes);
  bool isLoading() const { return loader_ != nullptr; }
  bool loadFailed() const { return loadFailed_; }
  int32_t resourceOffset() const { return offset_; }
  int32_t resourceId() const { return id_; }
  const std::string& typeName() const { return type_; }
  const std::string& fileName() const { return file_; }

  // ---- files ----
  static void retainFile(const char* fileName, bool openNow);
  static bool isFileKnown(const char* fileName);
  static void releaseFile(const char* fileName);
  static std::vector<std::string> enumTypes(const char* fileName);
  static std::vector<uint16_t> enumIds(const char* fileName, const char* typeName);
  static VXNETable::Found lookup(int32_t id, const char* typeName, const char* fileName);
  // Closes the one open file (also at the module's stop).
  static void closeOpenFile();
  // A file that is missing, cannot be opened or has damaged tables is told in
  // one alert (naming it and the reason) the first time a lookup meets it in
  // a run; this starts the run afresh (also at the module's stop).
  static void forgetToldFiles();
  // Closes the open file when it is served from, or copied by, this record.
  static void forgetRecord(const VXFileCache* record);
  // For tests: the name of the open file and whether it holds a handle.
  static const std::string& openFileName();
  static bool openFileHasHandle();
  // The open file's handle for this file, taken over (windowed) or borrowed.
  static host::FileHandle handleFor(const std::string& fileName, bool takeOver, bool& borrowed);
  static host::FileHandle openDirect(const std::string& fileName, const VXFileCache* record);

 private:
  int32_t loadEnded(VXWord loader);
  host::FileHandle openSource() const override { return openDirect(file_, record_); }
  void attachCache() override;

  int32_t id_ = 0;
  std::string type_, file_;
  bool loadFailed_ = false;
  int32_t chunkSize_ = 0;
  VXFileLoader* loader_ = nullptr;
  VXFunctorHolder listener_;
};

// Installs the resource-library streams' stop hook in the module table (also done at first use).
void vxInstallResourceLibraryStreamsModule();
