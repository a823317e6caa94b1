// RTollbeck: construction and destruction with the state every live device
// shares, the screens, the sounds and idle prompts, the keys and the movie.
#include "activities/device/RTollbeck.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "activities/device/TollbeckWidgets.h"
#include "activities/puzzle/RHotSpot.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/script/VXRandom.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RPButton.h"
#include "engine/stock/RText.h"
#include "game/LocationCodes.h"
#include "game/RScenePort.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXInput.h"
#include "platform/core/VXSystem.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXIStream.h"
#include "platform/input/VXKeyboard.h"

namespace {

// Marks "no place given". When both x and y hold it, addButtonAt skips its moveTo and the button
// stays where its own picture puts it.
constexpr int32_t kAtRegistration = 11111;
constexpr int32_t kButtonClick = 11;
constexpr int32_t kSignIn = 26, kEnd = 27, kVBA = 7, kVMA = 15;

// One row of the map: its code, its location number and its button.
struct MapRow {
  // The code is the operand of "visitedCount", the number goes to chooseLocation, and the button
  // is the id to load. The order of the rows matters: showMap walks only the first 17 for a locked
  // map, so a new ordinary place must go before VBA and raise that bound.
  const char* code;
  int32_t number;
  int32_t button;
};
// The seventeen places a visit puts on the map, then VBA and VMA.
const MapRow kMapRows[19] = {
    {"IWS1", 2, 223},    {"WBA", 4, 231},     {"IMA", 13, 225},    {"WWS1", 5, 232},    {"WMA", 14, 234},
    {"HUB", 11, 221},    {"IBA", 1, 222},     {"IWS2", 3, 224},    {"IVRIX1", 17, 226}, {"IVRIX2", 18, 227},
    {"IVRIX4", 19, 229}, {"IVRIX5", 20, 230}, {"WWS2", 6, 233},    {"WVRIX1", 21, 235}, {"WVRIX2", 22, 236},
    {"WVRIX4", 23, 238}, {"WVRIX5", 24, 239}, {"VBA", 7, 242},     {"VMA", 15, 243},
};

// The activity list's rows: y, location.
struct ListRow {
  // The y places a button at x 169 and the number is bound to chooseLocation. Row {136, 4}
  // therefore travels to location 4, which is WBA in the map rows.
  int32_t y, number;
};
const ListRow kListRows[10] = {{136, 4}, {155, 1}, {174, 13}, {193, 6}, {244, 7},
                               {263, 2}, {282, 14}, {333, 15}, {352, 5}, {403, 3}};

// The progress-levels rows: the activity, its panel's, switch's and marker's y.
struct LevelRow {
  // The code is also turned into a number and compared with the present location, to decide which
  // row gets the marker. The three y values belong to separate pictures whose x positions are
  // fixed in showProgressLevels.
  const char* code;
  int32_t panelY, switchY, markerY;
};
const LevelRow kLevelRows[10] = {
    {"WBA", 120, 117, 116},  {"IBA", 141, 139, 137},  {"IMA", 163, 160, 158}, {"WWS2", 183, 181, 179},
    {"VBA", 226, 224, 222},  {"IWS1", 247, 245, 243}, {"WMA", 269, 266, 264}, {"VMA", 315, 313, 311},
    {"WWS1", 336, 334, 332}, {"IWS2", 387, 385, 383},
};

// Calls soundFinished on the device while its token lives: the shell may
// hold this completion after the device is gone.
class SoundDone final : public VXFunctor {
 public:
  SoundDone(RTollbeck* device, std::weak_ptr<int> token) : device_(device), token_(std::move(token)) {}
  // The token is tested before the device pointer is used. The destructor drops the token first,
  // so a late call returns 0 without touching the dead device.
  int32_t invoke(VXWord) override { return token_.expired() ? 0 : device_->soundFinished(); }
  int32_t invokeBound() override { return invoke(0); }
  VXFunctor* clone() const override { return new SoundDone(*this); }
  void setObject(void* object) override { device_ = static_cast<RTollbeck*>(object); }
  void* getObject() const override { return token_.expired() ? nullptr : device_; }

 private:
  RTollbeck* device_;
  std::weak_ptr<int> token_;
};

// The array reference forces callers to supply exactly 12 characters. The result points into that
// buffer, so it lasts only as long as the caller's array.
const char* codeOf(int32_t number, char (&out)[12]) {
  locationCode(static_cast<uint32_t>(number), out);
  return out;
}

}  // namespace

