# host_text: TrueType faces through FreeType, a family registry and glyph cache.
qv_library(host_text SOURCES host/text.cpp DEPS PkgConfig::FREETYPE)

qv_test(test_host_text SOURCES tests/host/test_text.cpp DEPS host_text)

# TrueType files through the text service.
qv_fuzz(fuzz_truetype SOURCES fuzz/fuzz_truetype.cpp DEPS host_text host_files)
if(TARGET test_host_text)
  target_sources(test_host_text PRIVATE tests/host/test_text_files.cpp)
  target_link_libraries(test_host_text PRIVATE tools_ttf host_files)
endif()
