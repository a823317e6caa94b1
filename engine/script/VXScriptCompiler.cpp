// The script compiler: statements, groups, includes, blocks and operand lists.
#include "engine/script/VXScriptCompiler.h"

#include <cstdio>

#include "engine/script/VXExpression.h"
#include "engine/script/VXSymbolTable.h"

// Translates script source into a program of records and code words, while names and expressions
// go into the global symbol table. compile() repeats compileStatement(), which reads from the
// innermost open file and hands over to a group, include, assignment, keyword or command. A block
// keyword compiles its body by recursion, and closeBlock() then fills in jump targets that were
// unknown when the records were emitted. The first error is kept by fail() and travels back as
// Step::Error or false to compile(), which reports it and discards the program.
struct VXScriptCompiler::Frame {
  Frame(std::string n, std::string text) : name(std::move(n)), lexer(std::move(text)) {}
  std::string name;
  VXScriptLexer lexer;
};

// Keywords, searched in this order; case matters.
struct VXScriptCompiler::Keyword {
  const char* name;
  int32_t code;
  int32_t records[3];
  int32_t recordCount;
  bool opensBlock;
};

namespace {

enum KeywordCode : int32_t { kKwIf = 1, kKwFor = 2, kKwBreak = 3, kKwProcedure = 4, kKwContinue = 5, kKwElse = 17 };

// Makes two spellings of a path comparable: "Dir\A.txt" and "dir/a.txt" both give the second form.
// Letters outside A to Z stay as they are.
std::string nameKey(std::string_view name) {
  std::string k;
  for (char c : name) k.push_back(c == '\\' ? '/' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c);
  return k;
}

}  // namespace

// closeBlock() finds records by their distance from the first one, so the order within an entry
// matters: for "for" the test is at +1 and the conditional jump at +2. "break" and "continue" emit
// the same record type and are told apart by their code.
static const VXScriptCompiler::Keyword kKeywords[] = {
    {"if", kKwIf, {kRecCondition, kRecJumpIfFalse}, 2, true},
    {"else", kKwElse, {kRecElse}, 1, true},
    {"call", kRecCall, {kRecCall}, 1, false},
    {"for", kKwFor, {kRecLoopStart, kRecLoopTest, kRecJumpIfFalse}, 3, true},
    {"procedure", kKwProcedure, {kRecProcedure}, 1, true},
    {"break", kKwBreak, {kRecJump}, 1, false},
    {"continue", kKwContinue, {kRecJump}, 1, false},
    {"yield", kRecYield, {kRecYield}, 1, false},
    {"play", kRecPlay, {kRecPlay}, 1, false},
    {"set", kRecSet, {kRecSet}, 1, false},
    {"get", kRecGet, {kRecGet}, 1, false},
    {"suspend", kRecSuspend, {kRecSuspend}, 1, false},
    {"resume", kRecResume, {kRecResume}, 1, false},
    {"drop", kRecDrop, {kRecDrop}, 1, false},
    {"schedule", kRecSchedule, {kRecSchedule}, 1, false},
    {"idle", kRecIdle, {kRecIdle}, 1, false},
    {"wait", kRecWait, {kRecWait}, 1, false},
    {"pause", kRecPause, {kRecPause}, 1, false},
    {"relay", kRecRelay, {kRecRelay}, 1, false},
    {"say", kRecSay, {kRecSay}, 1, false},
    {"exit", kRecExit, {kRecExit}, 1, false},
    {"debug", kRecDebug, {kRecDebug}, 1, false},
    {"quit", kRecQuit, {kRecQuit}, 1, false},
};

VXScriptCompiler::VXScriptCompiler(IncludeReader reader, Alert alert)
    : reader_(std::move(reader)), alert_(std::move(alert)) {}

VXScriptCompiler::~VXScriptCompiler() = default;

VXScriptLexer& VXScriptCompiler::lex() { return frames_.back()->lexer; }

// Later failures do not overwrite the first code, and the constant false lets callers return the
// call directly.
bool VXScriptCompiler::fail(int32_t code) {
  if (error_ == kCompileOk) error_ = code;
  return false;
}

bool VXScriptCompiler::emit(int32_t type, uint16_t argument) {
  if (static_cast<int32_t>(program_.records.size()) >= kMaxScriptRecords) return fail(kCompileLimit);
  program_.records.push_back({type, argument});
  return true;
}

bool VXScriptCompiler::emitWord(int32_t word) {
  if (program_.wordCount() >= kMaxScriptWords) return fail(kCompileLimit);
  program_.words.push_back(static_cast<int16_t>(word));
  return true;
}

