// VXIStreamRes: a read stream over one resource of a platform resource
// library (by default the program's own resources).
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/VXIStream.h"

class VXResHandle;
class VXResLibrary;

class VXIStreamRes : public VXIStream {
 public:
  // An id below 1, a missing type or a window size below -1 give an empty stream.
  VXIStreamRes(int32_t id, const char* typeName, VXResLibrary* library = nullptr, int32_t windowSize = 0,
               uint8_t* callerBuffer = nullptr);
  VXIStreamRes(const VXIStreamRes& other);
  ~VXIStreamRes() override;

  const char* className() const override { return "VXIStreamRes"; }
  int32_t fillBuffer() override;
  void close() override;
  VXIStream* clone() const override { return new VXIStreamRes(*this); }

 private:
  int32_t id_ = 0;
  std::string type_;
  VXResLibrary* library_ = nullptr;
  VXResHandle* handle_ = nullptr;   // holds the resource (and its library's bytes) while the stream lives
  const uint8_t* data_ = nullptr;   // locked bytes after the first fill
};
