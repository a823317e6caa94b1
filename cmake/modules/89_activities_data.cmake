# activities_data: the data activities' script classes: the dataset bank
# (with its text reader and field filters), the graph and the predator and
# prey simulator (with its grid), and their install function.
qv_library(activities_data
  SOURCES activities/data/DatasetText.cpp activities/data/RDatasetBank.cpp activities/data/RGraph.cpp
          activities/data/PredatorPreyGrid.cpp activities/data/RVMASimulator.cpp
          activities/data/RVMASimulatorMembers.cpp activities/data/DataActivities.cpp
  DEPS game_shell engine_stage engine_script engine_object platform_draw platform_files)

qv_test(test_activities_data
  SOURCES tests/activities/data/test_dataset_text.cpp tests/activities/data/test_dataset_bank.cpp
          tests/activities/data/test_graph.cpp tests/activities/data/test_simulator.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities_data engine_stock platform_input platform_font tools_rsc tools_aseq)

qv_fuzz(fuzz_dataset_bank SOURCES fuzz/fuzz_dataset_bank.cpp DEPS activities_data)

# The simulator's frame against SDL's colour-key blits and line drawing.
qv_bench(bench_activities_data SOURCES bench/bench_activities_data.cpp DEPS activities_data tools_aseq PkgConfig::SDL2)

# The simulator and the dataset bank in the demo, played headless through the program's own start.
qv_test(test_activities_data_demo SOURCES tests/game/demo_run.cpp tests/activities/data/test_demo_meadow.cpp
        DEPS app_wiring golden_check)
if(TARGET test_activities_data_demo)
  target_compile_definitions(test_activities_data_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_data_demo demo_content)
endif()