// State every live device shares: the first makes the world port and keeps
// the stage's z floor; the last frees the port and gives the stage back its
// z floor, composing and palette.
struct RTollbeck::Shared {
  Shared() {
    for (VXColor& c : savedPalette) c = VXColor{0, 0, 0, -1};
  }
  // Counts constructed devices: going from 0 to 1 makes the port, and going from 1 to 0 frees it
  // and restores the stage.
  int32_t live = 0;
  std::unique_ptr<RObject> port;
  // One value for all live devices. A newly built device overwrites it, and it goes back to 0 with
  // the last one.
  int32_t currentLocation = 0;
  int32_t savedZFloor = -32767;
  VXColor savedPalette[256];
  // True from the moment a modal screen stores the stage's palette until restorePalette runs.
  // While it is true, savedPalette must not be overwritten, or the original colours are lost.
  bool paletteSaved = false;
  VXFunctorHolder pauseHandler;
};

RTollbeck::PlaySoundHook RTollbeck::playSoundHook_ = nullptr;
RTollbeck::StopSoundHook RTollbeck::stopSoundHook_ = nullptr;
RTollbeck::PaletteLoader RTollbeck::paletteLoader_ = nullptr;
RTollbeck::PaletteHighlight RTollbeck::paletteHighlight_ = nullptr;
VXCursor* RTollbeck::defaultCursor_ = nullptr;

RTollbeck::Shared& RTollbeck::shared() {
  // Built on first use, so the pause handler can be set before there is a device, and it stays set
  // between one device and the next.
  static Shared s;
  return s;
}

RObject* RTollbeck::worldPort() { return shared().port.get(); }
int32_t RTollbeck::currentLocation() { return shared().currentLocation; }
int32_t RTollbeck::liveDevices() { return shared().live; }
void RTollbeck::setPauseHandler(const VXFunctor* f) { shared().pauseHandler.set(f); }
VXFunctor* RTollbeck::pauseHandler() { return shared().pauseHandler.get(); }
VXCursor* RTollbeck::defaultCursor() { return defaultCursor_ ? defaultCursor_ : VXTrinket::defaultCursor; }

namespace {
void pushArgs(std::initializer_list<const char*> args) {
  // Cleared first so that leftovers from an earlier call don't come before these operands. A null
  // operand is pushed as empty text to keep the positions of the others.
  RArgList::clear();
  for (const char* a : args) RArgList::push(a ? a : "");
}
}  // namespace

std::string RTollbeck::portText(const char* name, std::initializer_list<const char*> args) {
  RObject* port = worldPort();
  if (!port) return "";
  pushArgs(args);
  std::optional<std::string> v = port->getProperty(name);
  // The operand list is global, so it is emptied once the property is read. Otherwise the operands
  // would still be there for the next reader.
  RArgList::clear();
  return v ? *v : "";
}

int32_t RTollbeck::portInt(const char* name, std::initializer_list<const char*> args) {
  // A missing port or property arrives here as empty text and reads as 0, so a "seen" flag that
  // was never written counts as not seen.
  return vxTextInt(portText(name, args).c_str());
}

void RTollbeck::portSet(const char* name, std::initializer_list<const char*> args, const char* value) {
  RObject* port = worldPort();
  if (!port) return;
  pushArgs(args);
  port->setProperty(name, value);
  RArgList::clear();
}

// ---- Life ----

RObject* RTollbeck::create() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!VXAnimation::loaderHook || !stage) return nullptr;
  // The operands come off a shared list in order, z and then the code, so these two reads must
  // stay separate and in this order. An empty code becomes 0, which tells the constructor to ask
  // the world port instead.
  const int32_t z = vxTextInt(RArgList::next().c_str());
  const std::string code = RArgList::next();
  const int32_t number = code.empty() ? 0 : static_cast<int32_t>(locationNumber(code.c_str()));
  return new RTollbeck(z, number, stage);
}

