// The leaves that show or play media and complete at its end:
// "PlayAnimAction" plays an animation object a script made, "MovieAction" a
// ".smk" movie at the top left of the visible stage, "SoundAction" a "WAVE"
// resource (through the resolver that content discovery installs), and
// "SndWaveAction" a sound through a sound trinket a script made. Media an
// action made itself and lets go of inside the media's own callback is
// stopped at once and freed on the next main-loop pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"
#include "platform/files/VXIStream.h"
#include "platform/sound/VXWaveSound.h"

class RSmackerMovie;

class PlayAnimAction : public Action {
 public:
  PlayAnimAction(NamedObject animation, int32_t interruptible) : Action(interruptible), animation_(animation) {}
  ~PlayAnimAction() override;
  // animation object name [, interruptible]; none without such an animation.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;   // plays on from the frame where it stands
  void halt() override;    // rewinds it to its first real frame
  void pause() override;
  void resume() override;

 private:
  void onDone();           // it paused itself at its end: it keeps that frame
  NamedObject animation_;
};

class MovieAction : public Action {
 public:
  MovieAction(std::string file, int32_t extraBuffer, int32_t takePalette, int32_t preload, int32_t interruptible);
  ~MovieAction() override;
  // file name [, extra buffer = -1 [, take palette = 1 [, preload = 0 [, interruptible]]]].
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;   // a movie that cannot play completes once, at once
  void halt() override;
  void pause() override;   // the picture freezes on its frame
  void resume() override;
  RSmackerMovie* movie() const;  // while it runs and the stage has not deleted it

 private:
  void onDone();
  std::string file_;
  int32_t extraBuffer_, takePalette_, preload_;
  RSmackerMovie* movie_ = nullptr;  // owned; the stage deletes it when the stage goes first
  std::weak_ptr<int> movieLife_;
  bool building_ = false, failed_ = false, inCallback_ = false;
};

class SoundAction : public Action {
 public:
  // A new stream on "WAVE" resource id (buffer size 0 streams it through the
  // default buffer, -1 reads it whole), or null.
  using Resolver = VXIStream* (*)(int32_t id, int32_t bufferSize);
  static void setResolver(Resolver resolver) { resolver_ = resolver; }
  static Resolver resolver() { return resolver_; }
  // Streaming sounds that keep the background file loads suspended.
  static int32_t suspendingLoads() { return suspenders_; }

  SoundAction(uint16_t id, int32_t stream, int32_t volume, int32_t interruptible)
      : Action(interruptible), id_(id), stream_(stream), volume_(volume) {}
  ~SoundAction() override;
  // sound id [, stream = 0 [, interruptible [, volume = 100]]]; none without an id.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;   // completes at once for id 0, no resolver or no resource
  void halt() override;
  void pause() override;
  void resume() override;
  VXWaveSound* sound() const { return sound_.get(); }

 private:
  void onDone();
  void suspendLoads();
  void resumeLoads();
  static inline Resolver resolver_ = nullptr;
  static inline int32_t suspenders_ = 0;
  static inline bool suspendedByUs_ = false;

  uint16_t id_;
  int32_t stream_, volume_;
  std::unique_ptr<VXIStream> source_;
  std::unique_ptr<VXWaveSound> sound_;
  bool holdsLoads_ = false, inCallback_ = false;
};

class SndWaveAction : public Action {
 public:
  SndWaveAction(NamedObject wave, int32_t id, std::string type, int32_t interruptible)
      : Action(interruptible), wave_(wave), id_(id), type_(std::move(type)) {}
  ~SndWaveAction() override;
  // sound trinket name, sound id, resource type [, interruptible]; none with
  // fewer than three arguments or without such a sound trinket.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;   // completes at once when the trinket finds no sound
  void halt() override;    // stops the trinket's sound
  void pause() override;
  void resume() override;

 private:
  void onDone();
  NamedObject wave_;
  int32_t id_;
  std::string type_;
  bool inCallback_ = false;
};
