// RDatasetBank: a script object without a picture that loads a dataset text
// (a file found on the search path, or a resource of a given type and id)
// and lets the script walk it: choose the level and the dataset, read lines
// and their fields, move on to the next dataset. Levels and datasets are
// numbered from 1 in the script members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "activities/data/DatasetText.h"
#include "engine/object/RObject.h"

class VXIStream;

class RDatasetBank : public RObject {
 public:
  // Streams of resources by (id, type name), owned by the caller; null when none.
  using ResourceLoader = VXIStream* (*)(int32_t id, const char* type);
  static void setResourceLoader(ResourceLoader loader);
  static ResourceLoader resourceLoader();

  RDatasetBank() = default;
  RObject* clone() const override { return nullptr; }  // a bank is not copied
  void registerBindings() override;

  // Without a type: the file of that name on the search path; with one, the
  // resource of that type whose id the name reads as. When no source opens
  // the data stays; either way the first level and every level's first
  // dataset become current. True when a source opened.
  bool load(const char* nameOrId, const char* type);
  // Replaces the data with what the text holds.
  void loadText(const uint8_t* bytes, size_t size);

  bool isLoaded() const { return currentLevel_ >= 0; }
  int32_t levelCount() const { return static_cast<int32_t>(data_.levels.size()); }
  const DatasetContent& content() const { return data_; }

 private:
  DatasetLevel* level(const std::string& oneBased);     // "" : the current level
  const std::vector<std::string>* currentLines();       // of the current level's current dataset
  const std::string* line(int32_t oneBased);
  void rewind();

  // Script members.
  int32_t setCurrentDataset(VXWord w);
  int32_t getCurrentDataset(VXWord w);
  int32_t setCurrentLevel(VXWord w);
  int32_t getCurrentLevel(VXWord w);
  int32_t getData(VXWord w);
  int32_t getIsDataLoaded(VXWord w);
  int32_t getNumDatasets(VXWord w);
  int32_t getNumFields(VXWord w);
  int32_t getNumLevels(VXWord w);
  int32_t getNumLines(VXWord w);
  int32_t incrementDatasetMethod();
  int32_t loadMethod();

  DatasetContent data_;
  int32_t currentLevel_ = -1;  // 0-based; -1 while nothing is loaded
};
