// The compiled script format: records, code words and the variable-table
// entries from 3 on, little-endian after a format byte 2, or every integer
// byte-swapped after a format byte 1. The reader is bounded and checks
// everything before anything reaches the interpreter or the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/VXScriptProgram.h"

class VXScriptValue;
class VXSymbolTable;

inline constexpr uint8_t kCompiledNative = 2;
inline constexpr uint8_t kCompiledSwapped = 1;

// What a compiled file holds: the program and the entries 3..V-1 in order.
struct VXCompiledScript {
  VXCompiledScript();
  ~VXCompiledScript();
  VXCompiledScript(VXCompiledScript&&) noexcept;
  VXCompiledScript& operator=(VXCompiledScript&&) noexcept;

  VXScriptProgram program;
  std::vector<std::unique_ptr<VXScriptValue>> entries;
};

// Reads the bytes that follow the format byte. Every read stays within the
// data; counts, record types, arguments, jump targets, code words, entry
// kinds, types, flags, lengths, indexes, expression code and alias chains
// are checked. False with `error` naming the fault; `out` is then empty.
bool vxReadCompiled(const uint8_t* data, size_t size, bool swapped, VXCompiledScript& out, std::string& error);

// The whole file (format byte 2 first) for a program and the table it was
// compiled against.
void vxWriteCompiled(const VXScriptProgram& program, const VXSymbolTable& table, std::vector<uint8_t>& out);

// Turns a native compiled file (format byte 2) into its byte-swapped twin
// (format byte 1) in place; false when the layout does not parse.
bool vxSwapCompiled(std::vector<uint8_t>& file);

// Whether a kind-4 value's code is one well-formed prefix expression over
// exactly `operands` operands.
bool vxExpressionCodeValid(const std::string& code, size_t operands);
