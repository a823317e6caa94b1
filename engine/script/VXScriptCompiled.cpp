// Reading, checking, writing and byte-swapping compiled scripts.
#include "engine/script/VXScriptCompiled.h"

#include <cstring>

#include "engine/script/VXScriptValue.h"
#include "engine/script/VXSymbolTable.h"

// Turns compiled scripts from bytes into a program plus table entries and back, and converts a
// native file to the byte-swapped form. vxReadCompiled() runs one Cursor through records, code
// words and value entries, checks the entries for cycles, and last validates the program against
// the entry count; a failing step ends the chain with its error text. vxWriteCompiled() puts out
// the same layout behind a format byte, which the reader expects to be already consumed. Swapper
// walks that layout on its own, so a format change has to be made in reader, writer and Swapper
// alike.
VXCompiledScript::VXCompiledScript() = default;
// Defined here because the header only forward-declares VXScriptValue, and destroying the
// unique_ptr entries needs the complete type.
VXCompiledScript::~VXCompiledScript() = default;
VXCompiledScript::VXCompiledScript(VXCompiledScript&&) noexcept = default;
VXCompiledScript& VXCompiledScript::operator=(VXCompiledScript&&) noexcept = default;

namespace {

// Smallest value record: six u32 fields and three absent byte runs.
constexpr size_t kMinValueRecord = 9 * 4;
constexpr size_t kMaxExpressionCode = 4096;

// Every read of the header and code goes through here and fails at the end.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t size, bool swapped) : p_(data), end_(data + size), swapped_(swapped) {}
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!VXScriptValue::readField(&u, p_, end_, 4, swapped_)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool u16(uint16_t& v) { return VXScriptValue::readField(&v, p_, end_, 2, swapped_); }
  bool u8(uint8_t& v) { return VXScriptValue::readField(&v, p_, end_, 1, swapped_); }
  size_t left() const { return static_cast<size_t>(end_ - p_); }
  // Handed out by reference so that readRecord() moves the same position the field reads use.
  const uint8_t*& position() { return p_; }
  const uint8_t* end() const { return end_; }
  bool swapped() const { return swapped_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  bool swapped_;
};

bool refuse(std::string& error, const char* what) {
  error = what;
  return false;
}

bool readCode(Cursor& c, VXScriptProgram& program, std::string& error) {
  int32_t n = 0;
  if (!c.i32(n)) return refuse(error, "no record count");
  // A record takes three bytes, so 100 records need 300 bytes left; testing this before the resize
  // keeps a wrong count from causing a huge allocation.
  if (n < 0 || n > kMaxScriptRecords || static_cast<size_t>(n) * 3 > c.left()) return refuse(error, "bad record count");
  program.records.resize(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t type = 0;
    uint16_t arg = 0;
    if (!c.u8(type) || !c.u16(arg)) return refuse(error, "short records");
    program.records[static_cast<size_t>(i)] = {type, arg};
  }
  program.records.back() = {kRecEnd, 0};
  int32_t m = 0;
  if (!c.i32(m)) return refuse(error, "no code-word count");
  if (m < 0 || m > kMaxScriptWords || static_cast<size_t>(m) * 2 > c.left()) return refuse(error, "bad code-word count");
  program.words.resize(static_cast<size_t>(m));
  for (int16_t& w : program.words) {
    uint16_t u = 0;
    if (!c.u16(u)) return refuse(error, "short code words");
    w = static_cast<int16_t>(u);
  }
  return true;
}

// The entries a value's evaluation reads: its parts, operands or alias target.
void references(const VXScriptValue& v, std::vector<uint32_t>& out) {
  out.clear();
  if (v.flags() == kFlagAlias && v.link() != 0) out.push_back(v.link());
  if (v.kind() == kValueDotted || v.kind() == kValueSubstring || v.kind() == kValueExpression)
    for (uint16_t i : v.indexes())
      if (i != kNoIndex) out.push_back(i);
}

bool checkValue(const VXScriptValue& v, uint32_t count, std::string& error) {
  if (!v.hasName()) return refuse(error, "entry without a name");
  if (v.flags() < kFlagAlias || v.flags() > kFlagReferrer) return refuse(error, "bad entry flags");
  // Compared with the full table count, not with the entries read so far, so an entry may refer to
  // a later one.
  if (v.link() >= count || v.elementCount() >= count) return refuse(error, "entry link outside the table");
  const std::vector<uint16_t>& ix = v.indexes();
  // kNoIndex passes only in a substring's second and third place; its first index has to name an
  // entry.
  for (size_t k = 0; k < ix.size(); ++k)
    if (ix[k] >= count && !(v.kind() == kValueSubstring && k > 0 && ix[k] == kNoIndex))
      return refuse(error, "entry index outside the table");
  switch (v.kind()) {
    case kValuePlain:
    case kValueLiteral:
      if (!ix.empty()) return refuse(error, "indexes on a plain entry");
      if (v.hasText() && v.length() != static_cast<int32_t>(v.rawText().size()))
        return refuse(error, "entry length does not match its text");
      return true;
    case kValueDotted:
      if (ix.empty() || v.length() != static_cast<int32_t>(ix.size())) return refuse(error, "bad dotted name");
      return true;
    case kValueSubstring:
      if (ix.size() != 3 || (v.length() != 1 && v.length() != 2)) return refuse(error, "bad substring form");
      return true;
    case kValueExpression:
      if (!v.hasText() || v.rawText().size() > kMaxExpressionCode || v.length() != static_cast<int32_t>(ix.size()) ||
          !vxExpressionCodeValid(v.rawText(), ix.size()))
        return refuse(error, "bad expression code");
      return true;
    default:
      return refuse(error, "bad entry kind");
  }
}

// Evaluating an entry must never come back to itself: no cycle through
// parts, operands or alias links (an iterative depth-first walk).
bool acyclic(const std::vector<std::unique_ptr<VXScriptValue>>& entries, std::string& error) {
  // Entries 0 to 2 are not in the file, so table entry e sits at entries[e - 3]; links to those
  // three are legal and are not followed.
  const size_t first = 3, count = entries.size() + first;
  std::vector<uint8_t> state(count, 0);  // 0 new, 1 on the path, 2 done
  std::vector<std::pair<uint32_t, size_t>> stack;
  std::vector<std::vector<uint32_t>> refs(count);
  for (size_t e = first; e < count; ++e) references(*entries[e - first], refs[e]);
  for (size_t root = first; root < count; ++root) {
    if (state[root]) continue;
    stack.push_back({static_cast<uint32_t>(root), 0});
    state[root] = 1;
    while (!stack.empty()) {
      // Both names refer into the stack's storage, which push_back below may move, so next is
      // advanced before the push and neither is used after it.
      auto& [node, next] = stack.back();
      if (next == refs[node].size()) {
        state[node] = 2;
        stack.pop_back();
        continue;
      }
      uint32_t to = refs[node][next++];
      if (to < first || state[to] == 2) continue;
      // With 5 -> 6 -> 5 the walk meets 5 while it is still on the path and refuses; an entry
      // shared by two others is done by the second visit and passes.
      if (state[to] == 1) return refuse(error, "entries refer to each other in a cycle");
      state[to] = 1;
      stack.push_back({to, 0});
    }
  }
  return true;
}

bool readEntries(Cursor& c, VXCompiledScript& out, std::string& error) {
  int32_t v = 0;
  if (!c.i32(v)) return refuse(error, "no entry count");
  // The count includes the three entries not stored, and each stored one takes at least 36 bytes:
  // a count of 5 needs 72 bytes left.
  if (v < 3 || v > kMaxScriptEntries || static_cast<size_t>(v - 3) > c.left() / kMinValueRecord)
    return refuse(error, "bad entry count");
  out.entries.reserve(static_cast<size_t>(v - 3));
  for (int32_t e = 3; e < v; ++e) {
    auto value = std::make_unique<VXScriptValue>();
    if (!value->readRecord(c.position(), c.end(), c.swapped())) return refuse(error, "damaged entry");
    if (!checkValue(*value, static_cast<uint32_t>(v), error)) return false;
    out.entries.push_back(std::move(value));
  }
  // The walk also follows links to later entries, so it waits until all are read and their links
  // are known to lie in the table.
  return acyclic(out.entries, error);
}

}  // namespace

