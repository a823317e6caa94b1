# host_display: the indexed frame buffer, its palette and dirty area, and the
# headless presenter.
qv_library(host_display
  SOURCES host/display.cpp host/headless/display_headless.cpp
  DEPS host_core)

# A present converts only what changed since the last one.
target_link_libraries(host_display PUBLIC host_groups)
