# host_movie: the movie decoder over FFmpeg, with its own sound output.
qv_library(host_movie SOURCES host/movie.cpp host/sdl/movie_audio.cpp DEPS host_core PkgConfig::AV PkgConfig::SDL2)

qv_library(tools_smk SOURCES tools/fixtures/smk_writer.cpp)

qv_test(test_host_movie SOURCES tests/host/test_movie.cpp DEPS host_movie tools_smk)

qv_fuzz(fuzz_movie SOURCES fuzz/fuzz_movie.cpp DEPS host_movie)

qv_bench(bench_movie SOURCES bench/bench_movie.cpp DEPS host_movie tools_smk PkgConfig::AV)
