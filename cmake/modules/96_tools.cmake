# Our own writers of test fixtures (tools/fixtures) and the commands
# (tools/cli): the program's resource compiler, the resource-library dump and
# pack commands, and the animation tool.
qv_library(tools_rsc SOURCES tools/fixtures/RscWriter.cpp tools/cli/RscDump.cpp DEPS platform_files)
qv_library(tools_aseq SOURCES tools/fixtures/AseqBuilder.cpp)
qv_library(tools_wave SOURCES tools/fixtures/WaveBuilder.cpp)
qv_library(tools_nfnt SOURCES tools/fixtures/nfnt_writer.cpp)
qv_library(tools_smk SOURCES tools/fixtures/smk_writer.cpp)
qv_library(tools_dat SOURCES tools/fixtures/DatBuilder.cpp)
find_package(ZLIB REQUIRED)
qv_library(tools_png SOURCES tools/fixtures/PngImage.cpp DEPS ZLIB::ZLIB)
qv_fuzz(fuzz_png SOURCES fuzz/fuzz_png.cpp DEPS tools_png)

add_executable(resgen tools/cli/resgen.cpp)
add_executable(rscdump tools/cli/rscdump.cpp)
target_link_libraries(rscdump PRIVATE tools_rsc)
add_executable(rscpack tools/cli/rscpack.cpp)
target_link_libraries(rscpack PRIVATE tools_rsc)
add_executable(aseq_tool tools/cli/aseq_tool.cpp)
target_link_libraries(aseq_tool PRIVATE tools_aseq)

if(QV_BUILD_TESTS)
  # rscdump lists a file written by rscpack and extracts one resource from it.
  add_test(NAME rscdump_table COMMAND ${CMAKE_COMMAND} -DRSCPACK=$<TARGET_FILE:rscpack> -DRSCDUMP=$<TARGET_FILE:rscdump>
           -DSRC=${PROJECT_SOURCE_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/rscdump_test
           -P ${PROJECT_SOURCE_DIR}/tests/tools/rscdump_test.cmake)
endif()
