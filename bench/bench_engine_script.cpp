// The interpreter running continuously (status 1): a loop of assignments and
// arithmetic, and a loop of procedure calls; against the same loops in the
// reference interpreter when it is available. Also compiling a 64 KiB script.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/script/VXScript.h"
#include "engine/script/VXScriptCompiler.h"
#include "engine/script/VXScriptFiles.h"
#include "engine/script/VXScriptMessage.h"
#include "engine/script/VXSymbolTable.h"
#include "host/host.h"

#ifdef QV_HAVE_TCL
#include <tcl.h>
#endif

namespace {

const char* const kScript =
    "yield 1\r"
    "wait\r"
    "procedure arith\r[\rx=0\rfor i 1 1000\r[\rx=x+i*2\ry=x\\3-i\r]\r]\r"
    "procedure inc\r[\rn=n+1\r]\r"
    "procedure calls\r[\rn=0\rfor i 1 1000\r[\rcall inc\r]\r]\r";

struct Interp {
  Interp() {
    static bool hostReady = host::init(host::BackendKind::Headless);
    (void)hostReady;
    VXScript::setSaySink([](const std::string&) {});
    VXScript::setAlertSink([](const std::string&) {});
    VXScript::setRunToCompletion(true);
    files.add("Bench.mps", kScript);
    script = new VXScript("Bench.mps", nullptr, &files);
    script->setRunning(true);
  }
  ~Interp() { delete script; }
  // Runs a procedure to its end inside one delivery, at status 1.
  std::string run(const char* procedure, const char* result) {
    VXSymbolTable& t = VXSymbolTable::global();
    const int32_t record = t.at(t.findExact(procedure, -1))->asInt();
    VXScriptMessage m(VXScriptMessage::Kind::Idle, "idle", record + 1, nullptr, std::string());
    script->onEvent(&m);
    return t.at(t.findExact(result, -1))->textOf();
  }
  VXScriptMemoryFiles files;
  VXScript* script = nullptr;
};

// Ours: both procedures run to their end inside one delivery; the reference:
// the same two procedures in the reference interpreter.
void BM_Interp(benchmark::State& state) {
  Interp in;
  if (!in.script->loaded() || in.run("arith", "x") != "1001000" || in.run("calls", "n") != "1000") {
    state.SkipWithError("wrong result");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.run("arith", "x"));
    benchmark::DoNotOptimize(in.run("calls", "n"));
  }
}
BENCHMARK(BM_Interp)->Unit(benchmark::kMicrosecond);

#ifdef QV_HAVE_TCL
void BM_Interp_Reference(benchmark::State& state) {
  Tcl_Interp* interp = Tcl_CreateInterp();
  const char* setup =
      "proc arith {} { global x y i; set x 0; for {set i 1} {$i <= 1000} {incr i} {"
      " set x [expr {$x+$i*2}]; set y [expr {$x/3-$i}] } }\n"
      "proc inc {} { global n; set n [expr {$n+1}] }\n"
      "proc calls {} { global n i; set n 0; for {set i 1} {$i <= 1000} {incr i} { inc } }\n";
  Tcl_Obj* arith = Tcl_NewStringObj("arith", -1);
  Tcl_Obj* calls = Tcl_NewStringObj("calls", -1);
  Tcl_IncrRefCount(arith);
  Tcl_IncrRefCount(calls);
  if (Tcl_Eval(interp, setup) != TCL_OK || Tcl_EvalObjEx(interp, arith, 0) != TCL_OK ||
      std::string(Tcl_GetVar(interp, "x", TCL_GLOBAL_ONLY)) != "1001000") {
    state.SkipWithError("reference failed");
  } else {
    for (auto _ : state) {
      Tcl_EvalObjEx(interp, arith, 0);
      Tcl_EvalObjEx(interp, calls, 0);
      benchmark::DoNotOptimize(Tcl_GetVar(interp, "n", TCL_GLOBAL_ONLY));
    }
  }
  Tcl_DecrRefCount(arith);
  Tcl_DecrRefCount(calls);
  Tcl_DeleteInterp(interp);
}
BENCHMARK(BM_Interp_Reference)->Unit(benchmark::kMicrosecond);
#endif

// A script of 64 KiB: a mix of every statement form over a few hundred names.
std::string script64K() {
  std::string s;
  for (int i = 0;; ++i) {
    const std::string n = std::to_string(i % 300);
    std::string p = "procedure p" + n + "_" + std::to_string(i) + " a b\r[\r";
    p += "v" + n + "=a+b*" + n + "\r";
    p += "if v" + n + ">10\r[\rsay big v" + n + " s|2|3\r]\relse\rsay small\r";
    p += "for i 1 " + n + "\r[\rset obj" + n + " value i\rcall p a i\r]\r]\r";
    if (s.size() + p.size() > 65535) return s;
    s += p;
  }
}

// On its own.
void BM_Compile64K(benchmark::State& state) {
  const std::string text = script64K();
  VXSymbolTable& t = VXSymbolTable::global();
  for (auto _ : state) {
    t.clear();
    t.init();
    VXScriptProgram program;
    VXScriptCompiler compiler([](const std::string&, std::string&) { return false; }, [](const std::string&) {});
    if (!compiler.compile("Big.mps", text, program)) {
      state.SkipWithError("did not compile");
      break;
    }
    benchmark::DoNotOptimize(program.records.data());
  }
  t.clear();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Compile64K)->Unit(benchmark::kMillisecond);

}  // namespace
