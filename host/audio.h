// Sound output: one device that plays unsigned 8-bit mono buffers in the
// order they were queued. The caller numbers its buffers (slots); the device
// copies each buffer when it is queued and reports, per slot, whether it has
// started and whether it has been played to its end. SDL plays on its own
// thread; every call here hands over under the device lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::audio {

constexpr int kMaxSlots = 64;           // slot numbers 0..kMaxSlots-1
constexpr size_t kMaxBufferBytes = 16384;

bool open(uint32_t rate);   // opens (or reopens at another rate) playing; false for rate 0 or no device
void close();               // drops every buffer and closes; nothing when closed
bool isOpen();
uint32_t rate();            // samples per second of the open device, 0 when closed

void pause();               // stops consuming; queued buffers stay queued
void resume();
bool isPaused();

void reset();               // drops every queued buffer; every slot becomes free

// Queues a copy of the buffer behind the ones already queued. False when no
// device is open, the slot is out of range or still queued, or the length is 0
// or above kMaxBufferBytes.
bool submit(int slot, const uint8_t* data, size_t length);
// Replaces the bytes of a queued buffer that the device has not started.
// False (nothing changes) once it has started, or when the slot is not queued.
bool rewrite(int slot, const uint8_t* data, size_t length);
bool started(int slot);     // the device has begun playing the slot's buffer
bool done(int slot);        // played to its end; stays so until release or reset
void release(int slot);     // frees a done slot (a queued one stays queued)

}  // namespace host::audio
