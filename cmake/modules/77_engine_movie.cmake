# engine_movie: the movie object, the stock script class "RSmackerMovie" that
# plays ".smk" movies on the stage through the host movie decoder.
qv_library(engine_movie
  SOURCES engine/movie/RSmackerMovie.cpp engine/movie/RSmackerMovieMembers.cpp
  DEPS engine_stage host_movie platform_input platform_sound platform_files)

qv_test(test_engine_movie
  SOURCES tests/engine/movie/test_movie_play.cpp tests/engine/movie/test_movie_members.cpp tests/test_game_stub.cpp
  DEPS engine_movie tools_smk tools_wave)

# Scripts that play movies on a stage.
qv_test(test_engine_movie_script
  SOURCES tests/engine/movie/test_movie_script.cpp tests/engine/script/script_fixture.cpp tests/test_game_stub.cpp
  DEPS engine_movie engine_script platform_font platform_input tools_smk)

# rscpack checks each file with the reader of its resource type.
target_sources(rscpack PRIVATE tools/cli/RscKinds.cpp)
target_link_libraries(rscpack PRIVATE engine_stage platform_sound platform_font platform_input host_movie)