RTollbeck::RTollbeck(int32_t z, int32_t locationNumber, VXTrinketWindow* window) : VXMultiTrinket(window, 2) {
  Shared& s = shared();
  // The port must exist before the location is worked out below, since portText returns empty text
  // without one. The z floor is read here, before a modal screen can change it.
  if (s.live++ == 0) {
    s.port.reset(RObject::create("RWorldPort"));
    s.savedZFloor = window ? window->zFloor() : -32767;
  }
  // A location passed in wins over the port's. The leading :: is needed because the parameter
  // hides the function of the same name.
  s.currentLocation =
      locationNumber ? locationNumber : static_cast<int32_t>(::locationNumber(portText("currentLocation").c_str()));
  setZ(z);
  setMovable(0);
  capture();

  const VXMemCanvas* canvas = window ? window->offscreenCanvas() : nullptr;
  const int32_t w = canvas ? canvas->width() : 672, h = canvas ? canvas->height() : 512;
  auto* blocker = new RHotSpot(VXPoint(0, 0), VXPoint(w, h), z + 1, window);
  // Tag 1 lets this hot spot survive screen changes, since beginScreen removes tag 2 only. Offset
  // 1 puts it under the background at 2 and the buttons at 4, so it gets the presses they don't
  // take.
  addChild(blocker, 1, 1);
  // Hooks after adding: the composite gives every child its own.
  VXMemberFunctor<RTollbeck> onClose = call(&RTollbeck::close);
  blocker->mouseDownHook.set(&onClose);

  if (portInt("inGame") != 0) {
    showHome();
    VXMemberFunctor<RTollbeck> followUp = call(&RTollbeck::playFollowUp, 32);
    // The sound comes after the screen is built, because beginScreen stops whatever is playing.
    // The flag is read here before the next line sets it, so sound 32 follows 31 only on the first
    // opening in a game.
    playSound(31, portInt("seenTollbeckInGame") == 0 ? &followUp : nullptr);
    portSet("seenTollbeckInGame", {}, "1");
  } else {
    showActivityList();
    VXMemberFunctor<RTollbeck> followUp = call(&RTollbeck::playFollowUp, 151);
    playSound(31, portInt("seenChooseActivity") == 0 ? &followUp : nullptr);
    portSet("seenChooseActivity", {}, "1");
  }

  // Added last, when the screen and its sound are in place. The destructor takes the task out of
  // the application before freeing it.
  VXMemberFunctor<RTollbeck> idle = call(&RTollbeck::idleCheck);
  idleTask_ = std::make_unique<VXIdleTask>(&idle, 0);
  if (gApp) gApp->addIdleTask(idleTask_.get());
  idleDeadline_ = ticks() + kIdleTicks;
}

RTollbeck::~RTollbeck() {
  // Must come before stopSound: if the stop hook runs the completion, it then finds the token
  // expired and does not call back into a device that is being destroyed.
  soundToken_.reset();
  if (gApp && idleTask_) gApp->removeIdleTask(idleTask_.get());
  idleTask_.reset();
  stopSound();
  soundCompletion_.reset();
  discardMovie();
  Shared& s = shared();
  // Only the last device gives the stage back. While another one lives, the port, the saved
  // palette and the z floor remain in use.
  if (--s.live == 0) {
    s.port.reset();
    s.currentLocation = 0;
    restoreStage();
  }
}

void RTollbeck::registerBindings() {
  VXMultiTrinket::registerBindings();
  addProperty<RTollbeck>("selectedLocation", nullptr, &RTollbeck::getSelectedLocation);
  addEvent("locationSelected");
  addEvent("closed");
}

int32_t RTollbeck::getSelectedLocation(VXWord out) {
  char code[12];
  // Scripts receive the text code, not the number kept inside, through the output slot.
  RMember::output(out) = codeOf(selectedLocation_, code);
  return 1;
}

// ---- Choices ----

int32_t RTollbeck::close() {
  sendEvent("closed");  // the script may delete the device here
  return 0;
}

int32_t RTollbeck::selectLocation(VXWord number) {
  // Stored before the event goes out, so that a script handling it can already read the choice
  // from "selectedLocation".
  selectedLocation_ = static_cast<int32_t>(number);
  sendEvent("locationSelected");  // the script may delete the device here
  return 0;
}

int32_t RTollbeck::chooseLocation(VXWord number) {
  // Choosing the place the player is already in only closes the device. With currentLocation 4,
  // the WBA button sends "closed" and selectedLocation_ is left alone.
  if (static_cast<int32_t>(number) == currentLocation()) return close();
  return selectLocation(number);
}

