# host_library: run-time loading of class libraries and the random seed.
qv_library(host_library SOURCES host/library.cpp host/random.cpp DEPS host_core ${CMAKE_DL_LIBS})

# engine_core: the object model (classes, objects, members, argument list),
# the script variable table and its values, expressions, global commands and
# the random generator.
qv_library(engine_core
  SOURCES engine/object/RArgList.cpp engine/object/RMember.cpp engine/object/VXMemberNumbers.cpp engine/object/RObject.cpp engine/object/RClass.cpp
          engine/script/VXScriptValue.cpp engine/script/VXScriptValueRecord.cpp engine/script/VXSymbolTable.cpp
          engine/script/VXExpression.cpp engine/script/VXScriptCommand.cpp engine/script/VXRandom.cpp
  DEPS platform_core host_library)

if(QV_BUILD_TESTS)
  # Class libraries for the tests: shared objects named "<Class>.lrn" that
  # register their classes into the test program (which exports its symbols).
  set(QV_TEST_LRN_DIR ${PROJECT_BINARY_DIR}/lrn_fixtures)
  foreach(lib RPlugged Stray)
    add_library(lrn_${lib} MODULE tests/engine/object/lrn/${lib}.cpp)
    target_include_directories(lrn_${lib} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(lrn_${lib} PRIVATE -fno-gnu-unique)
    set_target_properties(lrn_${lib} PROPERTIES PREFIX "" SUFFIX ".lrn" OUTPUT_NAME ${lib}
                          LIBRARY_OUTPUT_DIRECTORY ${QV_TEST_LRN_DIR})
  endforeach()
endif()

qv_test(test_engine_core
  SOURCES tests/engine/object/test_object_model.cpp tests/engine/script/test_symbol_table.cpp
          tests/engine/script/test_expression.cpp tests/engine/script/test_script_command.cpp
          tests/engine/object/test_class_library.cpp tests/engine/script/test_typed_values.cpp
  DEPS engine_core)
if(TARGET test_engine_core)
  set_target_properties(test_engine_core PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(test_engine_core PRIVATE QV_TEST_LRN_DIR="${QV_TEST_LRN_DIR}")
  add_dependencies(test_engine_core lrn_RPlugged lrn_Stray)
endif()

qv_bench(bench_engine_core SOURCES bench/bench_engine_core.cpp DEPS engine_core)
if(TARGET bench_engine_core AND TCL_FOUND)
  target_compile_definitions(bench_engine_core PRIVATE QV_HAVE_TCL)
  target_include_directories(bench_engine_core PRIVATE ${TCL_INCLUDE_PATH})
  target_link_libraries(bench_engine_core PRIVATE ${TCL_LIBRARY})
endif()

qv_fuzz(fuzz_expr SOURCES fuzz/fuzz_expr.cpp DEPS engine_core)
