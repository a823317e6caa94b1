// Compiles any text as an expression operand and evaluates it over a few
// variables (numbers, texts, an indirection).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/VXSymbolTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VXSymbolTable& table = VXSymbolTable::global();
  table.clear();
  table.init();
  table.at(table.intern("a", -1))->setText("5");
  table.at(table.intern("s", -1))->setText("hello");
  table.at(table.intern("p", -1))->setText("a*2");
  table.at(table.intern("self", -1))->setText("$self");
  std::string text(reinterpret_cast<const char*>(data), size);
  int32_t n = table.compileOperand(text.c_str(), static_cast<int32_t>(text.size()));
  if (VXScriptValue* v = table.at(n)) {
    std::string out;
    v->evaluate(out);
    v->asInt();
    v->asDouble();
  }
  table.clear();
  return 0;
}
