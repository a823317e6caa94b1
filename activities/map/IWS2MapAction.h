// IWS2MapAction: the leaf action that runs one move of a map (RIWS2Map) and
// completes when the map reports the end of the move. It hands the map its
// own completion as the map's continuation and takes it off again when it
// finishes, halts or goes, so that a later move of the map (a script's, or
// one a halt makes) never reaches it. An object of another class under the
// name counts as no map.
#pragma once

#include <memory>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"

class RIWS2Map;

class IWS2MapAction : public Action {
 public:
  IWS2MapAction(NamedObject map, int32_t interruptible) : Action(interruptible), map_(map) {}
  ~IWS2MapAction() override;
  // map name [, interruptible]; none without a map of that name.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);

  void start() override;  // completes at once without the map, or when the move cannot start
  // While running: the move stops and the route shows as the drawn path,
  // without a report. Before a run: the map makes its move at once the same
  // way (a move that cannot start still reports through the map). After a
  // run that completed: nothing, so the drawn route stays and no second
  // report comes.
  void halt() override;
  void pause() override;
  void resume() override;

 private:
  void onDone();  // the map's continuation: ignored unless this action runs
  void detach();  // this action's continuation off the map
  RIWS2Map* map() const;
  NamedObject map_;
  bool completed_ = false;  // the last run ended with the map's report
};
