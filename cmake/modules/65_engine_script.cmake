# engine_script: the script variable table and its values, expressions, the
# global commands, the random generator, the compiler, the compiled format,
# the interpreter, its scheduler, events and script changes.
qv_library(engine_script
  SOURCES engine/script/VXScriptValue.cpp engine/script/VXScriptValueRecord.cpp engine/script/VXSymbolTable.cpp
          engine/script/VXExpression.cpp engine/script/VXScriptCommand.cpp engine/script/VXRandom.cpp
          engine/script/VXScriptLexer.cpp engine/script/VXScriptProgram.cpp engine/script/VXScriptCompiler.cpp
          engine/script/VXScriptCompiled.cpp engine/script/VXScriptFiles.cpp engine/script/VXScriptMessage.cpp
          engine/script/VXScript.cpp engine/script/VXScriptRun.cpp engine/script/VXScriptStatements.cpp
  DEPS engine_object platform_core platform_files host_append)

qv_test(test_engine_script
  SOURCES tests/engine/script/script_fixture.cpp tests/engine/script/test_script_compiler.cpp
          tests/engine/script/test_script_compiled.cpp tests/engine/script/test_script_run.cpp
          tests/engine/script/test_script_events.cpp tests/engine/script/test_script_changes.cpp
  DEPS engine_script)

qv_fuzz(fuzz_expr SOURCES fuzz/fuzz_expr.cpp DEPS engine_script)

qv_bench(bench_engine_core SOURCES bench/bench_engine_core.cpp DEPS engine_script)
if(TARGET bench_engine_core AND TCL_FOUND)
  target_compile_definitions(bench_engine_core PRIVATE QV_HAVE_TCL)
  target_include_directories(bench_engine_core PRIVATE ${TCL_INCLUDE_PATH})
  target_link_libraries(bench_engine_core PRIVATE ${TCL_LIBRARY})
endif()

qv_fuzz(fuzz_script_compile SOURCES fuzz/fuzz_script_compile.cpp DEPS engine_script)
qv_fuzz(fuzz_script_compiled SOURCES fuzz/fuzz_script_compiled.cpp DEPS engine_script)

qv_bench(bench_engine_script SOURCES bench/bench_engine_script.cpp DEPS engine_script)
if(TARGET bench_engine_script AND TCL_FOUND)
  target_compile_definitions(bench_engine_script PRIVATE QV_HAVE_TCL)
  target_include_directories(bench_engine_script PRIVATE ${TCL_INCLUDE_PATH})
  target_link_libraries(bench_engine_script PRIVATE ${TCL_LIBRARY})
endif()

if(QV_BUILD_TESTS)
  # The real program runs its first script from a file and writes its debug log.
  add_test(NAME smoke_startup_script COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_startup_script.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_startup_script PROPERTIES TIMEOUT 60)
endif()

# Content-given names through the case-insensitive path lookup and the drive
# map, and script names.
qv_fuzz(fuzz_paths SOURCES fuzz/fuzz_paths.cpp DEPS engine_script host_files)

