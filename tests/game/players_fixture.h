// The players tests' fixture: the shell fixture with a started world port
// over "KESTRL.DAT" in the scratch directory, world ports made by name, and
// their members used as a script uses them (extra operands before the
// value, read with RArgList).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/RArgList.h"
#include "engine/object/RObject.h"
#include "game/RWorldPort.h"
#include "shell_fixture.h"
#include "tools/fixtures/DatBuilder.h"

using Port = std::unique_ptr<RObject>;
using Args = std::vector<std::string>;

inline Port makePort() { return Port(RObject::create("RWorldPort")); }

// `get port NAME ARGS... v`; "<no member>" when the port has no such property.
inline std::string get(const Port& port, const char* name, const Args& args = {}) {
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  std::optional<std::string> v = port->getProperty(name);
  return v ? *v : "<no member>";
}

// `set port NAME ARGS... value`
inline void set(const Port& port, const char* name, const Args& args, const std::string& value) {
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  port->setProperty(name, value.c_str());
}

inline void set(const Port& port, const char* name, const std::string& value) { set(port, name, {}, value); }

// `play port METHOD ARGS...`; false when the port has no such method.
inline bool call(const Port& port, const char* method, const Args& args = {}) {
  RArgList::clear();
  for (const std::string& a : args) RArgList::push(a);
  return port->callMethod(method, kArgEnd) != 0;
}

inline bool hasMember(const Port& port, const char* name) { return port->findMember(name) != nullptr; }

inline std::string bytesText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Answers of an activity, oldest first: "C" correct, "I" incorrect.
inline void answer(const Port& port, const std::string& code, const std::string& answers) {
  for (char c : answers) call(port, c == 'C' ? "correctGuess" : "incorrectGuess", {code});
}

class PlayersTest : public ShellTest {
 protected:
  std::string data() const { return at("KESTRL.DAT"); }
  // Starts the module over the file the builder describes (none when null).
  void startWith(const qvtools::DatBuilder* file) {
    if (file) {
      ASSERT_TRUE(file->write(data()));
    }
    RWorldPort::setDataFilePath(data());
    RWorldPort::startUp();
  }
  void start() { startWith(nullptr); }
  void restart() {
    RWorldPort::shutDown();
    start();
  }
  std::string file() const { return slurpFile(data()); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < RWorldPort::playerCount(); ++i) out.push_back(RWorldPort::playerAt(i)->name());
    return out;
  }
};
