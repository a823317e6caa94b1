// Reads any bytes as the player data file, signs every player in by "#i"
// and uses its members, then writes the file (W1). W1 read afresh must be
// whole, list the same players and be written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/RWorldPort.h"

namespace {

std::vector<std::string> playerNames() {
  std::vector<std::string> names;
  for (int32_t i = 0; i < RWorldPort::playerCount(); ++i) names.push_back(RWorldPort::playerAt(i)->name());
  return names;
}

void useActivePlayer(RObject* port) {
  for (const char* code : {"", "IWS1", "IMA", "HUB", "WVRIX5"}) {
    for (const char* method : {"correctGuess", "incorrectGuess", "autoLevel", "backpackAddItem", "backpackRemoveItem"})
      port->callMethod(method, code);
    std::vector<std::string> properties;
    for (auto* n = port->members().firstNode(); n; n = n->next)
      if (n->item->kind() == kMemberProperty) properties.push_back(n->item->name());
    for (const std::string& name : properties) {
      RArgList::clear();
      RArgList::push(code);
      RArgList::push("9");
      port->getProperty(name.c_str());
    }
  }
  RArgList::clear();
  RArgList::push("IWS2");
  port->setProperty("currentLevel", "300");
  port->callMethod("autoLevel", "IWS2");
  port->callMethod("correctGuess", "IWS2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RWorldPort::setDataFilePath("");  // nothing on disk is touched
  RWorldPort::startUp();
  RWorldPort::takeDataFile(data, size);
  RObject* port = RObject::create("RWorldPort");
  port->callMethod("addIntProperty", "T");
  port->callMethod("addStringProperty", "T", "1");
  port->callMethod("addGlobalStringProperty", "G");
  for (int32_t i = 0; i < RWorldPort::playerCount(); ++i) {
    port->callMethod("activatePlayer", "#" + std::to_string(i));
    useActivePlayer(port);
  }
  std::vector<uint8_t> first = RWorldPort::dataFileBytes();
  std::vector<std::string> names = playerNames();
  delete port;
  RWorldPort::shutDown();

  RWorldPort::startUp();
  if (!RWorldPort::takeDataFile(first.data(), first.size()).empty()) std::abort();
  if (playerNames() != names) std::abort();
  if (RWorldPort::dataFileBytes() != first) std::abort();
  RWorldPort::shutDown();
  return 0;
}
