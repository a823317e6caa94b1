// VXScriptProgram: a compiled script as the interpreter runs it (records and
// operand code words), its limits, and the shape check that both the compiler's
// output and every compiled file read from outside must pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Record types. Keyword statements use their keyword's code; the rest are made
// only by the compiler.
enum VXScriptRecordType : int32_t {
  kRecEnd = 0,            // closing record: the script rests here
  kRecCall = 6,
  kRecProcedure = 7,
  kRecLoopStart = 8,
  kRecLoopTest = 9,
  kRecJumpIfFalse = 10,
  kRecJump = 11,
  kRecCondition = 12,
  kRecNop = 13,           // end of an if block, or a converted else
  kRecSay = 14,
  kRecEndProcedure = 15,
  kRecElse = 17,          // only while compiling: always turned into 13
  kRecAssign = 18,
  kRecDrop = 19,
  kRecCommand = 21,
  kRecWait = 22,
  kRecIdle = 23,
  kRecSchedule = 24,
  kRecExit = 25,
  kRecSuspend = 26,
  kRecResume = 27,
  kRecPause = 28,
  kRecDebug = 29,
  kRecSet = 35,
  kRecGet = 36,
  kRecYield = 37,
  kRecPlay = 40,
  kRecRelay = 45,
  kRecQuit = 46,
  kRecTypeCount = 47,     // size of dispatch tables
};

// One statement: its type and either the code-word index where its operand
// list starts or, for jumps, a record index.
struct VXScriptRecord {
  int32_t type = kRecEnd;
  uint16_t argument = 0;
  bool operator==(const VXScriptRecord&) const = default;
};

// Placeholders of break and continue before their loop is closed.
inline constexpr uint16_t kBreakPlaceholder = 0xFFFF;
inline constexpr uint16_t kContinuePlaceholder = 0xFFFE;

// Limits of one script (the compiler's working arrays; stored scripts came
// from the same compiler).
inline constexpr int32_t kMaxScriptRecords = 8000;
inline constexpr int32_t kMaxScriptWords = 20000;
inline constexpr int32_t kMaxScriptBlocks = 2048;
inline constexpr int32_t kMaxScriptEntries = 32768;  // code words are 16-bit entry numbers
inline constexpr int32_t kMaxScriptSourceBytes = 65535;

struct VXScriptProgram {
  // The records, closed by one record of type 0 (so records.size() is the
  // record count plus one once the program is complete).
  std::vector<VXScriptRecord> records;
  // Operand lists: variable-table entry numbers, each list ended by -1.
  std::vector<int16_t> words;

  int32_t recordCount() const { return records.empty() ? 0 : static_cast<int32_t>(records.size()) - 1; }
  int32_t wordCount() const { return static_cast<int32_t>(words.size()); }
  void clear() {
    records.clear();
    words.clear();
  }
  bool operator==(const VXScriptProgram&) const = default;

  // Whether the program is safe to run against a table of `entryCount`
  // entries: closed by type 0, known record types only, jump targets within
  // the records, every operand list inside the code words and ended by -1,
  // every entry number inside the table, each loop start followed by its loop
  // test and jump, each loop test preceded by its loop start, each procedure
  // followed by an end of procedure. On failure `error` names the fault.
  bool validate(int32_t entryCount, std::string& error) const;
};

// Whether a record type is one the compiler makes (17 never survives).
bool vxIsScriptRecordType(int32_t type);
// Whether the interpreter reads the record's argument as an operand list.
bool vxRecordHasOperands(int32_t type);
