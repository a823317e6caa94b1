# host_append: appending to a file (the script debug log).
qv_library(host_append SOURCES host/append.cpp)

# engine_script: the script compiler, the compiled format, the interpreter,
# its scheduler, events and script changes.
qv_library(engine_script
  SOURCES engine/VXScriptLexer.cpp engine/VXScriptProgram.cpp engine/VXScriptCompiler.cpp
          engine/VXScriptCompiled.cpp engine/VXScriptFiles.cpp engine/VXScriptMessage.cpp
          engine/VXScript.cpp engine/VXScriptRun.cpp engine/VXScriptStatements.cpp
  DEPS engine_core platform_core platform_files host_append)