int32_t RTollbeck::applyOption(VXWord choice) {
  // Choices 0 and 1 turn music on and off, 2 and 3 do the same for background animations. The
  // stored properties are negative, so "0" means on. Music is also switched at once, while the
  // animation choice is only stored. Other values do nothing.
  switch (choice) {
    case 0:
      RScenePort::setMusicEnabled(1);
      portSet("isBackgroundMusicOff", {}, "0");
      break;
    case 1:
      RScenePort::setMusicEnabled(0);
      portSet("isBackgroundMusicOff", {}, "1");
      break;
    case 2: portSet("areBackgroundAnimationsOff", {}, "0"); break;
    case 3: portSet("areBackgroundAnimationsOff", {}, "1"); break;
    default: break;
  }
  return 0;
}

int32_t RTollbeck::addBackpackItem(VXWord item) {
  RObject* port = worldPort();
  if (!port) return 0;
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 is enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(item));
  pushArgs({text});
  port->callMethod("backpackAddItem", kArgEnd);
  RArgList::clear();
  return 0;
}

// ---- Sounds ----

void RTollbeck::playSound(int32_t id, const VXFunctor* completion) {
  // Comes first so that the handle of the old sound is stopped before the new one replaces it. It
  // also restarts the idle wait.
  stopSound();
  if (playSoundHook_) {
    // The device keeps its own clone because callers pass functors that live on their stack. The
    // hook gets a SoundDone instead, which reaches this clone through soundFinished.
    soundCompletion_.reset(completion ? completion->clone() : nullptr);
    SoundDone done(this, soundToken_);
    soundHandle_ = playSoundHook_(id, &done, 0);
  } else if (completion) {
    // Copied: the completion may replace what the caller handed in.
    std::unique_ptr<VXFunctor> now(completion->clone());
    now->invokeBound();
  }
}

int32_t RTollbeck::playFollowUp(VXWord soundId) {
  playSound(static_cast<int32_t>(soundId), nullptr);
  return 0;
}

int32_t RTollbeck::playMapRefusal() { return playFollowUp(221); }

int32_t RTollbeck::soundFinished() {
  // Cleared before the completion runs: if that starts another sound, its stopSound call must not
  // try to stop the one that has just ended.
  soundHandle_ = -1;
  // Taken out first: the completion may start the next sound, which stores its own.
  std::unique_ptr<VXFunctor> completion = std::move(soundCompletion_);
  if (completion) completion->invokeBound();
  return 0;
}

void RTollbeck::stopSound() {
  if (stopSoundHook_ && soundHandle_ != -1) {
    // The member is reset before the hook is called, so a nested stopSound finds -1 and does not
    // stop the same handle twice.
    const int32_t handle = soundHandle_;
    soundHandle_ = -1;
    stopSoundHook_(handle);
  }
  // Runs even when nothing was playing. As beginScreen comes through here, changing screens also
  // puts off the next idle prompt.
  idleDeadline_ = ticks() + kIdleTicks;
}

int32_t RTollbeck::idleCheck() {
  // The deadline is not moved while a movie plays, so a prompt may be due as soon as it ends.
  if (movie_ && movie_->playing) return 0;
  const uint64_t now = ticks();
  if (now < idleDeadline_) return 0;
  // A sound still playing at the deadline earns another full wait. One started at tick 1000 has
  // its deadline at 1420; if it is still playing then, the next check that can prompt is at 1840,
  // even if the sound ends at 1500.
  if (soundHandle_ == -1) playSound(VXRandom::below(3) + 1, nullptr);
  else idleDeadline_ = now + kIdleTicks;
  return 0;
}

// ---- The movie ----

void RTollbeck::discardMovie() {
  RSmackerMovie* m = movie_;
  // The member is cleared and the callback removed before the delete, so the movie's end can
  // neither come back to movieFinished nor lead to a second delete.
  movie_ = nullptr;
  if (!m) return;
  m->finishedCallback.set(nullptr);
  delete m;
}

int32_t RTollbeck::playMovie(VXWord fileName) {
  // Leaves movie_ null while the new movie is constructed, so a callback from inside that
  // constructor finds nothing to discard.
  discardMovie();
  VXTrinketWindow* stage = window();
  VXMemberFunctor<RTollbeck> finished = call(&RTollbeck::movieFinished);
  // The word carries a pointer to the name, so the text must outlive the button bound to it;
  // kClosingMovie is a literal and does. The movie is placed at the stage's scroll offset.
  auto* m = new RSmackerMovie(reinterpret_cast<const char*>(fileName), stage ? stage->scrollX() : 0,
                              stage ? stage->scrollY() : 0, &finished, -1, 1, 0);
  movie_ = m;
  m->start();
  // A movie that could not be opened has already run its callback (inside
  // its constructor, where it could not be deleted): it goes now.
  if (movie_ == m && !m->playing) discardMovie();
  return 0;
}

