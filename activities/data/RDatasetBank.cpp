// RDatasetBank: loading from files and resources, the script class and its
// members.
#include "activities/data/RDatasetBank.h"

#include <memory>
#include <vector>

#include "engine/object/VXMemberNumbers.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamFile.h"

namespace {

// Loads a dataset text from a file or a resource, hands the bytes to DatasetText::read, and serves
// the levels, datasets, lines and fields to scripts by name. The position is held in two parts:
// the bank keeps a current level, and each level keeps its own current dataset. Both are 0-based
// inside and 1-based for scripts. Line and field queries look only at the current dataset of the
// current level, while dataset queries can name another level. Requests out of range leave the
// position unchanged, and getters that find nothing leave the output unwritten.
RDatasetBank::ResourceLoader gLoader = nullptr;

RObject* makeBank() { return new RDatasetBank; }
RClass gDatasetBankClass("RDatasetBank", makeBank);

// The source of a load: the file on the search path, or the resource.
std::unique_ptr<VXIStream> openSource(const char* nameOrId, const char* type) {
  // A non-empty type selects the resource path, where nameOrId is read as a number; null and ""
  // both mean a file.
  if (type && *type) {
    if (!gLoader) return nullptr;
    return std::unique_ptr<VXIStream>(gLoader(vxTextInt(nameOrId), type));
  }
  if (!nameOrId || !VXIStreamFile::locate(nameOrId).found) return nullptr;
  return std::make_unique<VXIStreamFile>(nameOrId, -1);
}

}  // namespace

void RDatasetBank::setResourceLoader(ResourceLoader loader) { gLoader = loader; }
RDatasetBank::ResourceLoader RDatasetBank::resourceLoader() { return gLoader; }

bool RDatasetBank::load(const char* nameOrId, const char* type) {
  std::unique_ptr<VXIStream> source = openSource(nameOrId, type);
  if (source) {
    const std::vector<uint8_t> bytes = source->readAll();
    loadText(bytes.data(), bytes.size());
  }
  // This matters when no source opened: the earlier data stay loaded, but their position goes back
  // to the start.
  rewind();
  return source != nullptr;
}

void RDatasetBank::loadText(const uint8_t* bytes, size_t size) {
  // Replaces the whole content, so pointers got earlier from level(), currentLines() or line() no
  // longer hold.
  data_ = DatasetText::read(bytes, size);
  rewind();
}

void RDatasetBank::rewind() {
  // -1 marks that there is no level, which getCurrentLevel reports as 0.
  currentLevel_ = data_.levels.empty() ? -1 : 0;
  for (DatasetLevel& l : data_.levels) l.current = 0;
}

DatasetLevel* RDatasetBank::level(const std::string& oneBased) {
  if (!isLoaded()) return nullptr;
  // An empty argument means the current level, already 0-based; "2" gives index 1. The subtraction
  // is done in 64 bits so that the lowest 32-bit number cannot overflow.
  const int64_t n = oneBased.empty() ? currentLevel_ : int64_t{vxTextInt(oneBased.c_str())} - 1;
  return n >= 0 && n < levelCount() ? &data_.levels[static_cast<size_t>(n)] : nullptr;
}

const std::vector<std::string>* RDatasetBank::currentLines() {
  if (!isLoaded()) return nullptr;
  DatasetLevel& l = data_.levels[static_cast<size_t>(currentLevel_)];
  if (l.datasets.empty()) return nullptr;
  return &l.datasets[static_cast<size_t>(l.current)];
}

const std::string* RDatasetBank::line(int32_t oneBased) {
  const std::vector<std::string>* lines = currentLines();
  if (!lines || oneBased < 1 || static_cast<size_t>(oneBased) > lines->size()) return nullptr;
  return &(*lines)[static_cast<size_t>(oneBased) - 1];
}

