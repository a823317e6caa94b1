// The per-user variables file: records, opening, lookups, upkeep and write-back.
#include "plugs/VariableFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "host/calendar.h"
#include "host/ini.h"
#include "plugs/PlugBytes.h"
#include "plugs/PlugReport.h"

namespace vellory {

namespace {

// Larger files are refused rather than read: the sibling product writes 20,404 bytes.
constexpr size_t kLargestFile = 1 << 20;

// Narrowed to 32 bits because a record holds its time in four bytes.
int32_t nowStamp() { return static_cast<int32_t>(host::wallClockSeconds()); }

// The standard 24-character form of a date, "Thu Mar  5 12:00:00 2020".
std::string dateLine(int32_t time) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  host::CalendarTime t;
  if (!host::localCalendarTime(time, t)) return "(no date)";
  char out[64];
  // The remainders keep both indexes inside the tables whatever the calendar call delivers; months
  // count from 1, so March (3) picks entry 2.
  std::snprintf(out, sizeof out, "%s %s %2d %02d:%02d:%02d %d", kDays[t.weekday % 7], kMonths[(t.month - 1) % 12],
                t.day, t.hour, t.minute, t.second, t.year);
  return out;
}

}  // namespace

// ---- VariableRecord

VariableRecord::VariableRecord() {
  // reset() leaves the time alone, so a new record has to be stamped here.
  time = nowStamp();
  reset();
}

VariableRecord::VariableRecord(std::string_view n) : VariableRecord() { setName(n); }

VariableRecord::VariableRecord(std::string_view n, std::string_view text) : VariableRecord() {
  // A string_view need not end in a zero byte, and setValue with count 0 looks for one; the copy
  // supplies it.
  std::string copy(text);
  set(n, copy.c_str(), 0);
}

VariableRecord::VariableRecord(std::string_view n, int32_t number) : VariableRecord() {
  // When the name is refused, setName has already freed the record, and skipping the value keeps
  // it that way.
  if (setName(n)) setValue(number);
}

VariableRecord::VariableRecord(std::string_view n, int64_t number) : VariableRecord() {
  if (setName(n)) setValue(number);
}

VariableRecord::VariableRecord(std::string_view n, double number) : VariableRecord() {
  if (setName(n)) setValue(number);
}

void VariableRecord::reset() {
  name.fill(0);
  value.fill(0);
  // Only the five letters are copied; the zero fill above ends the text.
  std::memcpy(name.data(), "empty", 5);
  value[0] = ' ';
}

// The time moves even when the name is refused. The longest name is 31 bytes, since the last byte
// must stay zero to end it.
bool VariableRecord::setName(std::string_view text) {
  time = nowStamp();
  if (text.size() >= kVariableNameBytes) {
    reset();
    return false;
  }
  // Clearing first matters when a shorter name replaces a longer one: the old ending would
  // otherwise remain and be written to the file.
  name.fill(0);
  std::memcpy(name.data(), text.data(), text.size());
  return true;
}

// The data must not point into this record's own value, because both branches clear the value
// before they copy. A raw count of 5 leaves 27 zero bytes behind the data; a count of 40 copies 32
// and leaves no ending zero, which is why readers go through valueText.
bool VariableRecord::setValue(const void* data, int count) {
  time = nowStamp();
  if (count > 0) {
    value.fill(0);
    std::memcpy(value.data(), data, std::min<size_t>(static_cast<size_t>(count), kVariableValueBytes));
    return true;
  }
  std::string_view text = boundedText(static_cast<const char*>(data), kVariableValueBytes);
  value.fill(0);
  // Without a zero byte among the first 32 the text comes out 32 long and is refused; 31
  // characters still fit.
  if (text.size() >= kVariableValueBytes) {
    value[0] = ' ';
    return false;
  }
  std::memcpy(value.data(), text.data(), text.size());
  return true;
}

// The longest results are 11 characters here and 20 for 64 bits, so a whole number always fits.
bool VariableRecord::setValue(int32_t number) { return setValue(std::to_string(number).c_str(), 0); }
bool VariableRecord::setValue(int64_t number) { return setValue(std::to_string(number).c_str(), 0); }

bool VariableRecord::setValue(double number) {
  char text[kVariableValueBytes + 1];
  // snprintf returns the length the full text needs, even when it was cut, so the test below
  // catches numbers that are too long: 1e40 needs 41 characters and is refused.
  int n = std::snprintf(text, sizeof text, "%.0f", number);
  if (n < 0 || static_cast<size_t>(n) >= kVariableValueBytes) {   // does not fit: " ", as for any long text
    time = nowStamp();
    value.fill(0);
    value[0] = ' ';
    return false;
  }
  return setValue(text, 0);
}

