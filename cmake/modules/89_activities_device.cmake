# activities_device: the in-game device (RTollbeck) and its screens' widgets
# (level buttons and panels, the automatic-levelling switch, location
# buttons, option groups), and their install function.
qv_library(activities_device
  SOURCES activities/device/RTollbeck.cpp activities/device/TollbeckWidgets.cpp activities/device/DeviceActivities.cpp
  DEPS activities_puzzle activities_dialog game_shell engine_movie engine_stock engine_transition engine_stage engine_script engine_object
       platform_draw platform_input platform_sound)

# The device's stand-in content: every picture, palette, sound and movie its
# screens name, each recognisable by its colours.
qv_library(tools_device SOURCES tools/fixtures/DeviceContent.cpp DEPS tools_aseq tools_rsc tools_smk tools_wave)

# The device on the headless stage: its screens, travel, the unlock word, the
# movie, levels and options, idle prompts, the stage it gives back, and the
# deletions from inside its own handlers.
qv_test(test_activities_device
  SOURCES tests/activities/device/device_fixture.cpp tests/activities/device/test_device_map.cpp tests/activities/device/test_device_screens.cpp tests/activities/device/test_device_life.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities_device tools_device platform_input platform_font platform_files)

# The device in the demo, played headless through the program's own start.
qv_test(test_activities_device_demo SOURCES tests/game/demo_run.cpp tests/activities/device/test_demo_device.cpp DEPS app_wiring)
if(TARGET test_activities_device_demo)
  target_compile_definitions(test_activities_device_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_device_demo demo_content)
endif()