void RDatasetBank::registerBindings() {
  addProperty<RDatasetBank>("currentDataset", &RDatasetBank::setCurrentDataset, &RDatasetBank::getCurrentDataset);
  addProperty<RDatasetBank>("currentLevel", &RDatasetBank::setCurrentLevel, &RDatasetBank::getCurrentLevel);
  addProperty<RDatasetBank>("data", nullptr, &RDatasetBank::getData);
  addProperty<RDatasetBank>("isDataLoaded", nullptr, &RDatasetBank::getIsDataLoaded);
  addProperty<RDatasetBank>("numDatasets", nullptr, &RDatasetBank::getNumDatasets);
  addProperty<RDatasetBank>("numFields", nullptr, &RDatasetBank::getNumFields);
  addProperty<RDatasetBank>("numLevels", nullptr, &RDatasetBank::getNumLevels);
  addProperty<RDatasetBank>("numLines", nullptr, &RDatasetBank::getNumLines);
  addMethod<RDatasetBank>("incrementDataset", &RDatasetBank::incrementDatasetMethod);
  addMethod<RDatasetBank>("load", &RDatasetBank::loadMethod);
}

int32_t RDatasetBank::setCurrentDataset(VXWord w) {
  const int32_t n = vxTextInt(w);
  if (DatasetLevel* l = level(RArgList::next()); l && n >= 1 && static_cast<size_t>(n) <= l->datasets.size())
    l->current = n - 1;
  return 1;
}

// A level without datasets has no current dataset: it reads "0".
int32_t RDatasetBank::getCurrentDataset(VXWord w) {
  if (DatasetLevel* l = level(RArgList::next())) vxPutInt(w, l->datasets.empty() ? 0 : l->current + 1);
  return 1;
}

int32_t RDatasetBank::setCurrentLevel(VXWord w) {
  const int32_t n = vxTextInt(w);
  // The level entered keeps the dataset it was last on; nothing is rewound here.
  if (n >= 1 && n <= levelCount()) currentLevel_ = n - 1;
  return 1;
}

int32_t RDatasetBank::getCurrentLevel(VXWord w) { return vxPutInt(w, currentLevel_ + 1); }

int32_t RDatasetBank::getData(VXWord w) {
  const int32_t n = RArgList::nextInt();
  const std::string field = RArgList::next();
  const std::string* text = line(n);
  // Once line(n) succeeds, filters[n - 1] exists too, because makeFilters creates as many filters
  // as the longest dataset of any level has lines.
  if (!text || !w) return 1;
  if (field.empty()) RMember::output(w) = *text;
  else RMember::output(w) = data_.filters[static_cast<size_t>(n) - 1]->field(*text, vxTextInt(field.c_str()));
  return 1;
}

int32_t RDatasetBank::getIsDataLoaded(VXWord w) { return vxPutInt(w, isLoaded() ? 1 : 0); }

int32_t RDatasetBank::getNumDatasets(VXWord w) {
  if (DatasetLevel* l = level(RArgList::next())) vxPutInt(w, static_cast<int32_t>(l->datasets.size()));
  return 1;
}

int32_t RDatasetBank::getNumFields(VXWord w) {
  const int32_t n = RArgList::nextInt();
  if (const std::string* text = line(n)) vxPutInt(w, data_.filters[static_cast<size_t>(n) - 1]->numFields(*text));
  return 1;
}

int32_t RDatasetBank::getNumLevels(VXWord w) { return vxPutInt(w, levelCount()); }

int32_t RDatasetBank::getNumLines(VXWord w) {
  // Without data the output stays untouched, whereas a loaded level without datasets reads 0.
  if (!isLoaded()) return 1;
  const std::vector<std::string>* lines = currentLines();
  return vxPutInt(w, lines ? static_cast<int32_t>(lines->size()) : 0);
}

// A level without datasets has nothing to move to.
int32_t RDatasetBank::incrementDatasetMethod() {
  DatasetLevel* l = level(RArgList::next());
  // Wraps from the last dataset to the first: with 3 datasets, index 2 becomes (2 + 1) % 3 = 0.
  if (l && !l->datasets.empty()) l->current = (l->current + 1) % static_cast<int32_t>(l->datasets.size());
  return 1;
}

int32_t RDatasetBank::loadMethod() {
  const std::string name = RArgList::next();
  const std::string type = RArgList::next();
  // The result is dropped, so a script gets no sign here that the source failed to open.
  load(name.c_str(), type.c_str());
  return 1;
}