int32_t RTollbeck::movieFinished() {
  discardMovie();
  return 0;
}

// ---- Keys ----

void RTollbeck::onKey() {
  const uintptr_t key = currentMessageWParam();
  // Space or Enter ends a movie early. Neither is a letter, so the key still goes on to the
  // stage's handler below.
  if (movie_ && (key == 32 || key == kVXKeyEnter)) discardMovie();
  const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
  // Plain letters are kept for the unlock word and do not reach the stage's key handler. With Alt
  // or Ctrl held they are passed on and not recorded.
  if (letter && !isAltDown() && !isCtrlDown()) {
    // Holds the last ten letters in lower case. The word has eight and only the end is compared,
    // so "abquartzen" matches on its last eight letters.
    if (typed_.size() >= 10) typed_.erase(0, 1);
    typed_.push_back(static_cast<char>(std::tolower(static_cast<int>(key))));
    const size_t n = std::strlen(kUnlockWord);
    if (typed_.size() >= n && typed_.compare(typed_.size() - n, n, kUnlockWord) == 0) {
      unlocked_ = 1;
      // The map is rebuilt only if it is showing; otherwise the flag takes effect when it is next
      // opened. The flag belongs to this device, so a new one starts locked.
      if (screen_ == kMap) showMap();
    }
    return;
  }
  VXTrinketWindow* stage = window();
  if (VXFunctor* handler = stage ? stage->keyHandler() : nullptr) handler->invokeBound();  // may delete the device
}

// ---- Building screens ----

void RTollbeck::addChild(VXTrinket* child, int32_t zOffset, int32_t tag) {
  addTrinket(child, zOffset, tag, true);
  // Children lie at the device's z plus their offset, above the stage's floor.
  child->setZ(z() + zOffset);
}

// Called after children change under a mouse that may not have moved.
void RTollbeck::retestHover() {
  if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
}

void RTollbeck::beginScreen(int32_t screen, int32_t background, bool modal) {
  screen_ = screen;
  // This frees the previous screen's children, including the pressed button that led here.
  // Builders must add their children and start their sounds after this call, not before it.
  removeTrinkets(2);
  stopSound();
  setBackground(background, modal);
}

void RTollbeck::restorePalette() {
  Shared& s = shared();
  if (!s.paletteSaved) return;
  if (VXTrinketWindow* stage = window()) stage->setPalette(s.savedPalette, false);
  // Cleared so that the next modal screen saves the stage's palette afresh.
  s.paletteSaved = false;
}

void RTollbeck::restoreStage() {
  restorePalette();
  Shared& s = shared();
  if (VXTrinketWindow* stage = window()) {
    stage->setZFloor(s.savedZFloor);
    stage->composePending = true;
  }
}

void RTollbeck::setBackground(int32_t id, bool modal) {
  VXTrinketWindow* stage = window();
  if (VXIStream* stream = VXAnimation::loadStream(id)) {
    if (VXAnimation* a = VXAnimation::create(stream, kAtRegistration, kAtRegistration, stage)) {
      a->pause();
      // Offset 2 lies above the blocking hot spot and below the controls. If the picture can't be
      // loaded, the screen goes on without one.
      addChild(a, 2, 2);
      a->cursor = a->dragCursor = defaultCursor();
      retestHover();
    }
  }
  if (!modal) {
    restoreStage();
    return;
  }
  Shared& s = shared();
  if (VXIStream* palette = paletteLoader_ ? paletteLoader_(id) : nullptr) {
    // Saved only once. Going from the activity list to the levels and then home saves on the first
    // screen, skips the second, and restores the stage's own colours on home.
    if (!s.paletteSaved && stage && stage->offscreenCanvas()) {
      stage->offscreenCanvas()->getPalette(s.savedPalette);
      s.paletteSaved = true;
    }
    VXColor colours[256];
    // Gives each entry a defined value before loading, in case the palette does not fill all 256.
    for (VXColor& c : colours) c = VXColor{0, 0, 0, -1};
    if (VXAnimation::loadPalette(palette, colours)) {
      if (paletteHighlight_) paletteHighlight_(colours, 0);
      if (stage) stage->setPalette(colours, false);
    }
  } else {
    // A modal screen without a palette of its own must not inherit the colours of the screen
    // before it.
    restorePalette();
  }
  if (stage) {
    // The floor is raised to the device's z, and its children all sit at least one above it.
    // restoreStage undoes both settings.
    stage->setZFloor(z());
    stage->composePending = false;
  }
}

