// IWS2MapAction: a map's move as a leaf action.
#include "activities/map/IWS2MapAction.h"

#include "activities/map/RIWS2Map.h"
#include "engine/object/RArgList.h"

IWS2MapAction::~IWS2MapAction() {
  retireCallbacks();
  if (active_) halt();
  detach();
}

std::unique_ptr<Action> IWS2MapAction::make(int32_t defaultInterruptible) {
  NamedObject map;
  if (!map.bind<RIWS2Map>(RArgList::next())) return nullptr;
  return std::make_unique<IWS2MapAction>(map, leafargs::nextInterruptible(defaultInterruptible));
}

RIWS2Map* IWS2MapAction::map() const { return map_.as<RIWS2Map>(); }

void IWS2MapAction::detach() {
  if (RIWS2Map* m = map()) releaseOwnCallback(m->continuation(), this);
}

void IWS2MapAction::start() {
  Action::start();
  completed_ = false;
  RIWS2Map* m = map();
  if (!m) {
    finished();
    return;
  }
  ActionCallback<IWS2MapAction> done(this, &IWS2MapAction::onDone);
  m->setContinuation(&done);
  // A move that cannot start completes this action inside; nothing of it is
  // touched afterwards.
  m->move();
}

// The move has ended and the map's "finished" has gone out. A handler of that
// event may have halted this action, or started the map's next move: neither
// is undone here.
void IWS2MapAction::onDone() {
  if (!active_) return;
  detach();
  completed_ = true;
  finished();
}

void IWS2MapAction::halt() {
  if (!active_ && !completed_) {
    // The move at once, with whatever continuation the map holds (never this
    // action's own); its "finished" may delete this action or the map. An
    // action whose move has completed leaves the drawn route alone.
    std::weak_ptr<char> alive = lifeToken();
    if (RIWS2Map* m = map()) m->move();
    if (alive.expired()) return;
  }
  Action::halt();
  detach();
  if (RIWS2Map* m = map()) m->interruptMove();
}

void IWS2MapAction::pause() {
  if (RIWS2Map* m = map()) m->pause();
}

void IWS2MapAction::resume() {
  if (RIWS2Map* m = map()) m->resume();
}
