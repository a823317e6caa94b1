# plugs: the report plug-in Vellory.qrn, a shared library an outside host
# loads to read the sibling product's users and results through its one
# export QRNPlug. Its code is a static library the tests link too; the
# shared library adds only the export. Symbols are hidden and a version
# script exports QRNPlug alone; no symbol may stay undefined.
qv_library(plugs_vellory
  SOURCES plugs/UserDirectory.cpp plugs/VariableFile.cpp plugs/InstallFolder.cpp plugs/Plugin.cpp
  DEPS host_paths host_ini host_environment host_report)
set_target_properties(plugs_vellory PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

set(QV_VELLORY_MAP ${PROJECT_SOURCE_DIR}/plugs/Vellory.map)
add_library(vellory SHARED plugs/QRNPlug.cpp)
set_target_properties(vellory PROPERTIES OUTPUT_NAME Vellory PREFIX "" SUFFIX ".qrn"
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS ${QV_VELLORY_MAP})
target_link_libraries(vellory PRIVATE plugs_vellory)
target_link_options(vellory PRIVATE -Wl,--version-script=${QV_VELLORY_MAP})
# Clang's sanitizer and fuzzer runtimes live in the executable, so their
# symbols are undefined in a shared library until it is loaded.
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (QV_SANITIZE OR QV_FUZZ_WITH_LIBFUZZER)))
  target_link_options(vellory PRIVATE -Wl,-z,defs)
endif()

# Our writer of the sibling product's files, and qrnhost: a reporting host
# that prints users and results through the plug-in and runs the host scenarios.
qv_library(tools_sibling SOURCES tools/fixtures/SiblingFiles.c)
set_target_properties(tools_sibling PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON)
add_executable(qrnhost tools/fixtures/QrnHost.c)
set_target_properties(qrnhost PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON)
target_link_libraries(qrnhost PRIVATE tools_sibling ${CMAKE_DL_LIBS})

# The demo: a generated sibling data set that qrnhost prints through the plug-in.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/demo/tamberlyn/Users/QVX.dat
  COMMAND qrnhost --demo-set ${PROJECT_BINARY_DIR}/demo/tamberlyn
  DEPENDS qrnhost
  COMMENT "Writing the sibling product's demo users in ${PROJECT_BINARY_DIR}/demo/tamberlyn")
add_custom_target(vellory_demo ALL DEPENDS ${PROJECT_BINARY_DIR}/demo/tamberlyn/Users/QVX.dat vellory)

qv_test(test_plugs
  SOURCES tests/plugs/test_user_directory.cpp tests/plugs/test_variable_file.cpp tests/plugs/test_install_folder.cpp
          tests/plugs/test_plugin.cpp
  DEPS plugs_vellory tools_sibling
  ENV "TZ=UTC")

if(QV_BUILD_TESTS)
  # The library as a host loads it: every scenario in its own process and tree.
  add_test(NAME vellory_host COMMAND qrnhost --test $<TARGET_FILE:vellory>)
  # QRNPlug is the only symbol the library defines for others.
  add_test(NAME vellory_exports COMMAND ${PROJECT_SOURCE_DIR}/tests/plugs/check_exports.sh $<TARGET_FILE:vellory>)
  # The demo set printed through the library.
  add_test(NAME vellory_demo COMMAND qrnhost $<TARGET_FILE:vellory>)
  set_tests_properties(vellory_demo PROPERTIES
    ENVIRONMENT "CALVENOR_THE_TAMBERLYN_INSTALLEDPATH=${PROJECT_BINARY_DIR}/demo/tamberlyn"
    PASS_REGULAR_EXPRESSION "Tamberlyn: 3 users\nMaya\n  Reading Comprehension & Grammar +value 3 +80% of 20")
endif()

qv_fuzz(fuzz_user_list SOURCES fuzz/fuzz_user_list.cpp DEPS plugs_vellory)
qv_fuzz(fuzz_variable_file SOURCES fuzz/fuzz_variable_file.cpp DEPS plugs_vellory)
qv_fuzz(fuzz_install_settings SOURCES fuzz/fuzz_install_settings.cpp DEPS plugs_vellory)
