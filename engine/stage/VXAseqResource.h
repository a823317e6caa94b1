// VXAseqResource: one loaded "ASEQ" resource as the animations made from it
// share it: an own, checked copy of the bytes (converted to native order),
// the stream or handle it came from, each cel's decoded spans and, on deep
// stages, each cel's canvas per draw mode. VXAnimSound is one attached cue
// sound, shared by an animation and its copies and freed with the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelSpans.h"

class VXIStream;
class VXResHandle;
class VXMemCanvas;
class VXSound;

class VXAseqResource {
 public:
  // Takes ownership of the stream or handle in every case; null when the
  // bytes are refused (the reason in error).
  static std::shared_ptr<VXAseqResource> fromStream(VXIStream* stream, const char** error = nullptr);
  static std::shared_ptr<VXAseqResource> fromHandle(VXResHandle* handle, const char** error = nullptr);
  static std::shared_ptr<VXAseqResource> fromBytes(const uint8_t* data, size_t size, const char** error = nullptr);
  ~VXAseqResource();
  VXAseqResource(const VXAseqResource&) = delete;
  VXAseqResource& operator=(const VXAseqResource&) = delete;

  const VXAseqInfo& info() const { return info_; }
  // The cel with its spans (made on first use).
  VXCelRef cel(int32_t n);
  uint8_t* celRuns(int32_t n) const;
  // The cel's bytes were edited: its spans and canvases are made again.
  void celEdited(int32_t n);
  // The canvas of a cel in a draw mode (deep stages); null before it is made.
  VXMemCanvas* celCanvas(int32_t cel, int32_t mode) const;
  void setCelCanvas(int32_t cel, int32_t mode, VXMemCanvas* canvas);  // takes ownership

  VXIStream* stream() const { return stream_; }
  VXResHandle* handle() const { return handle_; }

 private:
  VXAseqResource() = default;
  bool load(const uint8_t* data, size_t size, const char** error);
  bool adopt(std::vector<uint8_t>&& bytes, const char** error);

  std::vector<uint8_t> bytes_;
  VXAseqInfo info_;
  VXIStream* stream_ = nullptr;
  VXResHandle* handle_ = nullptr;
  std::vector<std::unique_ptr<VXCelSpans>> spans_;
  std::vector<uint8_t> spansTried_;
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<VXMemCanvas>> canvases_;
};

struct VXAnimSound {
  VXAnimSound(VXSound* s, VXIStream* st, uint16_t i) : sound(s), stream(st), id(i) {}
  ~VXAnimSound();  // the sound first, then its stream
  VXAnimSound(const VXAnimSound&) = delete;
  VXAnimSound& operator=(const VXAnimSound&) = delete;
  VXSound* sound;
  VXIStream* stream;
  uint16_t id;
  int32_t activeCount = 0;  // started and not finished
  const void* handlerOwner = nullptr;  // the animation whose handlers the sound holds
};
