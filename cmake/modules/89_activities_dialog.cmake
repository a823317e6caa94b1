# activities_dialog: the modal picture dialog RDialog and the shell's pause
# dialog made as one; installed by the activities' install function.
qv_library(activities_dialog
  SOURCES activities/dialog/RDialog.cpp activities/dialog/Dialogs.cpp
  DEPS activities_puzzle game_shell engine_stock engine_transition engine_stage engine_script engine_object platform_draw)

# The dialog on the headless stage, from scripts and from code; the pause
# dialog in the whole game, headless.
qv_test(test_activities_dialog
  SOURCES tests/activities/dialog/test_dialog.cpp tests/activities/dialog/test_pause_dialog.cpp
          tests/engine/script/script_fixture.cpp
  DEPS app_wiring activities_dialog tools_aseq tools_rsc platform_input platform_font)