bool VariableRecord::set(std::string_view n, const void* data, int count) { return setName(n) && setValue(data, count); }

std::string_view VariableRecord::nameText() const { return boundedText(name.data(), name.size()); }
std::string_view VariableRecord::valueText() const { return boundedText(value.data(), value.size()); }

char VariableRecord::charAt(int pos) const {
  return pos >= 0 && static_cast<size_t>(pos) < kVariableValueBytes ? value[static_cast<size_t>(pos)] : '\0';
}

// The name lies at offset 0, the value at 32 and the time at 64; write() must keep to the same
// offsets.
void VariableRecord::read(const uint8_t* bytes) {
  std::memcpy(name.data(), bytes, kVariableNameBytes);
  std::memcpy(value.data(), bytes + kVariableNameBytes, kVariableValueBytes);
  time = readLe32(bytes + kVariableNameBytes + kVariableValueBytes);
}

void VariableRecord::write(uint8_t* bytes) const {
  std::memcpy(bytes, name.data(), kVariableNameBytes);
  std::memcpy(bytes + kVariableNameBytes, value.data(), kVariableValueBytes);
  writeLe32(bytes + kVariableNameBytes + kVariableValueBytes, time);
}

// ---- VariableFile: opening and closing

void VariableFile::freshRecords(int capacity) {
  // One record is made and copied into each slot, so all fresh records share a single time. A
  // negative capacity gives no slots.
  records_.assign(static_cast<size_t>(std::max(capacity, 0)), VariableRecord());
  usedCount_ = 0;
}

// Whatever the bytes hold replaces the fresh image byte for byte, as far as
// they go: a file cut short keeps free records (and a zero count) beyond its end.
void VariableFile::layOver(const uint8_t* bytes, size_t size) {
  // With a file of 100 bytes, the count and the first record take 72, and the other 28 cover the
  // start of the second name; its last 4 bytes, its value and its time stay those of the fresh
  // record.
  std::vector<uint8_t> img = image();
  size_t n = std::min(size, img.size());
  // An empty file may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (n > 0) std::memcpy(img.data(), bytes, n);
  // The count is taken as the file states it, not recounted, so it may disagree with the records;
  // find() and the counting below have to cope with that.
  usedCount_ = readLe32(img.data());
  for (size_t i = 0; i < records_.size(); ++i) records_[i].read(img.data() + 4 + i * kVariableRecordBytes);
  // Bytes beyond the last slot are kept so that close() can append them again; a shorter file
  // leaves this empty.
  tail_.assign(bytes + n, bytes + size);
}

VariableFile::VariableFile(int capacity, const uint8_t* bytes, size_t size) {
  freshRecords(capacity);
  if (bytes) layOver(bytes, size);
}

VariableFile::VariableFile(int capacity, std::string path) : path_(std::move(path)) {
  freshRecords(capacity);
  if (!path_.empty()) fromFile_ = readFile();
}

// Reads the file, or creates it when it is missing; false (reported) when
// neither worked, and the records stay free.
bool VariableFile::readFile() {
  // The second pass serves one case: the file was missing, then appeared before it could be
  // created.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<uint8_t> bytes;
    std::string error;
    switch (host::readStampedFile(path_, kLargestFile, bytes, stamp_, error)) {
      case host::ReadResult::Read:
        layOver(bytes.data(), bytes.size());
        return true;
      case host::ReadResult::Failed:
        reportPlugProblem("cannot read " + path_ + " (" + error + "); its variables are left alone");
        return false;
      case host::ReadResult::Missing: {
        std::vector<uint8_t> img = image();
        bool taken = false;
        if (host::createFileAtomically(path_, img.data(), img.size(), stamp_, taken, error)) return true;
        if (!taken) {   // the file appeared meanwhile: it is read instead
          reportPlugProblem(error);
          return false;
        }
        break;
      }
    }
  }
  reportPlugProblem("cannot read " + path_ + ": it keeps appearing and disappearing");
  return false;
}

VariableFile::~VariableFile() { close(); }

// Marking the file closed makes the destructor's close() return at once. The records in memory
// keep their changes.
void VariableFile::abandon() { closed_ = true; }