VXTrinket* RTollbeck::addButtonAt(int32_t id, int32_t x, int32_t y, const VXFunctor* callback, int32_t zOffset) {
  if (!VXAnimation::loaderHook) return nullptr;
  auto* b = new RPButton(id, window());
  // An invalid button is deleted before it joins the composite, and the screen simply lacks it.
  // Callers that use the result must allow for null.
  if (!b->isValid()) {
    delete b;
    return nullptr;
  }
  b->setClickSoundID(kButtonClick);
  addChild(b, zOffset, 2);
  if (x != kAtRegistration || y != kAtRegistration) b->moveTo(x, y);
  // Set after addChild, because the composite gives its children hooks of its own when they are
  // added.
  b->setHitHandler(callback);
  b->setFrame(1, false);
  return b;
}

VXTrinket* RTollbeck::addButton(int32_t id, const VXFunctor* callback) {
  return addButtonAt(id, kAtRegistration, kAtRegistration, callback);
}

VXTrinket* RTollbeck::addHotSpot(const VXRect& r, int32_t z, const VXFunctor* onDown, bool withCursor) {
  auto* spot = new RHotSpot(r, z, window());
  addChild(spot, 4, 2);
  // Follows addChild for the same reason: a hook set earlier would be replaced by the composite's.
  spot->mouseDownHook.set(onDown);
  if (withCursor) spot->cursor = spot->dragCursor = defaultCursor();
  return spot;
}

void RTollbeck::addLocationButton(int32_t buttonId, int32_t lookNumber, const VXFunctor* click) {
  auto* b = new TollbeckLocationButton(buttonId, click, lookNumber, window());
  if (!b->isValid()) {
    delete b;
    return;
  }
  addChild(b, 4, 2);
}

int32_t RTollbeck::showHome() {
  beginScreen(kHome, 21, false);
  const bool inGame = portInt("inGame") != 0;
  // The pause handler is passed as it is, not bound to this device, so the press goes to the
  // shell's dialog.
  addButton(51, pauseHandler());
  addButtons({{52, &RTollbeck::close}});
  VXMemberFunctor<RTollbeck> signIn = call(&RTollbeck::chooseLocation, kSignIn);
  addButton(53, &signIn);
  addButtons({{54, &RTollbeck::showOptions}});
  // In a game the player travels by the map; in practice the activity list takes its place.
  if (inGame) addButtons({{55, &RTollbeck::showMap}});
  else addButtons({{56, &RTollbeck::showActivityList}});
  addButtons({{57, &RTollbeck::showTopics}, {58, &RTollbeck::showProgressLevels}, {59, &RTollbeck::showPageOne}});
  if (!inGame && portInt("seenTollbeckInPractice") == 0) {
    playSound(33, nullptr);
    portSet("seenTollbeckInPractice", {}, "1");
  }
  return 0;
}

int32_t RTollbeck::showActivityList() {
  beginScreen(kActivityList, 141, true);
  for (const ListRow& row : kListRows) {
    // The number is bound into the callback, so ten buttons with the same picture can each lead to
    // a different place.
    VXMemberFunctor<RTollbeck> f = call(&RTollbeck::chooseLocation, static_cast<VXWord>(row.number));
    addButtonAt(161, 169, row.y, &f);
  }
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showHome);
  addButton(11, &f);
  f = call(&RTollbeck::showProgressLevels);
  addButton(162, &f);
  f = call(&RTollbeck::chooseLocation, kSignIn);
  addButton(163, &f);
  return 0;
}

