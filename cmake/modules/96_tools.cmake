# Our own writers of test fixtures (tools/fixtures) and the commands
# (tools/cli): the program's resource compiler, the resource-library dump and
# pack commands, and the animation tool.
qv_library(tools_rsc SOURCES tools/fixtures/RscWriter.cpp tools/cli/RscDump.cpp DEPS platform_files)
qv_library(tools_aseq SOURCES tools/fixtures/AseqBuilder.cpp)
qv_library(tools_wave SOURCES tools/fixtures/WaveBuilder.cpp)
qv_library(tools_nfnt SOURCES tools/fixtures/NfntWriter.cpp)
qv_library(tools_smk SOURCES tools/fixtures/SmkWriter.cpp)
qv_library(tools_dat SOURCES tools/fixtures/DatBuilder.cpp)
qv_library(tools_ttf SOURCES tools/fixtures/TtfWriter.cpp)
# A headless game world for tools and fuzz targets: the shell and stage, the
# content hooks, the stock classes and the global commands.
qv_library(tools_world SOURCES tools/fixtures/GameWorld.cpp DEPS game_shell tools_rsc tools_aseq tools_wave tools_nfnt)
find_package(ZLIB REQUIRED)
qv_library(tools_png SOURCES tools/fixtures/PngImage.cpp DEPS ZLIB::ZLIB)
qv_fuzz(fuzz_png SOURCES fuzz/fuzz_png.cpp DEPS tools_png)

add_executable(resgen tools/cli/ResGen.cpp)
add_executable(rscdump tools/cli/RscDumpMain.cpp)
target_link_libraries(rscdump PRIVATE tools_rsc)
# rscpack checks each file with the reader of its resource type.
add_executable(rscpack tools/cli/RscPackMain.cpp tools/cli/RscKinds.cpp)
target_link_libraries(rscpack PRIVATE tools_rsc engine_stage platform_sound platform_font platform_input host_movie)
# scriptc: writes the compiled form of a script.
add_executable(scriptc tools/cli/ScriptC.cpp)
target_link_libraries(scriptc PRIVATE engine_script)
add_executable(aseq_tool tools/cli/AseqTool.cpp)
target_link_libraries(aseq_tool PRIVATE tools_aseq)

if(QV_BUILD_TESTS)
  # rscdump lists a file written by rscpack and extracts one resource from it.
  add_test(NAME rscdump_table COMMAND ${CMAKE_COMMAND} -DRSCPACK=$<TARGET_FILE:rscpack> -DRSCDUMP=$<TARGET_FILE:rscdump>
           -DSRC=${PROJECT_SOURCE_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/rscdump_test -DDEMO=${PROJECT_BINARY_DIR}/demo
           -P ${PROJECT_SOURCE_DIR}/tests/tools/rscdump_test.cmake)
endif()

# ttf_tool: small TrueType files for fuzz seeds and tests.
add_executable(ttf_tool tools/cli/TtfTool.cpp)
target_link_libraries(ttf_tool PRIVATE tools_ttf host_files)

# classdoc writes docs/classes.md: the script classes with their members and
# the global commands, read from the program itself. The test regenerates it
# and compares it with the checked-in file.
add_executable(classdoc tools/cli/ClassDoc.cpp)
target_link_libraries(classdoc PRIVATE tools_world app_wiring)
if(QV_BUILD_TESTS)
  add_test(NAME classes_doc COMMAND ${CMAKE_COMMAND} -DCLASSDOC=$<TARGET_FILE:classdoc>
           -DDOC=${PROJECT_SOURCE_DIR}/docs/classes.md -DOUT=${CMAKE_CURRENT_BINARY_DIR}/classes_doc_test
           -P ${PROJECT_SOURCE_DIR}/tests/tools/classes_doc_test.cmake)
endif()
# Lip-sync data for tests and the demo.
qv_library(tools_lips SOURCES tools/fixtures/LipsWriter.cpp)