bool VariableFile::close() {
  if (closed_) return true;
  // Set before anything can fail, so that the destructor neither tries nor reports again after an
  // explicit close() that failed.
  closed_ = true;
  if (!changed_) return true;
  if (!fromFile_) {
    if (path_.empty()) return true;   // records in memory only
    reportPlugProblem("the changed variables of " + path_ + " are not written: the file could not be read");
    return false;
  }
  if (!host::isWritableFile(path_)) {
    reportPlugProblem("the changed variables of " + path_ + " are not written: the file is read-only");
    return false;
  }
  std::vector<uint8_t> img = image();
  // image() covers the count and the records only; the kept bytes must follow them or the file
  // would shrink.
  img.insert(img.end(), tail_.begin(), tail_.end());
  std::string error;
  bool changedMeanwhile = false;
  if (host::replaceFileIfUnchanged(path_, img.data(), img.size(), stamp_, stamp_, changedMeanwhile, error)) {
    changed_ = false;
    return true;
  }
  reportPlugProblem("the changed variables of " + path_ + " are not written: " + error);
  return false;
}

std::vector<uint8_t> VariableFile::image() const {
  std::vector<uint8_t> img(4 + records_.size() * kVariableRecordBytes);
  writeLe32(img.data(), usedCount_);
  for (size_t i = 0; i < records_.size(); ++i) records_[i].write(img.data() + 4 + i * kVariableRecordBytes);
  return img;
}

// ---- Lookups

const VariableRecord* VariableFile::lookup(std::string_view name) const {
  // The used count is ignored here, unlike in find(). With a count of 1 and the slots A, free, B,
  // this search reaches B while find() stops at the free slot. Free records take part too, under
  // the name "empty".
  for (const VariableRecord& r : records_)
    if (r.nameText() == name) return &r;
  return nullptr;
}

std::string VariableFile::get(std::string_view name, int count) const {
  const VariableRecord* r = lookup(name);
  if (!r) return "empty";
  if (count <= 0) return std::string(r->valueText());
  // Built with an explicit length, so zero bytes inside the value are kept and count past them.
  return std::string(r->value.data(), std::min<size_t>(static_cast<size_t>(count), kVariableValueBytes));
}

// Besides searching, this notes the first free slot it passes: freeSlot_ for set() right
// afterwards, searchStart_ for a later add(). A zero count returns before any slot is looked at,
// leaving searchStart_ as it was.
int VariableFile::find(std::string_view name) {
  freeSlot_ = -1;
  if (usedCount_ == 0) return -1;
  int usedPassed = 0;
  for (int i = 0; i < capacity(); ++i) {
    const VariableRecord& r = records_[static_cast<size_t>(i)];
    if (r.isFree()) {
      if (freeSlot_ == -1) freeSlot_ = searchStart_ = i;
      // The search ends only at a free slot, once as many used records as the count states have
      // gone by. The slot was noted just above, so set() can still use it. A count that is too
      // high merely makes the search run to the last slot.
      if (usedPassed == usedCount_) return -1;
    } else {
      if (r.nameText() == name) return i;
      ++usedPassed;
    }
  }
  return -1;
}

std::string VariableFile::modifiedDate(std::string_view name) {
  int slot = find(name);
  host::CalendarTime t;
  // The slot must be tested first, because record() does not check its index.
  if (slot < 0 || !host::localCalendarTime(record(slot).time, t)) return "";
  return std::to_string(t.month) + "/" + std::to_string(t.day);
}

std::string VariableFile::ageSeconds(std::string_view name) {
  int slot = find(name);
  if (slot < 0) return "0";
  return std::to_string(host::wallClockSeconds() - record(slot).time);
}

std::string VariableFile::getChar(std::string_view name, int pos) {
  int slot = find(name);
  if (slot < 0) return "empty";
  char c = record(slot).charAt(pos);
  // A zero byte and a position outside the value both give an empty text, which differs from the
  // "empty" of a missing variable.
  return c ? std::string(1, c) : std::string();
}

// ---- Upkeep

bool VariableFile::nameFits(std::string_view name) const {
  // A zero byte inside a name would end it early when read back: the record would answer to the
  // part before it and not to the name given.
  return name.size() < kVariableNameBytes && name.find('\0') == std::string_view::npos;
}

void VariableFile::countOneMore() {
  // The count may have come from the file with any value, so it stops at the limit rather than
  // overflow.
  if (usedCount_ < std::numeric_limits<int>::max()) ++usedCount_;
  changed_ = true;
}

