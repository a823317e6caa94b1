// VXScriptCommand: the global command registry, in registration order, and
// the setters through which commands return values in RESULT.
#include "engine/script/VXScriptCommand.h"

#include <algorithm>
#include <memory>

#include "engine/object/RArgList.h"
#include "engine/script/VXSymbolTable.h"

namespace {
// Keeps one process-wide list of named commands, each owning a clone of the handler it was given,
// and runs them by name. call() finds the command, loads the argument texts into RArgList and
// invokes the handler; results go back through the setResult functions into the global symbol
// table. Registration, lookup and iteration share this state, so a fresh walk starts with
// firstCommand(), which resets the cursor that nextCommand() moves.
struct Registry {
  std::vector<std::unique_ptr<VXScriptCommand>> commands;
  size_t cursor = 0;
  VXFunctor* currentHandler = nullptr;
};
Registry& registry() {
  static Registry r;
  return r;
}
VXScriptValue* resultEntry() { return VXSymbolTable::global().at(kEntryResult); }
}  // namespace

VXScriptCommand::VXScriptCommand(const char* name, const VXFunctor* handler)
    : name_(name ? name : ""), handler_(handler ? handler->clone() : nullptr) {}

VXScriptCommand::~VXScriptCommand() { delete handler_; }

int32_t VXScriptCommand::run() { return handler_ ? handler_->invokeBound() : 0; }

void VXScriptCommand::registerCommand(const char* name, const VXFunctor* handler) {
  if (!name) return;
  auto& list = registry().commands;
  // The old command goes first, so a name occurs at most once and findCommand() has a single
  // match; commands behind the removed one move down a position.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c->name() == name; }), list.end());
  list.push_back(std::make_unique<VXScriptCommand>(name, handler));
}

VXScriptCommand* VXScriptCommand::findCommand(const char* name) {
  if (!name) return nullptr;
  for (const auto& c : registry().commands)
    if (c->name() == name) return c.get();
  return nullptr;
}

int32_t VXScriptCommand::commandCount() { return static_cast<int32_t>(registry().commands.size()); }

VXScriptCommand* VXScriptCommand::commandAt(int32_t index) {
  auto& list = registry().commands;
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

const char* VXScriptCommand::firstCommand() {
  registry().cursor = 0;
  return nextCommand();
}

const char* VXScriptCommand::nextCommand() {
  Registry& r = registry();
  if (r.cursor >= r.commands.size()) {
    r.currentHandler = nullptr;
    return nullptr;
  }
  VXScriptCommand* c = r.commands[r.cursor++].get();
  // Taken from the same element as the name, so the two stay paired; it is null for a command
  // without a handler.
  r.currentHandler = c->handler();
  return c->name().c_str();
}

VXFunctor* VXScriptCommand::currentCommandHandler() { return registry().currentHandler; }

bool VXScriptCommand::call(const char* name, const std::vector<std::string>& args) {
  VXScriptCommand* c = findCommand(name);
  if (!c) return false;
  // Arguments left by an earlier call are dropped before the new ones go in.
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  RArgList::rewind();
  // The handler's return value is dropped, so true means only that the name was found, even when
  // the command has no handler.
  c->run();
  return true;
}

void VXScriptCommand::clearRegistry() {
  Registry& r = registry();
  r.commands.clear();
  r.cursor = 0;
  r.currentHandler = nullptr;
}

void VXScriptCommand::setResultInt(int32_t v) {
  if (VXScriptValue* r = resultEntry()) r->setInt(v);
}

void VXScriptCommand::setResultDouble(double v) {
  if (VXScriptValue* r = resultEntry()) r->setDouble(v);
}

void VXScriptCommand::setResultText(const char* text) {
  if (VXScriptValue* r = resultEntry()) r->setText(text ? text : "");
}
