# host_text: TrueType faces through FreeType, a family registry and glyph cache.
qv_library(host_text SOURCES host/text.cpp DEPS PkgConfig::FREETYPE)

qv_test(test_host_text SOURCES tests/host/test_text.cpp DEPS host_text)