int VariableFile::firstFreeSlot(int from) const {
  for (int i = std::max(from, 0); i < capacity(); ++i)
    if (records_[static_cast<size_t>(i)].isFree()) return i;
  return -1;
}

bool VariableFile::set(std::string_view name, const void* data, int count) {
  if (!nameFits(name) || count < 0) return false;
  VariableRecord probe;   // the value must fit before anything changes
  // Trying the value on a spare record protects the old one: a text that is too long would
  // otherwise replace it with " ".
  if (!probe.setValue(data, count)) return false;
  int slot = find(name);
  if (slot >= 0) {
    records_[static_cast<size_t>(slot)].setValue(data, count);
    changed_ = true;
    return true;
  }
  // A zero count ends find at once; the first free record is taken then
  // (never a used one of a damaged file).
  int target = freeSlot_ >= 0 ? freeSlot_ : firstFreeSlot(0);
  if (target < 0) return false;
  // Name and value were both checked above, so this cannot fail halfway and the result needs no
  // test.
  records_[static_cast<size_t>(target)].set(name, data, count);
  countOneMore();
  return true;
}

int VariableFile::remove(std::string_view name) {
  int slot = find(name);
  if (slot < 0) return -1;
  // The slot is freed in place and the others do not move up, so slot numbers stay valid. The
  // freed record keeps its old time.
  records_[static_cast<size_t>(slot)].reset();
  if (usedCount_ > std::numeric_limits<int>::min()) --usedCount_;
  changed_ = true;
  return usedCount_;
}

bool VariableFile::add(std::string_view name, std::string_view text) {
  if (!nameFits(name) || text.size() >= kVariableValueBytes || text.find('\0') != std::string_view::npos) return false;
  // The search starts at the slot find() last noted, and wraps to the beginning if nothing is free
  // from there on. As no name is looked up, the same name can be stored twice; searches then
  // return the one in the lower slot.
  int slot = firstFreeSlot(searchStart_);
  if (slot < 0 && searchStart_ != 0) {
    searchStart_ = 0;
    slot = firstFreeSlot(0);
  }
  if (slot < 0) return false;
  std::string copy(text);
  records_[static_cast<size_t>(slot)].set(name, copy.c_str(), 0);
  countOneMore();
  return true;
}

int VariableFile::addCharArray(std::string_view prefix, int n, char ch) {
  if (n < 0) return 0;
  // For n = 65 this is 2, giving the ranges 0to29, 30to59 and 60to89. 64 bits are used because the
  // end of the last range can exceed an int when n is near its limit.
  int64_t last = n / 30;
  auto nameOf = [&](int64_t i) {
    return std::string(prefix) + std::to_string(30 * i) + "to" + std::to_string(30 * i + 29);
  };
  if (!nameFits(nameOf(last)) || !nameFits(prefix)) return 0;   // the longest name decides: all or none
  std::string value(30, ch);
  int added = 0;
  for (int64_t i = 0; i <= last; ++i) {
    if (!add(nameOf(i), value)) break;   // full: the rest would fail too
    ++added;
  }
  return added;
}

std::string VariableFile::listingPath(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The file name itself must have four characters, which also keeps the substr start from
  // wrapping below zero: "x/a.dat" becomes "x/a.txt", while "x/dat" becomes "x/dat.txt".
  if (path.size() >= nameStart + 4 && host::sameTextIgnoringCase(std::string_view(path).substr(path.size() - 4), ".dat"))
    return path.substr(0, path.size() - 4) + ".txt";
  return path + ".txt";
}

bool VariableFile::writeListing() const {
  if (path_.empty()) return false;
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "# of used variables = %4d \n", usedCount_);
  text += line;
  // Free slots are listed as well, and the state shown is the one in memory, which may be ahead of
  // the file.
  for (int i = 0; i < capacity(); ++i) {
    const VariableRecord& r = record(i);
    // The copies give %s its ending zero, which a value filling all 32 bytes lacks. A raw value is
    // shown only up to its first zero byte.
    std::string name(r.nameText()), value(r.valueText());
    std::snprintf(line, sizeof line, " %3d) %-32s = %-32s modified %s\n", i, name.c_str(), value.c_str(),
                  dateLine(r.time).c_str());
    text += line;
  }
  std::string target = listingPath(path_), error;
  if (host::writeFileAtomically(target, text.data(), text.size(), error)) return true;
  reportPlugProblem("cannot write the listing " + target + ": " + error);
  return false;
}

}  // namespace vellory