// Counts the items still missing instead of recursing: an operand or 'z' fills one place, an
// operator fills one and opens one or two. For "s+tt" need goes 1, 2, 1, 0 with two operands seen,
// so the code is valid for operands == 2; empty code leaves need at 1 and fails.
bool vxExpressionCodeValid(const std::string& code, size_t operands) {
  static const char kBinary[] = "+-<>=#*/\\%@^";
  size_t need = 1, seen = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    if (need == 0) return false;  // items after a complete expression
    --need;
    const char c = code[i];
    if (c == 't') ++seen;
    else if (c == 's') {
      // strchr also finds the terminating zero of kBinary, so a zero byte has to be refused before
      // it could pass for a binary operator.
      if (++i == code.size() || code[i] == '\0') return false;
      if (code[i] == '~' || code[i] == '$') need += 1;
      else if (std::strchr(kBinary, code[i])) need += 2;
      else return false;
    } else if (c != 'z') {
      return false;
    }
  }
  return need == 0 && seen == operands;
}

bool vxReadCompiled(const uint8_t* data, size_t size, bool swapped, VXCompiledScript& out, std::string& error) {
  out = VXCompiledScript();
  if (!data) size = 0;
  static const uint8_t kNothing = 0;
  // Null data gives an empty range over a real byte, so the first read fails without arithmetic on
  // a null pointer.
  Cursor c(data ? data : &kNothing, size, swapped);
  bool ok = readCode(c, out.program, error) && readEntries(c, out, error) &&
            out.program.validate(static_cast<int32_t>(out.entries.size()) + 3, error);
  if (!ok) out = VXCompiledScript();
  return ok;
}

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Walks a native file and reverses every integer field in place.
class Swapper {
 public:
  explicit Swapper(std::vector<uint8_t>& f) : f_(f) {}
  bool run() {
    if (f_.empty() || f_[0] != kCompiledNative) return false;
    f_[0] = kCompiledSwapped;
    pos_ = 1;
    uint32_t n = 0;
    if (!field32(n)) return false;
    for (uint32_t i = 0; i < n; ++i)
      if (!skip(1) || !field16()) return false;
    if (!field32(n)) return false;
    for (uint32_t i = 0; i < n; ++i)
      if (!field16()) return false;
    if (!field32(n) || n < 3) return false;
    for (uint32_t e = 3; e < n; ++e)
      if (!valueRecord()) return false;
    // Bytes left over mean the layout was misread, so the walk has to stop exactly at the end.
    return pos_ == f_.size();
  }

