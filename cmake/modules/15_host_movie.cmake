# host_movie: movies, their frames and sound output (recorded headless,
# through the SDL backend otherwise); the FFmpeg decoder behind them is the
# module qvmovie.so beside the program, loaded on the first movie, so nothing
# that links host_movie links the codec libraries.
qv_library(host_movie SOURCES host/movie.cpp host/detail/movie_audio.cpp DEPS host_core host_groups ${CMAKE_DL_LIBS})
add_library(qvmovie MODULE host/movie_decoder.cpp)
target_include_directories(qvmovie PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(qvmovie PRIVATE PkgConfig::AV)
set_target_properties(qvmovie PROPERTIES PREFIX "" OUTPUT_NAME qvmovie SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} CXX_VISIBILITY_PRESET hidden)
# Whatever links host_movie is built with the module beside it.
add_dependencies(host_movie qvmovie)

qv_test(test_host_movie SOURCES tests/host/test_movie.cpp DEPS host_movie tools_smk)

qv_fuzz(fuzz_movie SOURCES fuzz/fuzz_movie.cpp DEPS host_movie)

qv_bench(bench_movie SOURCES bench/bench_movie.cpp DEPS host_movie tools_smk PkgConfig::AV)
