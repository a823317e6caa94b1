// RTollbeck: the in-game device through which the player travels and looks
// after the game. A composite whose tag-2 children make up the screen shown
// (home, options, activity list, map, progress levels, the three pages and
// the hidden picture, the topics and their six pages), over a hot spot
// (tag 1) that takes every other click and sends "closed". It reads and
// writes the active player's properties through a world port that every
// live device shares, plays its sounds through the shell's hooks, gives
// modal screens their own palette and z floor, and plays the closing movie.
//
// Scripts delete the device from its own "closed" and "locationSelected",
// and every screen is built from the press of a child the builder deletes:
// after an event or a builder nothing of the device, a panel or the pressed
// child is touched again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/transition/VXMultiTrinket.h"
#include "platform/draw/VXColor.h"

class RSmackerMovie;
class VXCursor;
class VXIStream;
class VXIdleTask;
class VXTrinketWindow;

class RTollbeck : public VXMultiTrinket {
 public:
  using PlaySoundHook = int32_t (*)(int32_t id, const VXFunctor* completion, int32_t loop);
  using StopSoundHook = void (*)(int32_t handle);
  using PaletteLoader = VXIStream* (*)(int32_t id);
  using PaletteHighlight = void (*)(VXColor* colours, int32_t flag);

  // The letters that open every place on the map (a game feature).
  static constexpr const char* kUnlockWord = "quartzen";
  static constexpr const char* kClosingMovie = "MVClosing.smk";
  static constexpr int32_t kIdleTicks = 420;

  enum Screen : int32_t {
    kHome = 0, kOptions = 1, kActivityList = 2, kMap = 3, kLevels = 4, kPageOne = 5, kHiddenPicture = 6,
    kPageTwo = 7, kPageThree = 8, kTopics = 9, kTopicPage1 = 10, kTopicPage2 = 11, kTopicPage4 = 12,
    kTopicPage3 = 13, kTopicPage5 = 14, kTopicPage6 = 15,
  };

  RTollbeck(int32_t z, int32_t locationNumber, VXTrinketWindow* window);
  ~RTollbeck() override;
  // The script class's factory: "z locationCode"; nothing without the
  // animation loader or a stage.
  static RObject* create();

  RObject* clone() const override { return nullptr; }  // a device cannot be copied
  void registerBindings() override;
  void onKey() override;

  // What the screens' buttons call.
  int32_t close();
  int32_t selectLocation(VXWord number);
  int32_t chooseLocation(VXWord number);  // close for the present place, else selectLocation
  int32_t showHome();
  int32_t showOptions();
  int32_t showActivityList();
  int32_t showMap();
  int32_t showProgressLevels();
  int32_t showPageOne();
  int32_t showHiddenPicture();
  int32_t showPageTwo();
  int32_t showPageThree();
  int32_t showTopics();
  int32_t showTopicPage(VXWord screen);
  int32_t applyOption(VXWord choice);
  int32_t addBackpackItem(VXWord item);
  int32_t playMovie(VXWord fileName);  // a const char*
  int32_t playFollowUp(VXWord soundId);
  int32_t playMapRefusal();

  // The idle task, the sound's and the movie's ends.
  int32_t idleCheck();
  int32_t soundFinished();
  int32_t movieFinished();

  // State for the widgets and for tests.
  int32_t screen() const { return screen_; }
  bool unlocked() const { return unlocked_ != 0; }
  int32_t soundHandle() const { return soundHandle_; }
  RSmackerMovie* movie() const { return movie_; }
  const std::string& typedLetters() const { return typed_; }

  // Shared by every live device (and read by the widgets).
  static RObject* worldPort();
  static int32_t currentLocation();
  static int32_t liveDevices();
  // The active player's property by name with its operands ("0" reads as 0;
  // no world port or no such property reads as 0), and its setter.
  static int32_t portInt(const char* name, std::initializer_list<const char*> args = {});
  static std::string portText(const char* name, std::initializer_list<const char*> args = {});
  static void portSet(const char* name, std::initializer_list<const char*> args, const char* value);

  // Class-wide hooks, each none until the shell sets it.
  static void setPlaySoundHook(PlaySoundHook fn) { playSoundHook_ = fn; }
  static void setStopSoundHook(StopSoundHook fn) { stopSoundHook_ = fn; }
  static void setPaletteLoader(PaletteLoader fn) { paletteLoader_ = fn; }
  static void setPaletteHighlightHook(PaletteHighlight fn) { paletteHighlight_ = fn; }
  static void setPauseHandler(const VXFunctor* f);
  static void setDefaultCursor(VXCursor* c) { defaultCursor_ = c; }
  static PlaySoundHook playSoundHook() { return playSoundHook_; }
  static StopSoundHook stopSoundHook() { return stopSoundHook_; }
  static PaletteLoader paletteLoader() { return paletteLoader_; }
  static PaletteHighlight paletteHighlightHook() { return paletteHighlight_; }
  static VXFunctor* pauseHandler();
  static VXCursor* defaultCursor();

 private:
  struct Shared;
  static Shared& shared();

  void playSound(int32_t id, const VXFunctor* completion);
  void stopSound();
  // Clears the screen's children, stops the sound, shows the background.
  void beginScreen(int32_t screen, int32_t background, bool modal);
  void setBackground(int32_t id, bool modal);
  // Gives the stage back the palette saved when a modal screen brought its own.
  void restorePalette();
  // The saved palette, the stage's own z floor and composing.
  void restoreStage();
  VXTrinket* addButton(int32_t id, const VXFunctor* callback);
  // Buttons at their own places, each showing the screen its builder makes.
  void addButtons(std::initializer_list<std::pair<int32_t, int32_t (RTollbeck::*)()>> buttons);
  VXTrinket* addButtonAt(int32_t id, int32_t x, int32_t y, const VXFunctor* callback, int32_t zOffset = 4);
  VXTrinket* addHotSpot(const VXRect& r, int32_t z, const VXFunctor* onDown, bool cursor);
  void addLocationButton(int32_t buttonId, int32_t lookNumber, const VXFunctor* click);
  void addChild(VXTrinket* child, int32_t zOffset, int32_t tag);
  void retestHover();
  void discardMovie();
  int32_t getSelectedLocation(VXWord out);

  VXMemberFunctor<RTollbeck> call(int32_t (RTollbeck::*m)()) { return VXMemberFunctor<RTollbeck>(this, m); }
  VXMemberFunctor<RTollbeck> call(int32_t (RTollbeck::*m)(VXWord), VXWord bound) {
    return VXMemberFunctor<RTollbeck>(this, m, bound);
  }

  int32_t unlocked_ = 0;
  std::string typed_;
  int32_t soundHandle_ = -1;
  int32_t screen_ = kHome;
  uint64_t idleDeadline_ = 0;
  std::unique_ptr<VXFunctor> soundCompletion_;
  std::unique_ptr<VXIdleTask> idleTask_;
  RSmackerMovie* movie_ = nullptr;
  int32_t selectedLocation_ = 0;
  // Expires when destruction begins: a sound's completion held by the shell
  // then reaches nothing.
  std::shared_ptr<int> soundToken_ = std::make_shared<int>(0);

  static PlaySoundHook playSoundHook_;
  static StopSoundHook stopSoundHook_;
  static PaletteLoader paletteLoader_;
  static PaletteHighlight paletteHighlight_;
  static VXCursor* defaultCursor_;
};
