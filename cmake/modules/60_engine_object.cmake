# engine_object: the object model (classes and their libraries, objects,
# members, the argument list).
qv_library(engine_object
  SOURCES engine/object/RArgList.cpp engine/object/RMember.cpp engine/object/VXMemberNumbers.cpp
          engine/object/RObject.cpp engine/object/RClass.cpp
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

# The object model with the variable table that holds objects (its probe
# class is shared by both).
qv_test(test_engine_object
  SOURCES tests/engine/object/test_object_model.cpp tests/engine/object/test_class_library.cpp
          tests/engine/script/test_symbol_table.cpp tests/engine/script/test_expression.cpp
          tests/engine/script/test_script_command.cpp tests/engine/script/test_typed_values.cpp
  DEPS engine_object engine_script)
if(TARGET test_engine_object)
  set_target_properties(test_engine_object PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(test_engine_object PRIVATE QV_TEST_LRN_DIR="${QV_TEST_LRN_DIR}")
  add_dependencies(test_engine_object lrn_RPlugged lrn_Stray)
endif()
