# The program's own resources: resgen compiles resources/manifest.txt into a table.
set(QV_RES_MANIFEST ${PROJECT_SOURCE_DIR}/resources/manifest.txt)
set(QV_RES_TABLE ${PROJECT_BINARY_DIR}/generated/own_resources.cpp)
set(QV_RES_DEPS ${QV_RES_MANIFEST})
file(STRINGS ${QV_RES_MANIFEST} _qv_res_lines REGEX "^[ \t]*[A-Za-z0-9_]+[ \t]+[0-9]+[ \t]+[^ \t]+")
foreach(_line IN LISTS _qv_res_lines)
  string(REGEX MATCH "^[ \t]*[A-Za-z0-9_]+[ \t]+[0-9]+[ \t]+([^ \t]+)" _m "${_line}")
  if(_m AND NOT CMAKE_MATCH_1 MATCHES "^tone:")
    list(APPEND QV_RES_DEPS ${PROJECT_SOURCE_DIR}/resources/${CMAKE_MATCH_1})
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_RES_MANIFEST})
add_custom_command(OUTPUT ${QV_RES_TABLE}
  COMMAND resgen ${QV_RES_MANIFEST} ${QV_RES_TABLE}
  DEPENDS resgen ${QV_RES_DEPS}
  COMMENT "Compiling the program's own resources")

# platform_files: streams, search path, resource-library files, registry,
# background loader, file cache, platform resource libraries, system sounds.
qv_library(platform_files
  SOURCES platform/files/VXIStream.cpp platform/files/VXByteOrder.cpp platform/files/VXIStreamFileBacked.cpp platform/files/VXIStreamFile.cpp platform/files/VXSearchPath.cpp
          platform/files/VXNETable.cpp
          platform/files/VXIStreamDLL16Files.cpp platform/files/VXIStreamDLL16.cpp platform/files/VXResSource.cpp platform/files/VXFileLoader.cpp
          platform/files/VXFileCache.cpp platform/files/VXResLibrary.cpp platform/files/VXIStreamRes.cpp platform/files/VXSystemSound.cpp
          platform/files/VXAppIcon.cpp ${QV_RES_TABLE}
  DEPS platform_core host_files)

qv_test(test_platform_files
  SOURCES tests/platform/files/test_host_files.cpp tests/platform/files/test_stream_file.cpp tests/platform/files/test_search_path.cpp
          tests/platform/files/test_dll16.cpp tests/platform/files/test_registry.cpp tests/platform/files/test_file_cache.cpp
          tests/platform/files/test_res_library.cpp tests/platform/files/test_system_sound.cpp
  DEPS platform_files tools_rsc)

# The loader's threads: its own binary, also run under ThreadSanitizer by scripts/tsan.sh.
qv_test(test_file_loader
  SOURCES tests/platform/files/test_file_loader.cpp
  DEPS platform_files tools_rsc)

qv_fuzz(fuzz_rsc_reader SOURCES fuzz/fuzz_rsc_reader.cpp DEPS platform_files)
qv_fuzz(fuzz_stream SOURCES fuzz/fuzz_stream.cpp DEPS platform_files)

qv_bench(bench_platform_files SOURCES bench/bench_platform_files.cpp DEPS platform_files tools_rsc)
