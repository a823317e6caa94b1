# The demo content: demo_build draws the pictures, the cursors, the font and
# the chime from the sources in demo/ and writes the content set that
# scripts/run.sh plays from ${PROJECT_BINARY_DIR}/demo.
add_executable(demo_build
  tools/demo/DemoBuild.cpp tools/demo/DemoImage.cpp tools/demo/DemoFont.cpp tools/demo/DemoArt.cpp tools/demo/DemoCursors.cpp
  tools/demo/DemoSound.cpp tools/demo/DemoIntro.cpp tools/demo/DemoSim.cpp tools/demo/DemoBackpack.cpp)
target_include_directories(demo_build PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(demo_build PRIVATE tools_aseq tools_rsc tools_wave tools_nfnt)

set(QV_DEMO_DIR ${PROJECT_BINARY_DIR}/demo)
file(GLOB_RECURSE QV_DEMO_SOURCES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/demo/*)
add_custom_command(
  OUTPUT ${QV_DEMO_DIR}/RSC/demo.rsc ${QV_DEMO_DIR}/RSC/resource.map ${QV_DEMO_DIR}/scripts/Startup.mps
         ${QV_DEMO_DIR}/KESTRL.INI
  COMMAND demo_build ${PROJECT_SOURCE_DIR}/demo ${QV_DEMO_DIR}
  DEPENDS demo_build ${QV_DEMO_SOURCES}
  COMMENT "Building the demo content in ${QV_DEMO_DIR}")
add_custom_target(demo_content ALL DEPENDS ${QV_DEMO_DIR}/RSC/demo.rsc)

if(QV_BUILD_TESTS)
  # The real program under Xvfb: on the demo's resources with a script that
  # exercises them, writes debug.txt and quits by itself. (The demo itself
  # plays from recorded input in test_demo_headless.)
  foreach(mode check)
    add_test(NAME smoke_demo_${mode}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_demo.sh $<TARGET_FILE:kestrl32> $<TARGET_FILE:demo_build>
              ${PROJECT_SOURCE_DIR}/demo ${mode})
    set_tests_properties(smoke_demo_${mode} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
  endforeach()
endif()

# The README's first command on a clean copy of the source tree: a full
# build of the program and the demo (ccache when installed), then the demo
# under Xvfb until its first frames were presented.
find_program(QV_XVFB_RUN xvfb-run)
if(QV_BUILD_TESTS AND QV_XVFB_RUN)
  add_test(NAME readme_run COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_readme.sh ${PROJECT_SOURCE_DIR})
  # Started first, as the longest; the X server numbers are taken in turns.
  set_tests_properties(readme_run PROPERTIES TIMEOUT 1500 COST 1000 RESOURCE_LOCK xvfb LABELS "readme;xvfb")
endif()

if(QV_BUILD_TESTS)
  # The guide's example content set (docs/examples/hello) with the real
  # program, as written and with its first script compiled.
  foreach(form source compiled)
    add_test(NAME smoke_example_${form}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_example.sh $<TARGET_FILE:kestrl32> $<TARGET_FILE:scriptc>
              ${PROJECT_SOURCE_DIR}/docs/examples/hello ${form})
    set_tests_properties(smoke_example_${form} PROPERTIES TIMEOUT 90)
  endforeach()
endif()

# The demo's first presented frame is its title screen: nothing black is
# shown before the first frame with content.
if(QV_BUILD_TESTS)
  add_test(NAME smoke_demo_first_frame
    COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_demo_first_frame.sh $<TARGET_FILE:kestrl32> $<TARGET_FILE:demo_build>
            ${PROJECT_SOURCE_DIR}/demo)
  set_tests_properties(smoke_demo_first_frame PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
endif()
# The sparkle and the balloon of the title screen.
target_sources(demo_build PRIVATE tools/demo/DemoMotion.cpp)
# The talking owl of the title screen.
target_sources(demo_build PRIVATE tools/demo/DemoCharacter.cpp)
target_link_libraries(demo_build PRIVATE tools_lips)
# The in-game device's screens and the title screen's button that opens them.
target_sources(demo_build PRIVATE tools/demo/DemoDevice.cpp)

# The map scene's art (RSC/map.rsc).
target_sources(demo_build PRIVATE tools/demo/DemoMap.cpp)

# The puzzle scene's art (RSC/puzzle.rsc).
target_sources(demo_build PRIVATE tools/demo/DemoPuzzle.cpp)
