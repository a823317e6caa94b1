// PlayAnimAction, MovieAction, SoundAction and SndWaveAction.
#include "game/actions/MediaActions.h"

#include "engine/movie/RSmackerMovie.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RSndWave.h"
#include "game/actions/Retire.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStream.h"
#include "platform/sound/VXWaveSound.h"

namespace {

// The media reported its end from inside one of its own callbacks: the
// halt leaves what it frees to the next pass, then the action reports.
template <class T>
void endInCallback(T& action, bool& inCallback) {
  inCallback = true;
  action.halt();
  inCallback = false;
  action.finished();
}

// A callback slot of an object that another action drives now is left alone.
bool drivenByAnother(const VXFunctorHolder& slot, const void* self) {
  return slot && slot.get()->getObject() != self;
}

}  // namespace

// --- PlayAnimAction ----------------------------------------------------------

PlayAnimAction::~PlayAnimAction() {
  retireCallbacks();
  if (active_) halt();
}

std::unique_ptr<Action> PlayAnimAction::make(int32_t defaultInterruptible) {
  NamedObject animation;
  if (!animation.bind<VXAnimation>(RArgList::next())) return nullptr;
  return std::make_unique<PlayAnimAction>(animation, leafargs::nextInterruptible(defaultInterruptible));
}

void PlayAnimAction::start() {
  Action::start();
  VXAnimation* a = animation_.as<VXAnimation>();
  if (!a) {
    finished();
    return;
  }
  ActionCallback<PlayAnimAction> done(this, &PlayAnimAction::onDone);
  a->pausedHandler.set(&done);
  a->waitForSounds = 0;
  a->play();
  // A stopped animation never pauses at an end: nothing would report.
  if (a->state() == kAnimStopped) {
    releaseOwnCallback(a->pausedHandler, this);
    finished();
  }
}

void PlayAnimAction::onDone() {
  if (VXAnimation* a = animation_.as<VXAnimation>()) {
    releaseOwnCallback(a->pausedHandler, this);
    a->waitForSounds = 0;
  }
  finished();
}

void PlayAnimAction::halt() {
  Action::halt();
  VXAnimation* a = animation_.as<VXAnimation>();
  if (!a || drivenByAnother(a->pausedHandler, this)) return;
  a->pausedHandler.set(nullptr);
  a->waitForSounds = 0;
  a->rewind();
}

void PlayAnimAction::pause() {
  if (VXAnimation* a = animation_.as<VXAnimation>()) a->suspend();
}

void PlayAnimAction::resume() {
  if (VXAnimation* a = animation_.as<VXAnimation>()) a->resume();
}

// --- MovieAction -------------------------------------------------------------

MovieAction::MovieAction(std::string file, int32_t extraBuffer, int32_t takePalette, int32_t preload,
                         int32_t interruptible)
    : Action(interruptible), file_(std::move(file)), extraBuffer_(extraBuffer), takePalette_(takePalette),
      preload_(preload) {}

MovieAction::~MovieAction() {
  retireCallbacks();
  if (active_ || movie()) halt();
}

std::unique_ptr<Action> MovieAction::make(int32_t defaultInterruptible) {
  std::optional<std::string> file = leafargs::next();
  if (!file) return nullptr;
  const int32_t extra = leafargs::nextInt(-1);
  const int32_t palette = leafargs::nextInt(1);
  const int32_t preload = leafargs::nextInt(0);
  return std::make_unique<MovieAction>(*file, extra, palette, preload,
                                       leafargs::nextInterruptible(defaultInterruptible));
}

RSmackerMovie* MovieAction::movie() const { return movieLife_.expired() ? nullptr : movie_; }

void MovieAction::start() {
  Action::start();
  if (VXTrinketWindow::defaultWindow) {
    ActionCallback<MovieAction> done(this, &MovieAction::onDone);
    building_ = true;
    failed_ = false;
    movie_ = new RSmackerMovie(file_.c_str(), 0, 0, &done, extraBuffer_, takePalette_, preload_);
    movieLife_ = movie_->lifeToken();
    building_ = false;
    if (!failed_ && movie_->isOpen()) {
      // The top left corner of the visible part of the stage.
      if (VXTrinketWindow* w = movie_->window()) movie_->moveTo(w->scrollX(), w->scrollY());
      movie_->start();
    }
  }
  // A movie that cannot play completes here, once.
  RSmackerMovie* m = movie();
  if (!m || failed_ || !m->playing) {
    halt();
    finished();
  }
}

void MovieAction::onDone() {
  // The constructor's report of a file it cannot open: start completes.
  if (building_) {
    failed_ = true;
    return;
  }
  endInCallback(*this, inCallback_);
}

void MovieAction::halt() {
  Action::halt();
  RSmackerMovie* m = movie();
  movie_ = nullptr;
  movieLife_.reset();
  if (!m) return;
  m->finishedCallback.set(nullptr);  // its destruction reports nothing
  if (!inCallback_) {
    delete m;
    return;
  }
  // The stage deletes what is on it when it goes first.
  retireLater([m, life = m->lifeToken()] {
    if (!life.expired()) delete m;
  });
}

