# engine_stock: the engine's stock script classes that scripts create by
# name (keyboard listener, area-level data), with the pure layout of text
# objects, the selection list's model and the waveform arithmetic.
qv_library(engine_stock
  SOURCES engine/RKbdInp.cpp engine/RPreData.cpp engine/VXTextLayout.cpp engine/VXSelectionModel.cpp
          engine/VXWaveform.cpp engine/VXStockSupport.cpp engine/RText.cpp engine/RTextMembers.cpp
          engine/RSelList.cpp engine/RSelListMembers.cpp engine/RSndWave.cpp
          engine/RPButton.cpp engine/VXCursorTrinket.cpp engine/VXStockClasses.cpp
  DEPS engine_core engine_stage platform_draw platform_files platform_font platform_input platform_sound)

qv_test(test_engine_stock
  SOURCES tests/engine/test_kbd_inp.cpp tests/engine/test_pre_data.cpp tests/engine/test_text_layout.cpp
          tests/engine/test_selection_model.cpp tests/engine/test_waveform.cpp tests/engine/test_rtext.cpp tests/engine/test_rsellist.cpp
          tests/engine/test_rsndwave.cpp tests/engine/test_rpbutton.cpp tests/engine/test_cursor_trinket.cpp
          tests/engine/script_fixture.cpp
          tests/test_game_stub.cpp
  DEPS engine_stock engine_script platform_input tools_wave tools_aseq)

qv_fuzz(fuzz_predata SOURCES fuzz/fuzz_predata.cpp tests/test_game_stub.cpp DEPS engine_stock)
