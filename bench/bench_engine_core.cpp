// Evaluating a mixed numeric and text expression, against the same
// expression through the reference interpreter's `expr` when it is available.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/script/VXSymbolTable.h"

#ifdef QV_HAVE_TCL
#include <tcl.h>
#endif

namespace {

// ((a+b*c)\2) + position of n in s + length of s = 13 + 3 + 5 = 21.
const char* kExpression = "((a+b*c)\\2)+(n@s)+~s";

// Ours: the compiled expression evaluated to its text; the reference: Tcl's
// expr of the same expression (compiled once, cached in its object).
void BM_Expr(benchmark::State& state) {
  VXSymbolTable& t = VXSymbolTable::global();
  t.clear();
  t.init();
  t.at(t.intern("a", -1))->setText("5");
  t.at(t.intern("b", -1))->setText("3");
  t.at(t.intern("c", -1))->setText("7");
  t.at(t.intern("n", -1))->setText("ll");
  t.at(t.intern("s", -1))->setText("hello");
  VXScriptValue* e = t.at(t.compileOperand(kExpression, -1));
  if (!e || e->textOf() != "21") {
    state.SkipWithError("wrong result");
    return;
  }
  std::string out;
  for (auto _ : state) {
    e->evaluate(out);
    benchmark::DoNotOptimize(out.data());
  }
  t.clear();
}
BENCHMARK(BM_Expr);

#ifdef QV_HAVE_TCL
void BM_Expr_Reference(benchmark::State& state) {
  Tcl_Interp* interp = Tcl_CreateInterp();
  Tcl_SetVar(interp, "a", "5", 0);
  Tcl_SetVar(interp, "b", "3", 0);
  Tcl_SetVar(interp, "c", "7", 0);
  Tcl_SetVar(interp, "n", "ll", 0);
  Tcl_SetVar(interp, "s", "hello", 0);
  Tcl_Obj* expr = Tcl_NewStringObj("(($a+$b*$c)/2)+[string first $n $s]+1+[string length $s]", -1);
  Tcl_IncrRefCount(expr);
  Tcl_Obj* result = nullptr;
  if (Tcl_ExprObj(interp, expr, &result) != TCL_OK || std::string(Tcl_GetString(result)) != "21") {
    state.SkipWithError("wrong result");
  } else {
    Tcl_DecrRefCount(result);
    for (auto _ : state) {
      Tcl_ExprObj(interp, expr, &result);  // compiled once, cached in the object
      benchmark::DoNotOptimize(Tcl_GetString(result));
      Tcl_DecrRefCount(result);
    }
  }
  Tcl_DecrRefCount(expr);
  Tcl_DeleteInterp(interp);
}
BENCHMARK(BM_Expr_Reference);
#endif

}  // namespace
