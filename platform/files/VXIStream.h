// VXIStream: the buffered, seekable, read-only view through which all content
// reaches the engine, one window at a time.
//
// Read protocol: seek(p), then fillBuffer(); the returned count of bytes lies
// at `cursor`. Call fillBuffer() again for more; 0 means the end of the data.
// A stream whose buffer size is -1 ("whole") delivers everything from the
// position to the end in one fill. Readers may read `size` and `cursor`
// directly; everything else is changed only through the operations. The
// window's bytes may be shared (a cached file's memory, compiled-in data):
// a reader that needs to change them copies them first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VXResLibrary;

class VXIStream {
 public:
  VXIStream() = default;
  // Copies bufferSize, size, position, windowStart, whole and shareCount; the
  // copy starts with no buffer, no cursor, not external and not loaded.
  VXIStream(const VXIStream& other);
  VXIStream& operator=(const VXIStream&) = delete;

  // "VXIStreamFile", "VXIStreamDLL16" or "VXIStreamRes".
  virtual const char* className() const = 0;
  virtual ~VXIStream() = default;
  // Loads the next window; returns the bytes now available at cursor, 0 at the end.
  virtual int32_t fillBuffer() = 0;
  // Releases the source and an own buffer; cursor, windowStart and position
  // become 0. A stream over cached memory stays loaded (and readable).
  virtual void close() = 0;
  // A new stream of the same kind over the same data; the caller owns it.
  virtual VXIStream* clone() const = 0;

  // Window size (0 = 4096, -1 = everything in one window, > 0 = bytes) and an
  // optional caller buffer of at least that size, which the stream never frees.
  // Before the first fill the values are stored; after it a whole stream keeps
  // its window and a windowed stream takes the new size (-1 or below refused).
  void setBuffer(int32_t windowSize, uint8_t* callerBuffer = nullptr);
  // position := p clamped to [0, size]; the next fill loads the window there.
  void seek(int32_t p);
  // Every byte from the start to the end, window after window.
  std::vector<uint8_t> readAll();

  // Enumeration of the types and numbered ids of a resource-library file and
  // of a platform resource library (the registry is the usual way there).
  static std::vector<std::string> enumDLL16Types(const char* fileName);
  static std::vector<uint16_t> enumDLL16Ids(const char* fileName, const char* typeName);
  static std::vector<std::string> enumLibraryTypes(VXResLibrary* library);
  static std::vector<uint16_t> enumLibraryIds(VXResLibrary* library, const char* typeName);

  uint8_t* cursor = nullptr;     // next unread byte of the window; null while none is loaded
  uint8_t* buffer = nullptr;     // the window buffer
  int32_t bufferSize = 0;        // 0 default (4096), -1 whole, > 0 window bytes
  int32_t size = 0;              // bytes of data (0 when the source failed)
  int32_t position = 0;          // stream offset where the next fill starts
  int32_t windowStart = 0;       // stream offset of buffer[0]
  bool externalBuffer = false;   // the creator handed the buffer in
  bool whole = false;            // bufferSize was -1
  bool loaded = false;           // the first fill happened
  int32_t shareCount = 0;        // further holders sharing this object (never read here)

 protected:
  // Frees an own buffer (never an external one, nor `keep`); cursor := null.
  void releaseBuffer(const uint8_t* keep = nullptr);
  // Makes the stream empty: size 0, nothing to read.
  void makeEmpty();
  // Allocates an own window of bufferSize bytes unless one is set; false on failure.
  bool ensureBuffer();
};
