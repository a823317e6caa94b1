// The report plug-in's command interface: what the exported QRNPlug does.
// A host lists the sibling product's users, selects one, lists the eight
// activities, selects an activity and a level, and reads results; nothing a
// command does changes a result. The state is built by the first command.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "plugs/InstallFolder.h"
#include "plugs/UserDirectory.h"
#include "plugs/VariableFile.h"

namespace vellory {

// Result codes.
enum : int {
  kDone = 0,
  kNotImplemented = 1,    // commands 8 to 12; a negative count from 18
  kOutOfRange = 3,        // an index, name or subject that names nothing
  kInvalidCommand = 5,
  kBufferTooSmall = 7,    // nothing copied
  kVariableMissing = 8,
  kNegativeResult = 9,    // also a result that does not fit in 32 bits
  kNothingSelected = 10,
};

struct ActivityInfo {
  int32_t number;         // the activity's number in the variable names
  const char* subject;
  const char* title;
  int32_t value;
};
constexpr int kActivityCount = 8, kLevelCount = 4, kCommandCount = 22;
extern const ActivityInfo kActivities[kActivityCount];

class Plugin {
 public:
  // locate finds the install folder on the first command (findInstall for the library).
  explicit Plugin(std::function<InstallFolder()> locate = findInstall);
  ~Plugin();   // writes nothing: a changed variables file is written back only when another user is selected
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  int command(int command, int index, char* buffer, int length);

 private:
  void start();
  int selectUser(int index, char* buffer, int length);
  int selectActivity(int index, char* buffer, int length);
  // The results of commands 14 and 17 to 20 (value or code).
  int activityValue(char* buffer, int length);
  int levelResult(int command, char* buffer, int length);

  std::function<InstallFolder()> locate_;
  UserList users_;
  std::unique_ptr<UserDirectory> directory_;
  std::unique_ptr<VariableFile> variables_;
  bool userSelected_ = false;
  int activity_ = -1, level_ = -1;
};

// Text results: copied with their terminator when shorter than length, else
// the buffer (when it has room at all) becomes "" and the result is 7; a null
// buffer or a length of 0 or less gets nothing and gives 7.
int copyResult(std::string_view text, char* buffer, int length);
// The name a host passes in its buffer: up to the first zero byte, at most length bytes.
std::string_view hostText(const char* buffer, int length);

}  // namespace vellory
