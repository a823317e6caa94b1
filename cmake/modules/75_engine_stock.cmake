# engine_stock: the engine's stock script classes that scripts create by
# name (keyboard listener, area-level data), with the pure layout of text
# objects, the selection list's model and the waveform arithmetic.
qv_library(engine_stock
  SOURCES engine/stock/RKbdInp.cpp engine/stock/RPreData.cpp engine/stock/VXTextLayout.cpp engine/stock/VXSelectionModel.cpp
          engine/stock/VXWaveform.cpp engine/stock/VXStockSupport.cpp engine/stock/RText.cpp engine/stock/RTextMembers.cpp
          engine/stock/RSelList.cpp engine/stock/RSelListMembers.cpp engine/stock/RSndWave.cpp
          engine/stock/RPButton.cpp engine/stock/VXCursorTrinket.cpp engine/stock/VXStockClasses.cpp
  DEPS engine_script engine_stage platform_draw platform_files platform_font platform_input platform_sound)

qv_test(test_engine_stock
  SOURCES tests/engine/stock/test_kbd_inp.cpp tests/engine/stock/test_pre_data.cpp tests/engine/stock/test_text_layout.cpp
          tests/engine/stock/test_selection_model.cpp tests/engine/stock/test_waveform.cpp tests/engine/stock/test_rtext.cpp tests/engine/stock/test_rsellist.cpp
          tests/engine/stock/test_rsndwave.cpp tests/engine/stock/test_rpbutton.cpp tests/engine/stock/test_cursor_trinket.cpp
          tests/engine/script/script_fixture.cpp
  DEPS engine_stock engine_script platform_input tools_wave tools_aseq)

qv_fuzz(fuzz_predata SOURCES fuzz/fuzz_predata.cpp DEPS engine_stock)
