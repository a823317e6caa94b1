// VXScriptCommand: the registry of global script commands {name, handler}.
// A command statement looks its first word up by exact name (unknown names do
// nothing), puts the further operands' texts into RArgList and invokes the
// handler bound; a command with a result writes RESULT (entry 2).
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/VXFunctor.h"

class VXScriptCommand {
 public:
  VXScriptCommand(const char* name, const VXFunctor* handler);  // clones the handler
  VXScriptCommand(const VXScriptCommand&) = delete;
  VXScriptCommand& operator=(const VXScriptCommand&) = delete;
  ~VXScriptCommand();

  const std::string& name() const { return name_; }
  VXFunctor* handler() const { return handler_; }
  int32_t run();                     // invokes the handler bound; 0 without one

  // A command of the same name is replaced; the new one goes to the end.
  static void registerCommand(const char* name, const VXFunctor* handler);
  static VXScriptCommand* findCommand(const char* name);   // exact, case matters
  static int32_t commandCount();
  static VXScriptCommand* commandAt(int32_t index);        // registration order
  // Iteration over the registry: names in registration order, null at the end;
  // currentCommandHandler is the handler of the name returned last.
  static const char* firstCommand();
  static const char* nextCommand();
  static VXFunctor* currentCommandHandler();
  // A whole command statement: finds `name`, fills RArgList with `args`,
  // rewinds it and runs the handler; false when no such command exists.
  static bool call(const char* name, const std::vector<std::string>& args);
  static void clearRegistry();       // frees every command (tests)

  // A command's result into RESULT; nothing while the table has no entry 2.
  static void setResultInt(int32_t v);
  static void setResultDouble(double v);
  static void setResultText(const char* text);

 private:
  std::string name_;
  VXFunctor* handler_ = nullptr;
};