bool VXScriptCompiler::compile(const std::string& name, std::string text, VXScriptProgram& out, size_t offset) {
  out.clear();
  frames_.clear();
  frames_.push_back(std::make_shared<Frame>(name, std::move(text)));
  lex().setPosition(offset);
  statementFrame_ = frames_.back();
  statementStart_ = 0;
  program_.clear();
  program_.words = {0, 1, 2};
  blocks_.clear();
  nesting_ = 0;
  lastIfEnd_ = -1;
  error_ = kCompileOk;
  errorLine_ = 0;
  errorText_.clear();

  Step s;
  do s = compileStatement();
  while (s == Step::Continue);
  if (s == Step::Error || !blocks_.empty() || error_ != kCompileOk) {
    if (error_ == kCompileOk) error_ = kCompileUnclosed;
  } else if (VXSymbolTable::global().count() > kMaxScriptEntries) {
    error_ = kCompileLimit;
  } else {
    // Pushed directly because emit() would refuse it once the program holds kMaxScriptRecords.
    program_.records.push_back({kRecEnd, 0});
    std::string why;
    if (program_.validate(VXSymbolTable::global().count(), why)) {
      out = std::move(program_);
      frames_.clear();
      return true;
    }
    error_ = kCompileLimit;
  }
  report();
  program_.clear();
  frames_.clear();
  return false;
}

void VXScriptCompiler::report() {
  const VXScriptLexer& l = statementFrame_->lexer;
  errorLine_ = l.lineOf(statementStart_);
  errorText_ = l.lineText(statementStart_, 50);
  char buf[96];
  if (error_ == kCompileUnquote) {
    std::snprintf(buf, sizeof buf, "Unquote %.24s...", l.lineText(statementStart_, 24).c_str());
    alert_(buf);
  }
  std::snprintf(buf, sizeof buf, "%ld: ", static_cast<long>(errorLine_));
  alert_(buf + errorText_);
}

VXScriptCompiler::Step VXScriptCompiler::compileStatement() {
  for (;;) {
    lex().skipWhite();
    if (!lex().atEnd()) break;
    // The outermost frame is not popped here, so lex() keeps a valid lexer while statements are
    // compiled.
    if (frames_.size() == 1) return Step::End;
    frames_.pop_back();  // an included file has ended: go on in the one that included it
  }
  // Shares ownership of the frame: a group left open in an included file may be reported after
  // that frame has been popped.
  statementFrame_ = frames_.back();
  statementStart_ = lex().position();
  if (lex().startsWith("include ")) return compileInclude();
  switch (lex().peek()) {
    case ';': lex().skipLine(); return Step::Continue;
    case '[': lex().advance(); return compileGroup();
    case ']': lex().advance(); return Step::CloseGroup;
    default: break;
  }
  std::string_view word;
  if (lex().token(true, word) == VXScriptLexer::TokenStatus::Unquote) return fail(kCompileUnquote), Step::Error;
  // Tested before the keywords, so a word such as "set=" assigns to a variable called set.
  if (word.back() == '=') return compileAssignment(word);
  for (const Keyword& k : kKeywords)
    if (word == k.name) return compileKeyword(k);
  // A command statement: its operand list starts with the command name.
  if (!emit(kRecCommand, static_cast<uint16_t>(program_.words.size())) || !compileOperandText(word, -1) ||
      !compileOperands(-1))
    return Step::Error;
  return Step::Continue;
}

VXScriptCompiler::Step VXScriptCompiler::compileGroup() {
  if (++nesting_ > kMaxScriptBlocks) return fail(kCompileLimit), Step::Error;
  for (;;) {
    Step s = compileStatement();
    if (s == Step::Continue) continue;
    --nesting_;
    // The bracket is used up here, so the whole group counts as one statement and can serve as the
    // body of an if or for.
    if (s == Step::CloseGroup) return Step::Continue;
    if (s == Step::End) fail(kCompileUnclosed);
    return Step::Error;
  }
}

VXScriptCompiler::Step VXScriptCompiler::compileInclude() {
  lex().advance(8);
  lex().skipBlanks();
  std::string_view token;
  VXScriptLexer::TokenStatus st = lex().token(false, token);
  if (st == VXScriptLexer::TokenStatus::Unquote) return fail(kCompileUnquote), Step::Error;
  if (st == VXScriptLexer::TokenStatus::LineEnd) return fail(kCompileInclude), Step::Error;
  if (token.size() > kMaxFileName) return fail(kCompileLimit), Step::Error;
  const std::string name(token);
  // A file already being compiled would include itself without end.
  for (const auto& f : frames_)
    if (nameKey(f->name) == nameKey(name)) return fail(kCompileInclude), Step::Error;
  if (static_cast<int32_t>(frames_.size()) >= kMaxIncludeDepth) return fail(kCompileInclude), Step::Error;
  std::string bytes;
  if (!reader_(name, bytes)) return fail(kCompileInclude), Step::Error;
  // 1 and 2 are the format bytes of compiled scripts, which cannot be compiled as source text.
  if (!bytes.empty() && (bytes[0] == 1 || bytes[0] == 2)) return fail(kCompileInclude), Step::Error;
  if (bytes.size() > static_cast<size_t>(kMaxScriptSourceBytes)) {
    alert_("Script too long");
    return fail(kCompileInclude), Step::Error;
  }
  // No record is emitted for the include; the next compileStatement() call starts reading at the
  // top of the new file.
  frames_.push_back(std::make_shared<Frame>(name, std::move(bytes)));
  return Step::Continue;
}

