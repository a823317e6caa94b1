// VerbAction and PropertyAction.
#include "game/actions/ObjectActions.h"

#include "engine/object/RArgList.h"

namespace {

// The global argument list with its read position, put back on destruction.
class SavedArguments {
 public:
  SavedArguments() {
    const int32_t n = RArgList::count();
    int32_t unread = 0;
    // The position is found by reading to the end: with five arguments of which two were read, the
    // loop counts three and read_ becomes 2.
    while (!RArgList::atEnd()) {
      RArgList::next();
      ++unread;
    }
    read_ = n - unread;
    RArgList::rewind();
    for (int32_t i = 0; i < n; ++i) texts_.push_back(RArgList::next());
  }
  ~SavedArguments() {
    RArgList::clear();
    for (const std::string& t : texts_) RArgList::push(t);
    RArgList::rewind();
    // Reading again as many arguments as before puts the outer call back at its next unread one.
    for (int32_t i = 0; i < read_; ++i) RArgList::next();
  }
  SavedArguments(const SavedArguments&) = delete;
  SavedArguments& operator=(const SavedArguments&) = delete;

 private:
  std::vector<std::string> texts_;
  int32_t read_ = 0;
};

// Texts after the first absent one are not read.
void readUntilAbsent(std::vector<std::string>& texts) {
  for (std::optional<std::string> t = leafargs::next(); t; t = leafargs::next()) texts.push_back(*t);
}

}  // namespace

ObjectAction::~ObjectAction() {
  if (active_) halt();
}

void ObjectAction::start() {
  Action::start();
  std::weak_ptr<char> alive = lifeToken();
  performOnce();
  // The performed call can delete this action, and then finished() must not touch it.
  if (!alive.expired()) finished();
}

void ObjectAction::halt() {
  Action::halt();
  performOnce();
}

void ObjectAction::performOnce() {
  RObject* object = object_.get();
  // performing_ turns away a nested halt, and the empty check lets both perform() versions use
  // texts_[0].
  if (!object || performing_ || texts_.empty()) return;
  std::weak_ptr<char> alive = lifeToken();
  // A local, so the outer list comes back even when the call deletes this action.
  SavedArguments saved;
  performing_ = true;
  perform(object);
  if (!alive.expired()) performing_ = false;
}

void VerbAction::perform(RObject* object) {
  std::vector<const char*> args;
  for (size_t i = 1; i < texts_.size(); ++i) args.push_back(texts_[i].c_str());
  // The closing null is not counted: texts {"move", "3", "4"} pass two arguments.
  args.push_back(nullptr);
  object->callMethodWith(texts_[0].c_str(), args.data(), args.size() - 1);
}

void PropertyAction::perform(RObject* object) {
  RArgList::clear();
  // The last text is the value and stays out of the list; with only a name and a value the setter
  // sees an empty list.
  for (size_t i = 1; i + 1 < texts_.size(); ++i) RArgList::push(texts_[i]);
  object->setProperty(texts_[0].c_str(), texts_.back().c_str());
}

std::unique_ptr<Action> VerbAction::make(int32_t) {
  const std::string name = RArgList::next();
  // The flag has a fixed place before the method name, so the default is not used.
  const int32_t interruptible = leafargs::toInt(RArgList::next());
  std::optional<std::string> method = leafargs::next();
  NamedObject object;
  if (!method || !object.bind<RObject>(name)) return nullptr;
  std::vector<std::string> texts{*method};
  readUntilAbsent(texts);
  return std::make_unique<VerbAction>(object, std::move(texts), interruptible);
}

std::unique_ptr<Action> PropertyAction::make(int32_t defaultInterruptible) {
  const std::string name = RArgList::next();
  const std::string property = RArgList::next();
  std::optional<std::string> value = leafargs::next();
  NamedObject object;
  if (!value || !object.bind<RObject>(name)) return nullptr;
  std::vector<std::string> texts{property, *value};
  int32_t interruptible = defaultInterruptible;
  if (std::optional<std::string> given = leafargs::next()) {
    interruptible = leafargs::toInt(*given);
    // Further values go behind the first and the last one is set: value 1, flag 0, then 2 and 3
    // set 3, with 1 and 2 in RArgList.
    readUntilAbsent(texts);
  }
  return std::make_unique<PropertyAction>(object, std::move(texts), interruptible);
}