 private:
  bool valueRecord() {
    uint32_t kind = 0, type = 0, len = 0;
    if (!field32(kind) || !field32(type)) return false;
    if (type == 3 && !field32(len)) return false;
    if (type == 4) {
      uint32_t n = 0;
      if (pos_ + 2 > f_.size()) return false;
      // The length is taken in native order before field16() reverses its two bytes.
      n = f_[pos_] | (f_[pos_ + 1] << 8);
      if (!field16() || !skip(n)) return false;
    }
    for (int i = 0; i < 4; ++i)
      if (!field32(len)) return false;
    // 0xFFFFFFFF marks an absent run, which has no bytes to skip.
    for (int i = 0; i < 2; ++i)
      if (!field32(len) || (len != 0xFFFFFFFFu && !skip(len))) return false;
    // The last run counts 16-bit items rather than bytes, and each is reversed.
    if (!field32(len)) return false;
    if (len == 0xFFFFFFFFu) return true;
    for (uint32_t i = 0; i < len; ++i)
      if (!field16()) return false;
    return true;
  }
  bool skip(size_t n) {
    // pos_ never exceeds the size, so this subtraction cannot wrap, while pos_ + n might.
    if (n > f_.size() - pos_) return false;
    pos_ += n;
    return true;
  }
  // Reads a little-endian field, then reverses it.
  bool field32(uint32_t& v) {
    if (f_.size() - pos_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(f_[pos_ + i]) << (8 * i);
    std::swap(f_[pos_], f_[pos_ + 3]);
    std::swap(f_[pos_ + 1], f_[pos_ + 2]);
    pos_ += 4;
    return true;
  }
  bool field16() {
    if (f_.size() - pos_ < 2) return false;
    std::swap(f_[pos_], f_[pos_ + 1]);
    pos_ += 2;
    return true;
  }
  std::vector<uint8_t>& f_;
  size_t pos_ = 0;
};

}  // namespace

void vxWriteCompiled(const VXScriptProgram& program, const VXSymbolTable& table, std::vector<uint8_t>& out) {
  out.clear();
  out.push_back(kCompiledNative);
  const int32_t n = program.recordCount();
  put32(out, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    out.push_back(static_cast<uint8_t>(program.records[static_cast<size_t>(i)].type));
    put16(out, program.records[static_cast<size_t>(i)].argument);
  }
  put32(out, static_cast<uint32_t>(program.wordCount()));
  for (int16_t w : program.words) put16(out, static_cast<uint16_t>(w));
  put32(out, static_cast<uint32_t>(table.count()));
  table.writeAll(out);
}

bool vxSwapCompiled(std::vector<uint8_t>& file) { return Swapper(file).run(); }
