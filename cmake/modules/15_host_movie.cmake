# host_movie: the movie decoder over FFmpeg, with its sound output (recorded
# headless, through the SDL backend otherwise).
qv_library(host_movie SOURCES host/movie.cpp host/detail/movie_audio.cpp DEPS host_core PkgConfig::AV)

qv_test(test_host_movie SOURCES tests/host/test_movie.cpp DEPS host_movie tools_smk)

qv_fuzz(fuzz_movie SOURCES fuzz/fuzz_movie.cpp DEPS host_movie)

qv_bench(bench_movie SOURCES bench/bench_movie.cpp DEPS host_movie tools_smk PkgConfig::AV)
