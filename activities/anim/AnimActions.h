// The leaves that drive animations: "AnimAction" plays an animation
// resource once on the stage and removes it at its end; "MoveXAction",
// "MoveYAction" and "MoveXYAction" move a display object one step per
// picture frame of an RAnimation clock and end with it exactly on the
// target.
#pragma once

#include <cstdint>
#include <memory>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"

class RAnimation;
class VXIStream;
class VXTrinket;

class AnimAction : public Action {
 public:
  // A new stream on "ASEQ" resource id (the caller owns it), or null.
  using Resolver = VXIStream* (*)(int32_t id);
  static void setResolver(Resolver resolver) { resolver_ = resolver; }
  static Resolver resolver() { return resolver_; }
  static constexpr int32_t kAtRegistration = 11111;

  AnimAction(uint16_t id, int32_t x, int32_t y, int32_t z, int32_t repeatCount, int32_t interruptible)
      : Action(interruptible), repeatCount_(repeatCount), x_(x), y_(y), z_(z), id_(id) {}
  ~AnimAction() override;
  // id, z, repeat count [, interruptible] at the registration point, or id,
  // x, y, z, repeat count [, interruptible]; none with fewer than three.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  // Completes at once for id 0 or without a resolver; a resource that is
  // missing or refused leaves it running, with nothing shown, until a halt.
  void start() override;
  void halt() override;    // the animation goes at once; nothing is reported
  void pause() override;
  void resume() override;
  RAnimation* animation() const;  // while it runs and the stage has not deleted it

 private:
  void onDone();
  static inline Resolver resolver_ = nullptr;

  int32_t repeatCount_, x_, y_, z_;
  uint16_t id_;
  RAnimation* animation_ = nullptr;  // owned; the stage deletes it when the stage goes first
  std::weak_ptr<int> animationLife_;
};

// One axis of a move: positions and velocities in 64 bits, so that an
// accelerating move cannot overflow; the mover is placed within the
// position limits.
struct MoveAxis {
  int32_t start = 0, velocity = 0, acceleration = 0, target = 0;
  int64_t position = 0, speed = 0;
  void reset() { position = start, speed = velocity; }
  void step();
  bool passed() const;  // never when start equals target
};

class MoveAction : public Action {
 public:
  enum Axes : int32_t { kX = 1, kY = 2, kXY = 3 };
  MoveAction(Axes axes, NamedObject clock, NamedObject mover, MoveAxis x, MoveAxis y, int32_t interruptible);
  ~MoveAction() override;
  void start() override;   // completes at once without the clock or the mover
  void halt() override;    // the clock paused in its former mode, the mover on the target
  void pause() override;
  void resume() override;
  const MoveAxis& axisX() const { return x_; }
  const MoveAxis& axisY() const { return y_; }

 protected:
  // clock mover, then start velocity acceleration target for each axis [, interruptible].
  static std::unique_ptr<Action> makeFor(Axes axes, int32_t defaultInterruptible);

 private:
  void onFrame();
  void place(VXTrinket* mover, int64_t x, int64_t y);
  Axes axes_;
  NamedObject clock_, mover_;
  MoveAxis x_, y_;
  int32_t savedNotification_ = 0;
};

class MoveXAction : public MoveAction {
 public:
  using MoveAction::MoveAction;
  static std::unique_ptr<Action> make(int32_t defaultInterruptible) { return makeFor(kX, defaultInterruptible); }
};

class MoveYAction : public MoveAction {
 public:
  using MoveAction::MoveAction;
  static std::unique_ptr<Action> make(int32_t defaultInterruptible) { return makeFor(kY, defaultInterruptible); }
};

class MoveXYAction : public MoveAction {
 public:
  using MoveAction::MoveAction;
  static std::unique_ptr<Action> make(int32_t defaultInterruptible) { return makeFor(kXY, defaultInterruptible); }
};