int32_t RTollbeck::showMap() {
  const int32_t here = currentLocation();
  // Worked out before the background is chosen, since a refused map has its own. At VBA or VMA a
  // locked map lets the player only go back or close.
  const bool refusing = !unlocked_ && (here == kVBA || here == kVMA);
  beginScreen(kMap, refusing ? 182 : 181, true);
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showHome);
  addButton(11, &f);
  if (unlocked_) {
    for (const MapRow& row : kMapRows) {
      f = call(&RTollbeck::chooseLocation, static_cast<VXWord>(row.number));
      const bool special = row.number == kVBA || row.number == kVMA;
      // VBA and VMA pass 0 as their look number instead of their location number.
      addLocationButton(row.button, special ? 0 : row.number, &f);
    }
    struct Extra {
      int32_t id;
      VXMemberFunctor<RTollbeck> f;
    };
    const Extra extras[] = {
        {250, call(&RTollbeck::selectLocation, kEnd)},
        {244, call(&RTollbeck::addBackpackItem, 1)},
        {245, call(&RTollbeck::addBackpackItem, 2)},
        {246, call(&RTollbeck::addBackpackItem, 3)},
        {247, call(&RTollbeck::addBackpackItem, 4)},
        {248, call(&RTollbeck::playMovie, reinterpret_cast<VXWord>(kClosingMovie))},
    };
    for (const Extra& e : extras) addButtonAt(e.id, kAtRegistration, kAtRegistration, &e.f, 6);
  } else if (refusing) {
    f = call(&RTollbeck::close);
    addLocationButton(240, here, &f);
    f = call(&RTollbeck::playMapRefusal);
    auto* spot = new RHotSpot(VXPoint(0, 0), VXPoint(640, 480), z(), window());
    // Offset 3 puts the refusal spot over the background but under the buttons at 4. A press on
    // button 240 or 11 still works, and one elsewhere plays sound 221.
    addChild(spot, 3, 2);
    spot->mouseDownHook.set(&f);
  } else {
    // Stops before rows 17 and 18, VBA and VMA, which a locked map does not offer. Other places
    // appear only once their "visitedCount" is above 0.
    for (int32_t i = 0; i < 17; ++i) {
      const MapRow& row = kMapRows[i];
      if (portInt("visitedCount", {row.code}) <= 0) continue;
      f = call(&RTollbeck::chooseLocation, static_cast<VXWord>(row.number));
      addLocationButton(row.button, row.number, &f);
    }
  }
  if (portInt("seenMap") == 0) {
    playSound(191, nullptr);
    portSet("seenMap", {}, "1");
  }
  return 0;
}

int32_t RTollbeck::showProgressLevels() {
  beginScreen(kLevels, 261, true);
  const bool inGame = portInt("inGame") != 0;
  const std::string title = inGame ? portText("playerName") : std::string("Practice Mode");
  auto* text = new RText(title.c_str(), VXRect(348, 24, 543, 40), nullptr, 10, 0, window());
  text->setFontByName("Arial", 0, 14);
  addChild(text, 4, 2);

  VXIStream* panels = VXAnimation::loadStream(291);
  if (panels) {
    for (size_t i = 0; i < 10; ++i) {
      // One load serves ten rows: the first panel gets the stream itself and the other nine get
      // clones of it, so that stream must last until the loop ends. The switches below work the
      // same way.
      VXIStream* s = i == 0 ? panels : panels->clone();
      addChild(new TollbeckLevelPanel(s, kLevelRows[i].code, 446, kLevelRows[i].panelY, this, window()), 4, 2);
    }
  }
  VXIStream* switches = VXAnimation::loadStream(292);
  if (switches) {
    for (size_t i = 0; i < 10; ++i) {
      VXIStream* s = i == 0 ? switches : switches->clone();
      addChild(new TollbeckAutoLevelToggle(kLevelRows[i].code, s, 600, kLevelRows[i].switchY, window()), 4, 2);
    }
  }
  const int32_t here = currentLocation();
  for (const LevelRow& row : kLevelRows) {
    // At most the present activity's row is marked. At WBA, picture 346 goes to (21, 116) and 347
    // to its own place; at HUB, which has no row, nothing is added.
    if (static_cast<int32_t>(locationNumber(row.code)) != here) continue;
    for (const int32_t id : {347, 346}) {
      VXIStream* stream = VXAnimation::loadStream(id);
      const int32_t x = id == 346 ? 21 : kAtRegistration, y = id == 346 ? row.markerY : kAtRegistration;
      if (VXAnimation* a = stream ? VXAnimation::create(stream, x, y, window()) : nullptr) {
        addChild(a, 4, 2);
        a->setTouchy(0);  // after adding: the composite hands its own flags on
      }
    }
  }
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showHome);
  addButton(11, &f);
  if (!inGame) {
    f = call(&RTollbeck::showActivityList);
    addButton(294, &f);
  }
  if (portInt("seenProgressLevels") == 0) {
    playSound(275, nullptr);
    portSet("seenProgressLevels", {}, "1");
  }
  return 0;
}

