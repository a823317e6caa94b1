# platform_core: lists, functors, geometry, input state, the application and
# its loop, the frame procedure, entry and module table, system services.
configure_file(${PROJECT_SOURCE_DIR}/cmake/qv_version.h.in ${PROJECT_BINARY_DIR}/generated/generated/qv_version.h @ONLY)
qv_library(platform_core
  SOURCES platform/core/VXGeometry.cpp platform/core/VXInput.cpp platform/core/VXApp.cpp platform/core/VXFrame.cpp
          platform/core/VXEntry.cpp platform/core/VXSystem.cpp
  DEPS host_core)

qv_test(test_platform_core
  SOURCES tests/platform/core/test_list.cpp tests/platform/core/test_functor.cpp tests/platform/core/test_geometry.cpp
          tests/platform/core/test_app.cpp tests/platform/core/test_entry.cpp
  DEPS platform_core)

qv_bench(bench_platform_core SOURCES bench/bench_platform_core.cpp DEPS platform_core)
