// VXIStreamFile: a read stream over a whole plain file, found through the
// search path or served from the file cache's memory; and the one located
// file, whose handle is kept open between locate and the stream's first fill.
#pragma once

#include <cstdint>
#include <string>

#include "host/files.h"
#include "platform/files/VXIStreamFileBacked.h"

class VXFileCache;

// The answer of a file lookup: found, size and offset (0 for plain files).
struct VXLocateResult {
  bool found = false;
  int32_t size = 0;
  int32_t offset = 0;
};

class VXIStreamFile : public VXIStreamFileBacked {
 public:
  // A null or empty path, or a window size below -1, gives an empty stream.
  VXIStreamFile(const char* path, int32_t windowSize = 0, uint8_t* callerBuffer = nullptr);
  VXIStreamFile(const VXIStreamFile& other);
  ~VXIStreamFile() override;

  const char* className() const override { return "VXIStreamFile"; }
  int32_t fillBuffer() override;
  void close() override;
  VXIStream* clone() const override { return new VXIStreamFile(*this); }

  const std::string& fileName() const { return name_; }
  VXFileCache* cacheRecord() const { return record_; }

  // Finds a file and remembers it (with its handle open) as the one located file.
  static VXLocateResult locate(const char* name);
  // Closes the located file's handle and forgets it (also the module's stop hook).
  static void closeLocated();
  // Forgets the located file when it is served from, or copied by, this record.
  static void forgetRecord(const VXFileCache* record);
  // Whether the located file currently holds an open handle (for tests).
  static bool locatedHandleOpen();

 private:
  host::FileHandle openSource() const override;
  void attachCache() override;

  std::string name_;
};

// Installs the file streams' stop hook in the module table (also done at first use).
void vxInstallFileStreamsModule();
