// RPreData: a script object without a picture over a small text file of
// number pairs, one line per area ("first second"; first 0 marks an area
// without a level), with the level of an area, a check that the file exists
// and its deletion. File names are resolved in the class-wide data directory
// and may not leave it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/object/RObject.h"

class RPreData : public RObject {
 public:
  static constexpr int32_t kAreas = 50;
  struct Pair {
    int32_t first = 0, second = 0;
  };

  // Mode 0 loads the table at once, mode 1 opens the file for writing (the
  // class's write file), mode 2 does neither.
  RPreData(const char* fileName, int32_t mode);
  ~RPreData() override;             // closes the class's write file
  RObject* clone() const override { return nullptr; }
  void registerBindings() override;

  void open(int32_t mode);
  const std::string& fileName() const { return fileName_; }
  int32_t exists() const { return exists_; }

  // Script members.
  int32_t checkFile();              // exists := whether the file opens for reading
  int32_t cutFile();                // closes the read file, deletes the file
  int32_t getFileExists(VXWord out);
  int32_t getAreaLevel(VXWord out);  // first read loads the table

  // The class-wide table and files.
  static int32_t loadTable(const char* name);  // 1 when the file opened
  static void parseTable(const char* text, size_t size);  // whole lines, at most kAreas
  static int32_t levelOf(int32_t area);
  static const Pair& pairAt(int32_t index);    // 0-based; index checked by the caller
  static void writePair(int32_t first, int32_t second);
  static void closeWrite();
  static bool fileExistsOnDisk(const char* name);
  static bool deleteFile(const char* name);
  static bool readFileOpen();
  static bool writeFileOpen();

  // The directory names are resolved in (the game sets its data directory;
  // default the current directory).
  static void setDataDirectory(const std::string& dir);
  static const std::string& dataDirectory();
  // The path of `name` inside the data directory; empty when the name is
  // empty, absolute, has a drive letter or a ".." component.
  static std::string resolve(const char* name);

 private:
  std::string fileName_;
  int32_t exists_ = 0;
  int32_t needsLoading_ = 1;
};