void MovieAction::pause() {
  if (RSmackerMovie* m = movie()) m->playing = 0;
}

void MovieAction::resume() {
  if (RSmackerMovie* m = movie()) m->playing = 1;
}

// --- SoundAction -------------------------------------------------------------

SoundAction::~SoundAction() {
  retireCallbacks();
  if (active_ || sound_) halt();
}

std::unique_ptr<Action> SoundAction::make(int32_t defaultInterruptible) {
  std::optional<std::string> id = leafargs::next();
  if (!id) return nullptr;
  const int32_t stream = leafargs::nextInt(0);
  const int32_t interruptible = leafargs::nextInterruptible(defaultInterruptible);
  const int32_t volume = leafargs::nextInt(100);
  return std::make_unique<SoundAction>(static_cast<uint16_t>(leafargs::toInt(*id)), stream, volume, interruptible);
}

void SoundAction::start() {
  Action::start();
  VXIStream* stream = id_ != 0 && resolver_ ? resolver_(id_, stream_ ? 0 : -1) : nullptr;
  if (!stream) {
    finished();
    return;
  }
  source_.reset(stream);
  if (stream_) suspendLoads();
  sound_ = std::make_unique<VXWaveSound>(stream, true);
  ActionCallback<SoundAction> done(this, &SoundAction::onDone);
  sound_->setFinishedHandler(&done);
  sound_->setVolume(volume_);
  std::weak_ptr<char> alive = lifeToken();
  const uint32_t run = runNumber();
  const bool playing = sound_->play(true);
  // A failed play may already have reported the end.
  if (alive.expired() || runNumber() != run || !active_) return;
  if (!playing) {
    halt();
    finished();
  }
}

void SoundAction::onDone() { endInCallback(*this, inCallback_); }

void SoundAction::halt() {
  Action::halt();
  if (sound_) sound_->setFinishedHandler(nullptr);
  // Inside the sound's own handler both wait for the next pass, the sound first.
  if (inCallback_) {
    retire(std::move(sound_));
    retire(std::move(source_));
  } else {
    sound_.reset();
    source_.reset();
  }
  resumeLoads();
}

void SoundAction::pause() {
  if (sound_) sound_->pause();
}

void SoundAction::resume() {
  if (sound_) sound_->resume();
}

// Loads suspended by another part of the program stay as that part leaves them.
void SoundAction::suspendLoads() {
  if (holdsLoads_) return;
  holdsLoads_ = true;
  if (suspenders_++ == 0 && !VXFileLoader::isSuspended()) {
    VXFileLoader::suspendAll();
    suspendedByUs_ = true;
  }
}

void SoundAction::resumeLoads() {
  if (!holdsLoads_) return;
  holdsLoads_ = false;
  if (--suspenders_ == 0 && suspendedByUs_) {
    suspendedByUs_ = false;
    VXFileLoader::resumeAll();
  }
}

// --- SndWaveAction -----------------------------------------------------------

SndWaveAction::~SndWaveAction() {
  retireCallbacks();
  if (active_) halt();
}

std::unique_ptr<Action> SndWaveAction::make(int32_t defaultInterruptible) {
  const std::string name = RArgList::next();
  std::optional<std::string> id = leafargs::next(), type = leafargs::next();
  NamedObject wave;
  if (!id || !type || !wave.bind<RSndWave>(name)) return nullptr;
  return std::make_unique<SndWaveAction>(wave, leafargs::toInt(*id), *type,
                                         leafargs::nextInterruptible(defaultInterruptible));
}

void SndWaveAction::start() {
  Action::start();
  RSndWave* w = wave_.as<RSndWave>();
  if (!w) {
    finished();
    return;
  }
  ActionCallback<SndWaveAction> done(this, &SndWaveAction::onDone);
  w->finishedCallback.set(&done);
  std::weak_ptr<char> alive = lifeToken();
  std::weak_ptr<int> waveLife = w->lifeToken();
  const uint32_t run = runNumber();
  w->startSound(id_, type_.c_str());
  if (alive.expired() || runNumber() != run || !active_) return;
  // No sound to play: the trinket would never report an end.
  if (waveLife.expired() || !w->player()) {
    if (!waveLife.expired()) releaseOwnCallback(w->finishedCallback, this);
    finished();
  }
}

void SndWaveAction::onDone() { endInCallback(*this, inCallback_); }

void SndWaveAction::halt() {
  Action::halt();
  RSndWave* w = wave_.as<RSndWave>();
  if (!w || drivenByAnother(w->finishedCallback, this)) return;
  w->finishedCallback.set(nullptr);
  // Inside its own report the sound has ended already; the trinket frees it.
  if (!inCallback_) w->stop();
}

void SndWaveAction::pause() {
  if (RSndWave* w = wave_.as<RSndWave>()) w->setPaused(1);
}

void SndWaveAction::resume() {
  if (RSndWave* w = wave_.as<RSndWave>()) w->setPaused(0);
}
