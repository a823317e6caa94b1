// The cache and uncache actions over the resource port's caching.
#include "game/actions/CacheActions.h"

#include "game/actions/CachePort.h"
#include "game/actions/LeafArgs.h"

// Caches or releases content through the slots of one shared port. The factories read the script's
// arguments in order; start() then issues the request and finishes directly or, for background
// work, through onCached(). halt() ends the base run first, then releases the content or lets the
// load go on without reporting. The two caching classes also halt a run still active at their
// destruction.
ActionCachePort& actionCachePort() {
  static ActionCachePort port;
  return port;
}

namespace {

void uncacheFile(const std::string& file) {
  if (auto f = actionCachePort().uncacheDLL) f(file.c_str());
}

void uncacheOne(uint16_t id, const std::string& type) {
  if (auto f = actionCachePort().uncacheResource) f(id, type.c_str());
}

// What a resource request reads: id and type, both required.
bool readResource(uint16_t& id, std::string& type) {
  // Both arguments are taken before either is tested, the id first, since the declarators of one
  // declaration are evaluated in order.
  std::optional<std::string> i = leafargs::next(), t = leafargs::next();
  if (!i || !t) return false;
  // Narrowing keeps the low 16 bits: "65537" gives id 1.
  id = static_cast<uint16_t>(leafargs::toInt(*i));
  type = *t;
  return true;
}

}  // namespace

// --- CacheDLLAction ----------------------------------------------------------

CacheDLLAction::CacheDLLAction(std::string file, int32_t async, int32_t keep, int32_t mode, int32_t uncacheOnHalt,
                               int32_t interruptible)
    : Action(interruptible), file_(std::move(file)), async_(async), keep_(keep), mode_(mode),
      uncacheOnHalt_(uncacheOnHalt) {}

CacheDLLAction::~CacheDLLAction() {
  retireCallbacks();  // a completion the halt provokes reaches nothing
  // Only a run in progress is halted: destroying an idle action does not uncache its file, even
  // with uncacheOnHalt set.
  if (active_) halt();
}

std::unique_ptr<Action> CacheDLLAction::make(int32_t defaultInterruptible) {
  std::optional<std::string> file = leafargs::next();
  if (!file) return nullptr;
  // Separate declarations keep the reads in script order; as arguments of the call below they
  // would be evaluated in an unspecified order.
  const int32_t async = leafargs::nextInt(0), keep = leafargs::nextInt(0), mode = leafargs::nextInt(0);
  const int32_t uncache = leafargs::nextInt(0);
  return std::make_unique<CacheDLLAction>(*file, async, keep, mode, uncache,
                                          leafargs::nextInterruptible(defaultInterruptible));
}

void CacheDLLAction::start() {
  Action::start();
  const ActionCachePort& port = actionCachePort();
  if (async_ && port.cacheDLLAsync) {
    ActionCallback<CacheDLLAction> cached(this, &CacheDLLAction::onCached);
    // The completion may come inside this call when the file is already cached, so nothing touches
    // the action afterwards.
    port.cacheDLLAsync(file_.c_str(), &cached, 0, keep_, mode_);
    return;
  }
  if (!async_ && port.cacheDLL) port.cacheDLL(file_.c_str(), keep_, mode_);
  // Also reached when async is set but its slot is empty: the action then completes without
  // caching anything.
  finished();
}

void CacheDLLAction::onCached() { finished(); }

void CacheDLLAction::halt() {
  Action::halt();
  if (uncacheOnHalt_) {
    uncacheFile(file_);
    return;
  }
  if (auto f = actionCachePort().cacheDLLAsync) {
    VXStaticFunctor nothing(nullptr);
    // A second request for the same file: a load still running calls this run's completion now and
    // keeps only the functor built on null for its real end.
    f(file_.c_str(), &nothing, 10, keep_, mode_);
  }
}

std::unique_ptr<Action> UncacheDLLAction::make(int32_t defaultInterruptible) {
  const std::string file = RArgList::next();
  return std::make_unique<UncacheDLLAction>(file, leafargs::nextInterruptible(defaultInterruptible));
}

void UncacheDLLAction::start() {
  Action::start();
  uncacheFile(file_);
  finished();
}

void UncacheDLLAction::halt() {
  Action::halt();
  uncacheFile(file_);
}

// --- CacheResourceAction -----------------------------------------------------

CacheResourceAction::~CacheResourceAction() {
  retireCallbacks();
  if (active_) halt();
}

std::unique_ptr<Action> CacheResourceAction::make(int32_t defaultInterruptible) {
  uint16_t id = 0;
  std::string type;
  if (!readResource(id, type)) return nullptr;
  std::optional<std::string> keep = leafargs::next();
  // Unlike the file action's options, keepLoadingOnHalt has no default: without it no leaf is
  // made.
  if (!keep) return nullptr;
  return std::make_unique<CacheResourceAction>(id, type, leafargs::toInt(*keep),
                                               leafargs::nextInterruptible(defaultInterruptible));
}

void CacheResourceAction::start() {
  Action::start();
  auto f = actionCachePort().cacheResource;
  if (!f) {
    finished();
    return;
  }
  ActionCallback<CacheResourceAction> cached(this, &CacheResourceAction::onCached);
  f(id_, type_.c_str(), &cached, keepLoadingOnHalt_, 0);
}

void CacheResourceAction::onCached() { finished(); }

void CacheResourceAction::halt() {
  Action::halt();
  if (!keepLoadingOnHalt_) {
    // This drops the load together with its waiting completion, so no replacing request is needed
    // on this path.
    uncacheOne(id_, type_);
    return;
  }
  // Replaces this action's waiting completion with none; the load goes on.
  if (auto f = actionCachePort().cacheResource) f(id_, type_.c_str(), nullptr, keepLoadingOnHalt_, 0);
}

std::unique_ptr<Action> UncacheResourceAction::make(int32_t defaultInterruptible) {
  uint16_t id = 0;
  std::string type;
  if (!readResource(id, type)) return nullptr;
  return std::make_unique<UncacheResourceAction>(id, type, leafargs::nextInterruptible(defaultInterruptible));
}

void UncacheResourceAction::start() {
  Action::start();
  uncacheOne(id_, type_);
  finished();
}

void UncacheResourceAction::halt() {
  Action::halt();
  uncacheOne(id_, type_);
}
