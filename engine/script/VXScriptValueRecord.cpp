// The compiled-format value record of a VXScriptValue: fields one by one,
// little-endian, with a bounded reader that refuses short or damaged data.
#include <cstdio>
#include <cstring>

#include "engine/script/VXScriptValue.h"

namespace {

// Writes a value as a run of unlabelled fields and rebuilds it from such bytes. Since nothing in a
// record names its fields, writeRecord and readRecord must keep the same order and the same
// conditions for optional ones. The reader moves the caller's cursor forward, checks each size
// against the bytes left, and stops with false at the first that does not fit. kAbsent in place of
// a length or count separates a missing item from an empty one.
constexpr uint32_t kAbsent = 0xFFFFFFFFu;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void putBytes(std::vector<uint8_t>& out, bool present, const std::string& s) {
  // An absent text takes four bytes of 0xFF, a present but empty one a zero length, so hasText_
  // survives the round trip.
  if (!present) return put32(out, kAbsent);
  put32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

bool get32(const uint8_t*& c, const uint8_t* end, bool swapped, uint32_t& v) {
  return VXScriptValue::readField(&v, c, end, 4, swapped);
}

// A u32 length then that many bytes; kAbsent means none.
bool getBytes(const uint8_t*& c, const uint8_t* end, bool swapped, bool& present, std::string& s) {
  uint32_t n = 0;
  if (!get32(c, end, swapped, n)) return false;
  present = n != kAbsent;
  s.clear();
  if (!present) return true;
  // Compared with the bytes left before anything is copied, without forming a pointer past the
  // end.
  if (n > static_cast<size_t>(end - c)) return false;
  s.assign(reinterpret_cast<const char*>(c), n);
  c += n;
  return true;
}

}  // namespace

bool VXScriptValue::readField(void* destination, const uint8_t*& cursor, const uint8_t* end, size_t size, bool swapped) {
  if (!cursor || !end || cursor > end || static_cast<size_t>(end - cursor) < size || (size != 1 && size != 2 && size != 4))
    return false;
  uint8_t bytes[4];
  std::memcpy(bytes, cursor, size);
  cursor += size;
  // Fields are stored little-endian; a swapped file holds them big-endian.
  uint32_t v = 0;
  // Stored bytes 01 02 give 1 + 2 * 256 = 513, or 258 when swapped. Building the value by shifts
  // makes it independent of the machine's byte order.
  for (size_t i = 0; i < size; ++i) v |= static_cast<uint32_t>(bytes[swapped ? size - 1 - i : i]) << (8 * i);
  if (size == 1) *static_cast<uint8_t*>(destination) = static_cast<uint8_t>(v);
  else if (size == 2) *static_cast<uint16_t*>(destination) = static_cast<uint16_t>(v);
  else *static_cast<uint32_t*>(destination) = v;
  return true;
}

void VXScriptValue::writeRecord(std::vector<uint8_t>& out) const {
  // text_ and length_ are written directly below, so a pending number must be printed first.
  if (typing_ & kTextStale) printText();
  put32(out, kind_);
  put32(out, type_);
  if (type_ == kTypeInteger) put32(out, static_cast<uint32_t>(int_));
  if (type_ == kTypeNumber) {
    char buf[40];
    // Only 15 digits are stored, so a number may load slightly changed. The longest form stays
    // well under the 39 characters readRecord accepts.
    int n = std::snprintf(buf, sizeof buf, "%.15g", number_);
    put16(out, static_cast<uint16_t>(n));
    out.insert(out.end(), buf, buf + n);
  }
  put32(out, elementCount_);
  put32(out, link_);
  put32(out, static_cast<uint32_t>(length_));
  put32(out, static_cast<uint32_t>(flags_));
  putBytes(out, hasName_, name_);
  putBytes(out, hasText_, text_);
  if (indexes_.empty()) return put32(out, kAbsent);
  put32(out, static_cast<uint32_t>(indexes_.size()));
  for (uint16_t i : indexes_) put16(out, i);
}

bool VXScriptValue::readRecord(const uint8_t*& c, const uint8_t* end, bool swapped) {
  // Done while type_ and object_ still describe the old value; the object is gone even if the
  // record then fails to read.
  release(true);
  if (typing_ & kTextStale) printText();
  // Counted before reading, because name_ is overwritten midway and may have changed even when
  // false is returned.
  if (entry_ >= 0) ++renames_;
  typing_ = 0;  // fields and text as stored: nothing known about how they relate
  uint32_t kind = 0, type = 0, count = 0, link = 0, length = 0, flags = 0;
  if (!get32(c, end, swapped, kind) || !get32(c, end, swapped, type)) return false;
  if (kind > kValueExpression || type > kTypeNumber) return false;
  int32_t integer = 0;
  double number = 0.0;
  if (type == kTypeInteger) {
    uint32_t v = 0;
    if (!get32(c, end, swapped, v)) return false;
    integer = static_cast<int32_t>(v);
    number = integer;
  } else if (type == kTypeNumber) {
    uint16_t n = 0;
    // At most 39 characters leave a zero byte in buf, which strtod needs to stop.
    if (!readField(&n, c, end, 2, swapped) || n > end - c || n > 39) return false;
    char buf[40] = {};
    std::memcpy(buf, c, n);
    c += n;
    number = std::strtod(buf, nullptr);
  }
  if (!get32(c, end, swapped, count) || !get32(c, end, swapped, link) || !get32(c, end, swapped, length) ||
      !get32(c, end, swapped, flags))
    return false;
  if (!getBytes(c, end, swapped, hasName_, name_) || !getBytes(c, end, swapped, hasText_, text_)) return false;
  uint32_t n = 0;
  if (!get32(c, end, swapped, n)) return false;
  indexes_.clear();
  if (n != kAbsent) {
    // Dividing the bytes left avoids the overflow that doubling n could cause, and a false count
    // is refused before resize allocates for it.
    if (n > static_cast<size_t>(end - c) / 2) return false;
    indexes_.resize(n);
    for (uint16_t& i : indexes_)
      if (!readField(&i, c, end, 2, swapped)) return false;
  }
  // These fields change only once the whole record has been read, but name, text and indexes were
  // filled directly, so after false the value can mix old and new.
  kind_ = kind;
  type_ = type;
  int_ = integer;
  number_ = number;
  elementCount_ = count;
  link_ = link;
  length_ = static_cast<int32_t>(length);
  flags_ = static_cast<int32_t>(flags);
  object_ = nullptr;
  bound_ = false;
  if (type_ == kTypeObject) {  // objects are never stored: the entry loads empty
    type_ = kTypeNone;
    text_.clear();
    hasText_ = false;
    length_ = -1;
  }
  return true;
}
