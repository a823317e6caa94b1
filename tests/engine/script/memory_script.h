// One script file served from memory ("\n" becomes CR), started running as
// the game starts its first script, with its `say` lines gathered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/script/VXScript.h"
#include "engine/script/VXScriptFiles.h"

class MemoryScript {
 public:
  MemoryScript() {
    VXScript::setSaySink([this](const std::string& l) { lines.push_back(l); });
    VXScript::setRunToCompletion(false);
  }
  ~MemoryScript() { VXScript::setSaySink(nullptr); }
  MemoryScript(const MemoryScript&) = delete;
  MemoryScript& operator=(const MemoryScript&) = delete;

  // False when the script does not load.
  bool start(const std::string& text) {
    std::string t = text;
    for (char& c : t)
      if (c == '\n') c = '\r';
    files.add("Main.mps", t);
    script = std::make_unique<VXScript>("Main.mps", nullptr, &files);
    if (!script->loaded()) return false;
    script->setRunning(true);
    script->invokeStartedHook();
    return true;
  }
  // The interpreter goes before the objects its variables hold.
  void stop() { script.reset(); }

  std::vector<std::string> lines;
  std::unique_ptr<VXScript> script;
  VXScriptMemoryFiles files;
};
