// The shared resource record of animations, and cue sound entries.
#include "engine/stage/VXAseqResource.h"

#include "engine/stage/VXAseqDraw.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXResLibrary.h"
#include "platform/sound/VXSound.h"

// Keeps one parsed resource alive for all its sharers and builds decoded spans and canvases around
// it. The factories store the source first, then load or adopt the bytes and let vxReadAseq check
// them; cel() then adds spans on demand, and celEdited() drops whatever was derived from changed
// bytes. A cue sound is deleted before its stream.
VXAnimSound::~VXAnimSound() {
  delete sound;
  delete stream;
}

std::shared_ptr<VXAseqResource> VXAseqResource::fromStream(VXIStream* stream, const char** error) {
  std::shared_ptr<VXAseqResource> r(new VXAseqResource);
  // Stored before anything can fail, so that an early return frees the stream through the
  // destructor.
  r->stream_ = stream;
  std::vector<uint8_t> bytes;
  if (!stream || !vxReadWholeStream(*stream, bytes)) {
    if (error) *error = "empty stream";
    return nullptr;
  }
  if (!r->adopt(std::move(bytes), error)) return nullptr;
  return r;
}

std::shared_ptr<VXAseqResource> VXAseqResource::fromHandle(VXResHandle* handle, const char** error) {
  std::shared_ptr<VXAseqResource> r(new VXAseqResource);
  r->handle_ = handle;
  const uint8_t* data = nullptr;
  // On success the lock is kept after the bytes are copied; the destructor releases it.
  if (!handle || handle->lock(&data) != VXResHandle::kOk || !data) {
    if (error) *error = "resource not found";
    return nullptr;
  }
  if (!r->load(data, static_cast<size_t>(handle->size()), error)) return nullptr;
  return r;
}

std::shared_ptr<VXAseqResource> VXAseqResource::fromBytes(const uint8_t* data, size_t size, const char** error) {
  std::shared_ptr<VXAseqResource> r(new VXAseqResource);
  if (!r->load(data, size, error)) return nullptr;
  return r;
}

// The bytes are copied: the reader converts them in place, colour edits
// change them, and a stream's or handle's bytes may be shared memory.
bool VXAseqResource::load(const uint8_t* data, size_t size, const char** error) {
  if (!data) return false;
  return adopt(std::vector<uint8_t>(data, data + size), error);
}

// A stream's bytes are read into a vector of their own already: it is kept.
bool VXAseqResource::adopt(std::vector<uint8_t>&& bytes, const char** error) {
  // Moved into place before parsing, because info_ points into bytes_; resizing the vector later
  // would leave those pointers dangling.
  bytes_ = std::move(bytes);
  VXAseqStatus st = vxReadAseq(bytes_.data(), bytes_.size(), info_);
  if (error) *error = st.error;
  if (!st) return false;
  spans_.resize(static_cast<size_t>(info_.celCount));
  spansTried_.assign(static_cast<size_t>(info_.celCount), 0);
  return true;
}

VXAseqResource::~VXAseqResource() {
  canvases_.clear();
  delete stream_;
  if (handle_) {
    // The handle may never have been locked, as when fromHandle failed, so the lock count decides.
    if (handle_->isLoaded() && handle_->lockCount() > 0) handle_->unlock();
    delete handle_;
  }
}

VXCelRef VXAseqResource::cel(int32_t n) {
  VXCelRef ref = info_.cel(n);
  if (!ref) return ref;
  size_t k = static_cast<size_t>(n);
  if (!spansTried_[k]) {
    // Set apart from the spans, so a build that yields null is not repeated on each call.
    spansTried_[k] = 1;
    spans_[k] = VXCelSpans::build(ref);
  }
  ref.spans = spans_[k].get();
  return ref;
}

uint8_t* VXAseqResource::celRuns(int32_t n) const {
  uint8_t* at = info_.celAddress(n);
  return at ? at + VXAseqLayout::kCelHeader : nullptr;
}

// Frees the cel's canvases in every draw mode. Spans and canvas pointers obtained earlier for this
// cel are invalid afterwards and must be fetched again.
void VXAseqResource::celEdited(int32_t n) {
  if (n < 0 || n >= info_.celCount) return;
  spans_[static_cast<size_t>(n)].reset();
  spansTried_[static_cast<size_t>(n)] = 0;
  for (auto it = canvases_.begin(); it != canvases_.end();)
    it = it->first.first == n ? canvases_.erase(it) : std::next(it);
}

// Uses find, since indexing would insert an empty entry for each miss.
VXMemCanvas* VXAseqResource::celCanvas(int32_t cel, int32_t mode) const {
  auto it = canvases_.find({cel, mode});
  return it == canvases_.end() ? nullptr : it->second.get();
}

void VXAseqResource::setCelCanvas(int32_t cel, int32_t mode, VXMemCanvas* canvas) {
  // An earlier canvas under this key is deleted, so canvas must not be the one already stored.
  canvases_[{cel, mode}].reset(canvas);
}
