// A user's variables file "user<n>.dat" of the sibling product: a 4-byte
// count of used records, then fixed 68-byte records of a name, a value and
// the time of the last change. Read whole when opened, kept in memory,
// written back when closed if a record changed. The sibling product reads
// the same bytes, so the layout never changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/paths.h"

namespace vellory {

constexpr size_t kVariableNameBytes = 32, kVariableValueBytes = 32;
constexpr size_t kVariableRecordBytes = 68;   // name, value, 4-byte time
constexpr int kVariableCapacity = 300;        // records of a user's file
constexpr size_t kVariableFileBytes = 4 + kVariableCapacity * kVariableRecordBytes;   // 20,404

// One variable. The name and the value are raw bytes: a text ended by a zero
// byte, or (values) any bytes; "empty" names a free record.
struct VariableRecord {
  std::array<char, kVariableNameBytes> name {};
  std::array<char, kVariableValueBytes> value {};
  int32_t time = 0;   // seconds since 1970 of the last change

  VariableRecord();                       // a free record made now
  explicit VariableRecord(std::string_view name);   // value " "
  VariableRecord(std::string_view name, std::string_view text);
  VariableRecord(std::string_view name, int32_t number);   // "%d" text
  VariableRecord(std::string_view name, int64_t number);   // "%ld" text
  VariableRecord(std::string_view name, double number);    // "%.0f" text

  void reset();   // free: name "empty", value " ", the rest zero bytes
  // Both set time to now. A name of 32 bytes or more frees the record
  // (false). A count above 0 copies that many raw bytes (at most 32); 0
  // copies a text shorter than 32 bytes, else the value becomes " " (false).
  bool setName(std::string_view text);
  bool setValue(const void* data, int count);
  bool setValue(int32_t number);
  bool setValue(int64_t number);
  bool setValue(double number);
  bool set(std::string_view name, const void* data, int count);   // the value only when the name fits

  std::string_view nameText() const;    // up to the first zero byte, at most 32 bytes
  std::string_view valueText() const;
  char charAt(int pos) const;           // the value's byte; 0 outside 0 to 31
  bool isFree() const { return nameText() == "empty"; }

  void read(const uint8_t* bytes);      // kVariableRecordBytes, little-endian time
  void write(uint8_t* bytes) const;
};

class VariableFile {
 public:
  // Opens the file: reads it, or creates it with free records when it does
  // not exist (its folder must). Any other failure is reported, and the
  // records stay free and are never written.
  VariableFile(int capacity, std::string path);
  // Records from an image in memory (no file): its bytes laid over a fresh one.
  VariableFile(int capacity, const uint8_t* image, size_t size);
  ~VariableFile();   // close()
  VariableFile(const VariableFile&) = delete;
  VariableFile& operator=(const VariableFile&) = delete;

  // Writes the records back when one changed and the file is still the one
  // read; false (reported) when that failed. Later calls do nothing.
  bool close();
  void abandon();    // forgets the changes: nothing is written

  // Stores a value under a name (raw bytes when count > 0, else a text);
  // false when nothing was stored.
  bool set(std::string_view name, const void* data, int count);
  int remove(std::string_view name);   // the new used count; -1 when missing
  // The value of the first record in slot order with the name (every slot is
  // searched): count 0 as text, else that many raw bytes (at most 32);
  // "empty" when missing.
  std::string get(std::string_view name, int count) const;
  const VariableRecord* lookup(std::string_view name) const;   // the same search; null when missing
  std::string modifiedDate(std::string_view name);   // local "month/day"; "" when missing
  std::string ageSeconds(std::string_view name);     // seconds since the change; "0" when missing
  int find(std::string_view name);                   // slot or -1; stops after the used records
  std::string getChar(std::string_view name, int pos);   // one byte as text; "empty" when missing
  bool add(std::string_view name, std::string_view text);   // into a free record, no lookup
  // Writes a text listing of the records beside the file ("user1.txt").
  bool writeListing() const;
  // Adds n / 30 + 1 variables "<prefix><30i>to<30i+29>" of 30 characters ch;
  // the number added.
  int addCharArray(std::string_view prefix, int n, char ch);

  int usedCount() const { return usedCount_; }
  int capacity() const { return static_cast<int>(records_.size()); }
  bool changed() const { return changed_; }
  const std::string& path() const { return path_; }
  const VariableRecord& record(int slot) const { return records_[static_cast<size_t>(slot)]; }
  std::vector<uint8_t> image() const;   // the file's bytes as they would be written

  static std::string listingPath(const std::string& path);   // ".dat" -> ".txt", else ".txt" appended

 private:
  void freshRecords(int capacity);
  void layOver(const uint8_t* bytes, size_t size);
  bool readFile();
  int firstFreeSlot(int from) const;
  bool nameFits(std::string_view name) const;
  void countOneMore();

  int usedCount_ = 0;
  int freeSlot_ = 0;      // the first free record the last find passed, -1 none
  int searchStart_ = 0;   // where add starts looking
  std::vector<VariableRecord> records_;
  std::vector<uint8_t> tail_;   // bytes after the records, kept as they were
  std::string path_;
  bool fromFile_ = false;       // read from (or created as) path_: may be written back
  bool changed_ = false;
  bool closed_ = false;
  host::FileStamp stamp_;
};

}  // namespace vellory