VXScriptCompiler::Step VXScriptCompiler::compileAssignment(std::string_view word) {
  std::string_view target = word.substr(0, word.size() - 1);
  if (target.empty()) return fail(kCompileLength), Step::Error;
  VXSymbolTable& table = VXSymbolTable::global();
  int32_t t = table.intern(target.data(), static_cast<int32_t>(target.size()));
  if (t < 0) return fail(kCompileTableFull), Step::Error;
  if (t >= kMaxScriptEntries) return fail(kCompileLimit), Step::Error;
  const uint8_t next = lex().peek();
  // An array is filled while compiling and leaves no record in the program.
  if (next == '[') {
    lex().advance();
    return compileArrayInitialiser(t) ? Step::Continue : Step::Error;
  }
  // The target leads the operand list: "x=a" gives the entry of x, the entry of a, then -1.
  if (!emit(kRecAssign, static_cast<uint16_t>(program_.words.size())) || !emitWord(t)) return Step::Error;
  if (next == '&') {
    lex().advance();
    table.at(t)->setFlags(kFlagReferrer);
  }
  return compileOperands(-1) ? Step::Continue : Step::Error;
}

bool VXScriptCompiler::compileArrayInitialiser(int32_t target) {
  VXSymbolTable& table = VXSymbolTable::global();
  for (;;) {
    lex().skipBlanks();
    if (lex().atLineEnd()) return true;
    std::string_view token;
    if (lex().token(false, token) == VXScriptLexer::TokenStatus::Unquote) return fail(kCompileUnquote);
    if (token.size() >= static_cast<size_t>(kExprMaxText)) return fail(kCompileLength);
    int32_t element = table.addElement(target);
    if (element < 0) return fail(kCompileTableFull);
    // A local value evaluates the token without adding it to the table; only the resulting text is
    // kept in the element.
    VXScriptValue temporary(std::string(token).c_str(), static_cast<int32_t>(token.size()), nullptr);
    std::string text;
    temporary.evaluate(text);
    if (text.size() >= static_cast<size_t>(kExprMaxText)) return fail(kCompileLength);
    table.at(element)->setText(text);
  }
}

// Searches from the innermost block outwards and passes over if and else; a procedure ends the
// search, so its body cannot break out of a loop around its definition.
bool VXScriptCompiler::insideLoop() const {
  for (size_t i = blocks_.size(); i-- > 0;) {
    int32_t type = program_.records[blocks_[i]].type;
    if (type == kRecLoopStart) return true;
    if (type == kRecProcedure) return false;
  }
  return false;
}

VXScriptCompiler::Step VXScriptCompiler::compileKeyword(const Keyword& k) {
  if (static_cast<int32_t>(blocks_.size()) >= kMaxScriptBlocks || nesting_ >= kMaxScriptBlocks)
    return fail(kCompileLimit), Step::Error;
  if ((k.code == kKwBreak || k.code == kKwContinue) && !insideLoop()) return fail(kCompileMisplaced), Step::Error;
  const int32_t open = static_cast<int32_t>(program_.records.size());
  // An else has to start at the record right after the closing record of an if. Nested ifs without
  // brackets close together, so an else behind them belongs to the outermost one.
  if (k.code == kKwElse && (lastIfEnd_ < 0 || lastIfEnd_ != open - 1)) return fail(kCompileMisplaced), Step::Error;
  blocks_.push_back(open);
  // Taken before compileOperands() appends to the words, so the keyword's records, other than the
  // jumps of break and continue, point to the start of their common list.
  const auto list = static_cast<uint16_t>(program_.words.size());
  const uint16_t arg = k.code == kKwBreak ? kBreakPlaceholder : k.code == kKwContinue ? kContinuePlaceholder : list;
  for (int32_t i = 0; i < k.recordCount; ++i)
    if (!emit(k.records[i], arg)) return Step::Error;
  if (!compileOperands(k.code == kKwProcedure ? open : -1)) return Step::Error;
  if (!k.opensBlock) {
    blocks_.pop_back();
    return Step::Continue;
  }
  ++nesting_;
  Step body = compileStatement();
  --nesting_;
  if (body == Step::Error) return Step::Error;
  if (body == Step::End) return fail(kCompileUnclosed), Step::Error;
  if (!closeBlock()) return Step::Error;
  // A "]" that stood where the body belongs leaves the block empty and closes the group.
  return body == Step::CloseGroup ? Step::CloseGroup : Step::Continue;
}