int32_t RTollbeck::showOptions() {
  beginScreen(kOptions, 316, true);
  const int32_t musicOff = portInt("isBackgroundMusicOff");
  const int32_t animationsOff = portInt("areBackgroundAnimationsOff");
  auto* music = new TollbeckOptionGroup(4, kButtonClick, window());
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::applyOption, 0);
  // Both groups use pictures 331 for on and 332 for off; the second group needs explicit positions
  // so as not to cover the first. An unset property reads as 0, so "on" starts out selected.
  music->addButton(331, musicOff == 0, &f, kAtRegistration, kAtRegistration);
  f = call(&RTollbeck::applyOption, 1);
  music->addButton(332, musicOff != 0, &f, kAtRegistration, kAtRegistration);
  addChild(music, 4, 2);
  auto* animations = new TollbeckOptionGroup(4, kButtonClick, window());
  f = call(&RTollbeck::applyOption, 2);
  animations->addButton(331, animationsOff == 0, &f, 284, 314);
  f = call(&RTollbeck::applyOption, 3);
  animations->addButton(332, animationsOff != 0, &f, 337, 314);
  addChild(animations, 4, 2);
  f = call(&RTollbeck::showHome);
  addButton(11, &f);
  return 0;
}

int32_t RTollbeck::showPageOne() {
  beginScreen(kPageOne, 121, true);
  addButtons({{132, &RTollbeck::showPageTwo}, {11, &RTollbeck::showHome}});
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showHiddenPicture);
  // A spot only 6 by 6 pixels, shown by nothing but the cursor, opens the hidden picture.
  addHotSpot(VXRect(65, 308, 71, 314), 0, &f, true);
  retestHover();
  return 0;
}

int32_t RTollbeck::showHiddenPicture() {
  beginScreen(kHiddenPicture, 999, true);
  const VXMemCanvas* canvas = window() ? window()->offscreenCanvas() : nullptr;
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showPageOne);
  // Covers the whole canvas, so a press anywhere leads back to page one.
  addHotSpot(VXRect(0, 0, canvas ? canvas->width() : 672, canvas ? canvas->height() : 512), 0, &f, false);
  return 0;
}

void RTollbeck::addButtons(std::initializer_list<std::pair<int32_t, int32_t (RTollbeck::*)()>> buttons) {
  // Pairs a button id with a builder that takes no argument. Screens that need a bound value, such
  // as a location, make their functors themselves.
  for (const auto& [id, builder] : buttons) {
    VXMemberFunctor<RTollbeck> f = call(builder);
    addButton(id, &f);
  }
}

int32_t RTollbeck::showPageTwo() {
  beginScreen(kPageTwo, 122, true);
  addButtons({{131, &RTollbeck::showPageOne}, {132, &RTollbeck::showPageThree}, {11, &RTollbeck::showHome}});
  return 0;
}

int32_t RTollbeck::showPageThree() {
  beginScreen(kPageThree, 123, true);
  addButtons({{131, &RTollbeck::showPageTwo}, {11, &RTollbeck::showHome}});
  return 0;
}

int32_t RTollbeck::showTopics() {
  beginScreen(kTopics, 71, true);
  // Buttons 91-96 open the topic pages in this order of screens.
  const int32_t pages[6] = {kTopicPage1, kTopicPage2, kTopicPage3, kTopicPage4, kTopicPage5, kTopicPage6};
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showHome);
  for (int32_t i = 0; i < 6; ++i) {
    f = call(&RTollbeck::showTopicPage, static_cast<VXWord>(pages[i]));
    addButton(91 + i, &f);
  }
  f = call(&RTollbeck::showHome);
  addButtonAt(11, 583, 23, &f);
  addHotSpot(VXRect(230, 90, 320, 190), z() + 4, &f, false);
  return 0;
}

int32_t RTollbeck::showTopicPage(VXWord screen) {
  // Screens 10, 11, 13, 12, 14, 15 show backgrounds 72 to 77.
  static const int32_t backgrounds[6] = {72, 73, 75, 74, 76, 77};
  const int32_t s = static_cast<int32_t>(screen);
  // Guards the table index below: 10 to 15 map to entries 0 to 5. Any other value returns before
  // beginScreen, leaving the present screen as it is.
  if (s < kTopicPage1 || s > kTopicPage6) return 0;
  beginScreen(s, backgrounds[s - kTopicPage1], true);
  VXMemberFunctor<RTollbeck> f = call(&RTollbeck::showTopics);
  addButton(97, &f);
  return 0;
}
