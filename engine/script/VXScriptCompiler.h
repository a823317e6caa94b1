// VXScriptCompiler: turns script text into records and operand code words,
// adding every name, literal and expression it meets to the global variable
// table. One statement per line, groups in square brackets, includes, and the
// keyword statements; the first error stops compilation and is shown as an
// alert "<line>: <statement>".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/VXScriptLexer.h"
#include "engine/script/VXScriptProgram.h"

// Compile error codes (0 = none).
enum VXCompileError : int32_t {
  kCompileOk = 0,
  kCompileUnbalanced = 1,   // parentheses or quotes in an expression
  kCompileLength = 2,       // an empty operand, or a text of 1024 characters or more
  kCompileEmptyPart = 3,    // two operators of one level with nothing between them
  kCompileUnquote = 6,      // a quote left open at the end of a line
  kCompileLimit = 8,        // records, code words, nesting, entries, operands or a name too long
  kCompileInclude = 9,      // a missing, compiled, cyclic or too deeply nested include
  kCompileMisplaced = 10,   // break or continue outside a for, else not after an if block
  kCompileUnclosed = 11,    // a block or group still open at the end of the text
  kCompileTableFull = 12,   // the variable table is full
};

class VXScriptCompiler {
 public:
  // Reads an included file by the name written in the script; false when it
  // cannot be found (the reader shows its own alert).
  using IncludeReader = std::function<bool(const std::string& name, std::string& bytes)>;
  using Alert = std::function<void(const std::string& text)>;

  static constexpr int32_t kMaxIncludeDepth = 16;
  static constexpr size_t kMaxFileName = 127;
  static constexpr int32_t kMaxOperands = 128;
  static constexpr size_t kMaxOperatorCode = 127;

  VXScriptCompiler(IncludeReader reader, Alert alert);
  ~VXScriptCompiler();

  // Compiles the text of file `name`, from byte `offset` on, into `out`
  // (records closed by type 0); true on success. On failure `out` is empty
  // and the alert has been shown.
  bool compile(const std::string& name, std::string text, VXScriptProgram& out, size_t offset = 0);

  struct Keyword;  // the keyword table's row

  int32_t error() const { return error_; }
  int32_t errorLine() const { return errorLine_; }
  const std::string& errorText() const { return errorText_; }

 private:
  enum class Step { Continue, CloseGroup, End, Error };
  struct Frame;

  Step compileStatement();
  Step compileGroup();
  Step compileInclude();
  Step compileAssignment(std::string_view word);
  Step compileKeyword(const Keyword& k);
  // The rest of the line as an operand list ended by -1; with procedureRecord
  // >= 0 the first operand is that procedure's name.
  bool compileOperands(int32_t procedureRecord);
  bool compileOperandText(std::string_view token, int32_t procedureRecord);
  bool compileArrayInitialiser(int32_t target);
  bool closeBlock();
  bool insideLoop() const;

  bool emit(int32_t type, uint16_t argument);
  bool emitWord(int32_t word);
  bool fail(int32_t code);
  VXScriptLexer& lex();
  void report();

  IncludeReader reader_;
  Alert alert_;
  std::vector<std::shared_ptr<Frame>> frames_;   // the include stack; back() is being compiled
  std::shared_ptr<Frame> statementFrame_;        // where the current statement started
  size_t statementStart_ = 0;
  VXScriptProgram program_;
  std::vector<int32_t> blocks_;                  // records that opened the unfinished blocks
  int32_t nesting_ = 0;                          // blocks and groups open
  int32_t lastIfEnd_ = -1;                       // the 13 that closed the latest if block
  int32_t error_ = kCompileOk;
  int32_t errorLine_ = 0;
  std::string errorText_;
};