// An operand list runs to the end of the line and is closed by -1; without operands it is -1
// alone.
bool VXScriptCompiler::compileOperands(int32_t procedureRecord) {
  for (;;) {
    lex().skipBlanks();
    if (lex().atLineEnd()) break;
    std::string_view token;
    if (lex().token(false, token) == VXScriptLexer::TokenStatus::Unquote) return fail(kCompileUnquote);
    if (!compileOperandText(token, procedureRecord)) return false;
    procedureRecord = -1;  // only the first operand names the procedure
  }
  return emitWord(-1);
}

bool VXScriptCompiler::compileOperandText(std::string_view token, int32_t procedureRecord) {
  if (token.empty() || token.size() >= static_cast<size_t>(kExprMaxText)) return fail(kCompileLength);
  VXSymbolTable& table = VXSymbolTable::global();
  int32_t n = table.compileOperand(token.data(), static_cast<int32_t>(token.size()));
  if (n < 0) {
    int32_t e = VXSymbolTable::expressionError();
    // Three expression errors are passed on unchanged, a full table gets the compiler's own code,
    // and the rest count as a length error.
    return fail(e == kExprUnbalanced || e == kExprLength || e == kExprEmptyPart ? e
                : e == kExprFull                                               ? kCompileTableFull
                                                                               : kCompileLength);
  }
  if (n >= kMaxScriptEntries) return fail(kCompileLimit);
  VXScriptValue* v = table.at(n);
  if (v->kind() == kValueExpression &&
      (v->indexes().size() > static_cast<size_t>(kMaxOperands) || v->rawText().size() > kMaxOperatorCode))
    return fail(kCompileLimit);
  if (!emitWord(n)) return false;
  if (procedureRecord >= 0) {
    // The procedure's name reads "+N", N being its record.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", static_cast<int>(procedureRecord));
    v->setText(text);
  }
  return true;
}

bool VXScriptCompiler::closeBlock() {
  const int32_t open = blocks_.back();
  blocks_.pop_back();
  std::vector<VXScriptRecord>& r = program_.records;
  const auto here = [&] { return static_cast<uint16_t>(r.size()); };
  const auto list = static_cast<uint16_t>(program_.words.size());
  switch (r[open].type) {
    case kRecProcedure:
      return emit(kRecEndProcedure, list);
    // Say the condition is record 4: the conditional jump is 5, the body 6 and the closing record
    // 7. Record 5 then gets target 8, behind the closing record, which can still be turned into a
    // jump should an else follow.
    case kRecCondition:
      if (!emit(kRecNop, list)) return false;
      r[open + 1].argument = here();
      lastIfEnd_ = static_cast<int32_t>(r.size()) - 1;
      return true;
    // Going on with that example, the else is record 8 and its body 9. Record 7 becomes a jump to
    // 10 for the true case, while a false condition lands on 8, now a kRecNop, and runs on into
    // the body.
    case kRecElse:
      // The end of the if body jumps over the else body.
      r[open].type = kRecNop;
      r[open - 1] = {kRecJump, here()};
      // A second else for the same if is thereby refused.
      lastIfEnd_ = -1;
      return true;
    // With the loop start at 10, the test is 11, the conditional jump 12, a body 13 and 14, and
    // the jump back 15 with target 11. The exit is 16, where break and a failed test lead;
    // continue goes to 11.
    case kRecLoopStart: {
      const int32_t jump = static_cast<int32_t>(r.size());
      if (!emit(kRecJump, static_cast<uint16_t>(open + 1))) return false;
      const auto exit = static_cast<uint16_t>(jump + 1);
      for (int32_t i = open + 2; i < jump; ++i) {
        // Inner loops close first and have filled in their own jumps, so placeholders still found
        // here belong to this loop; jumps with a real target stay.
        if (r[i].type != kRecJump) continue;
        if (r[i].argument == kContinuePlaceholder) r[i].argument = static_cast<uint16_t>(open + 1);
        else if (r[i].argument == kBreakPlaceholder) r[i].argument = exit;
      }
      r[open + 2].argument = exit;
      return true;
    }
    default:
      return true;
  }
}
