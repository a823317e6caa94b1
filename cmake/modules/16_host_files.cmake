# host_files: the files service (case-insensitive content paths, drive map,
# the test read gate) and system sounds (headless recorder).
qv_library(host_files
  SOURCES host/files.cpp host/headless/files_gate.cpp host/syssound.cpp host/headless/syssound_headless.cpp
  DEPS host_core Threads::Threads)
