// The shape check of compiled scripts.
#include "engine/script/VXScriptProgram.h"

#include <cstdio>

namespace {

bool fail(std::string& error, const char* what, int32_t at) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s (record %d)", what, static_cast<int>(at));
  error = buf;
  return false;
}

// listEnds[i]: whether an operand list starting at word i is ended by -1
// inside the words.
std::vector<bool> terminatedLists(const std::vector<int16_t>& words) {
  std::vector<bool> ok(words.size(), false);
  bool seen = false;
  // Going backwards settles every start in one pass: words 5, -1, 7 give true, true, false, since
  // nothing after the 7 ends its list.
  for (size_t i = words.size(); i-- > 0;) {
    if (words[i] == -1) seen = true;
    ok[i] = seen;
  }
  return ok;
}

}  // namespace

bool vxIsScriptRecordType(int32_t type) {
  switch (type) {
    case kRecEnd: case kRecCall: case kRecProcedure: case kRecLoopStart: case kRecLoopTest:
    case kRecJumpIfFalse: case kRecJump: case kRecCondition: case kRecNop: case kRecSay:
    case kRecEndProcedure: case kRecAssign: case kRecDrop: case kRecCommand: case kRecWait:
    case kRecIdle: case kRecSchedule: case kRecExit: case kRecSuspend: case kRecResume:
    case kRecPause: case kRecDebug: case kRecSet: case kRecGet: case kRecYield: case kRecPlay:
    case kRecRelay: case kRecQuit:
      return true;
    default:
      return false;
  }
}

// For the jumps the argument is a record index, so validate must not look it up in the words. A
// type newly added to vxIsScriptRecordType counts as having operands unless it is excluded here.
bool vxRecordHasOperands(int32_t type) {
  return vxIsScriptRecordType(type) && type != kRecEnd && type != kRecJump && type != kRecJumpIfFalse &&
         type != kRecNop && type != kRecEndProcedure;
}

bool VXScriptProgram::validate(int32_t entryCount, std::string& error) const {
  if (records.empty() || records.back().type != kRecEnd) return fail(error, "no closing record", recordCount());
  // The closing record is not counted, so n is also its index.
  const int32_t n = recordCount();
  if (n > kMaxScriptRecords) return fail(error, "too many records", n);
  if (wordCount() > kMaxScriptWords) return fail(error, "too many code words", n);
  if (entryCount < 3 || entryCount > kMaxScriptEntries) return fail(error, "bad entry count", n);
  // -1 is let through as the list terminator; any other word must be a usable table index.
  for (int16_t w : words)
    if (w < -1 || w >= entryCount) return fail(error, "code word outside the variable table", n);
  const std::vector<bool> listOk = terminatedLists(words);
  bool endAfter = false;  // an end of procedure follows the record being looked at
  // Running from the last record to the first lets endAfter tell a procedure what comes later. The
  // closing record is skipped, so a type 0 met here is misplaced and refused.
  for (int32_t i = n; i-- > 0;) {
    const VXScriptRecord& r = records[i];
    if (!vxIsScriptRecordType(r.type) || r.type == kRecEnd) return fail(error, "unknown record type", i);
    if (r.type == kRecJump || r.type == kRecJumpIfFalse) {
      // A target equal to n is allowed and lands on the closing record. Since n is at most 8000, a
      // break or continue placeholder left unresolved (0xFFFF or 0xFFFE) is refused as well.
      if (r.argument > n) return fail(error, "jump outside the script", i);
    } else if (vxRecordHasOperands(r.type)) {
      if (r.argument >= words.size() || !listOk[r.argument]) return fail(error, "operand list outside the code", i);
    }
    if (r.type == kRecLoopStart) {
      // Both followers must come before the closing record: with n = 5, a loop start at 3 fails
      // because 3 + 2 reaches n. Checking this first also keeps the two reads in range.
      if (i + 2 >= n || records[i + 1].type != kRecLoopTest || records[i + 2].type != kRecJumpIfFalse)
        return fail(error, "loop start without its test", i);
    }
    if (r.type == kRecLoopTest) {
      // Start and test must share one operand list, hence the equal arguments.
      if (i == 0 || records[i - 1].type != kRecLoopStart || records[i - 1].argument != r.argument)
        return fail(error, "loop test without its start", i);
    }
    // The flag stays set once an end is seen, so one end of procedure satisfies every procedure
    // record before it.
    if (r.type == kRecProcedure && !endAfter) return fail(error, "procedure without its end", i);
    if (r.type == kRecEndProcedure) endAfter = true;
  }
  return true;
}
