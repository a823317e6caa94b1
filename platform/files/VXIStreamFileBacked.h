// VXIStreamFileBacked: what the plain-file and resource-library streams share:
// a run of a file's bytes from a start offset, read in windows through a kept
// handle or all at once, or served in place from the file cache's memory.
#pragma once

#include <cstdint>

#include "host/files.h"
#include "platform/files/VXIStream.h"

class VXFileCache;

class VXIStreamFileBacked : public VXIStream {
 public:
  bool isCached() const { return cached_; }

 protected:
  VXIStreamFileBacked() = default;
  // Copies the stream values, the start offset, the cache record and the
  // cached flag; the copy holds no handle.
  VXIStreamFileBacked(const VXIStreamFileBacked& other);

  // A new stream's window: in place over the cache's memory when record_
  // holds the file, else the window size and caller buffer. Registers the
  // stream with record_ and fills a cached stream at once.
  void setUpWindow(int32_t windowSize, uint8_t* callerBuffer);
  // The first fill, reading through h (a borrowed handle is never closed here).
  int32_t fillFirst(host::FileHandle h, bool borrowed);
  // Every later fill: the rest of a whole stream, or the next window.
  int32_t fillNext();
  // Closes the handle and frees an own buffer; the stream starts over.
  void closeSource();

  // Opens the file afresh for reading; kNoFile when it cannot be found.
  virtual host::FileHandle openSource() const = 0;
  // Points the stream at its bytes inside record_'s memory.
  virtual void attachCache() = 0;

  host::FileHandle handle_ = host::kNoFile;
  int64_t handleAt_ = -1;   // where the handle's file position is (-1: unknown)
  int32_t offset_ = 0;      // file offset of the stream's first byte
  VXFileCache* record_ = nullptr;
  bool cached_ = false;

 private:
  int32_t fillWhole(host::FileHandle h, bool borrowed);
  int32_t fillWindow();
};
