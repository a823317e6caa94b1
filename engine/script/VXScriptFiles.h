// VXScriptFiles: where the interpreter reads script files by name. Names that
// come from script text are checked first (scriptFileName): they resolve only
// through the script search path, never as absolute paths or with "..".
#pragma once

#include <map>
#include <string>
#include <string_view>

class VXIStream;

class VXScriptFiles {
 public:
  virtual ~VXScriptFiles() = default;
  // The whole content of a checked name; false when there is no such file.
  virtual bool read(const std::string& name, std::string& bytes) = 0;
};

// A file set in memory (tests, fuzzing): names compared without regard to
// ASCII case, "\" and "/" alike.
class VXScriptMemoryFiles final : public VXScriptFiles {
 public:
  void add(std::string_view name, std::string bytes);
  void remove(std::string_view name);
  void clear() { files_.clear(); }
  bool read(const std::string& name, std::string& bytes) override;

 private:
  static std::string key(std::string_view name);
  std::map<std::string, std::string> files_;
};

// The script search path: files found by the file search path (VXSearchPath)
// through a whole-file stream; with no directories registered, names are
// relative to the current directory.
class VXScriptSearchFiles final : public VXScriptFiles {
 public:
  bool read(const std::string& name, std::string& bytes) override;
};

// The shared search-path file set (the interpreter's default).
VXScriptFiles& vxScriptSearchFiles();

// Checks a script name taken from script or variable text and makes it a
// relative content name: "\" becomes "/"; an empty name, an absolute path, a
// drive prefix, a ".." component or control bytes are refused (false).
bool scriptFileName(std::string_view name, std::string& out);

// Reads everything a stream holds (from its start); false for a null stream.
bool vxReadWholeStream(VXIStream* stream, std::string& bytes);
