// The shell: application, stage, pause dialog, activation and the exit movie.
#include "game/GameShell.h"

#include <memory>
#include <string>

#include "engine/stock/RKbdInp.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/stage/VXAnimation.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stage/VXTrinket.h"
#include "game/PauseDialog.h"
#include "game/RScenePort.h"
#include "game/ShellSeams.h"
#include "game/SystemChecks.h"
#include "host/ending.h"
#include "host/msgbox.h"
#include "platform/core/VXApp.h"
#include "platform/input/VXCursor.h"
#include "platform/core/VXInput.h"
#include "platform/input/VXKeyboard.h"
#include "platform/sound/VXSound.h"
#include "platform/core/VXSystem.h"
#include "platform/sound/VXWaveSound.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"
#include "host/report.h"

namespace {

constexpr int32_t kStageWidth = 640, kStageHeight = 480, kCanvasWidth = 672, kCanvasHeight = 512, kScroll = 16;
constexpr int32_t kDialogBackground = 4122, kDialogGraphic = 4111, kDialogCursor = 4061, kDialogZ = 20000;
constexpr int32_t kBackdrop = 4041, kBackdropZ = 19999, kRegistrationPoint = 11111;
constexpr const char* kExitMovie = "MVAdExit.smk";
constexpr int32_t kExitMovieBuffer = 16384, kExitMovieAt = 16;

struct Shell {
  VXApp* app = nullptr;
  VXTransitionWindow* stage = nullptr;
  VXCursor* waitCursor = nullptr;
  PauseDialog* dialog = nullptr;
  bool dialogShown = false;
  // The movie the dialog froze (a script may delete it meanwhile), the
  // picture behind the dialog, and the palette that picture replaced.
  RSmackerMovie* suspended = nullptr;
  std::weak_ptr<int> suspendedLife;
  VXAnimation* backdrop = nullptr;
  VXColor savedPalette[256];
  bool paletteSaved = false;
  RSmackerMovie* exitMovie = nullptr;
};

Shell& shell() {
  static Shell s;
  return s;
}

ShellSeams& seams() { return shellSeams(); }

int32_t closeRequested(VXWord) {
  showPauseDialog(PauseCause::CloseRequest);
  return 0;
}
int32_t appActivated(VXWord) {
  onAppActivated();
  return 0;
}
int32_t appDeactivated(VXWord) {
  onAppDeactivated();
  return 0;
}
int32_t keyArrived(VXWord) {
  shellKeyHook();
  return 0;
}
int32_t exitMovieEnds(VXWord) {
  endExitMovie();
  return 0;
}
int32_t dialogButton(VXWord value) {
  onPauseDialogButton(static_cast<int32_t>(value));
  return 0;
}

bool mouseButtonDown() {
  VXPoint p;
  int32_t buttons = 0;
  mouseState(p, &buttons);
  return buttons != 0;
}

void goToBlack() {
  if (shell().stage) shell().stage->goToBlack();
}

// Ends a press in progress. When the program loses the focus the system has
// already forgotten the buttons, so a press the stage still holds the mouse
// capture for counts too: its release would never arrive, and the pressed
// trinket would go on following the mouse once the program is back.
// The scene ports hear of it too (the stage's mouse hook sees no such
// button-up), so that a press the system forgot holds no timers back.
void buttonUp() {
  Shell& s = shell();
  if (!s.stage) return;
  if (mouseButtonDown() || VXWindow::captureHolder() == s.stage)
    s.stage->dispatchMouseUp(VXTrinketWindow::lastMousePoint);
  RScenePort::shellButtonUp();
}

void broadcast(const char* event) {
  if (seams().sceneBroadcast) seams().sceneBroadcast(event);
}

void setHandlers(Shell& s) {
  VXStaticFunctor key(keyArrived), pause(closeRequested), on(appActivated), off(appDeactivated);
  s.stage->setKeyHandler(&key);
  s.app->setCloseHandler(&pause);
  s.app->setActivateHandler(&on);
  s.app->setDeactivateHandler(&off);
  s.app->setModalEndHandler(&on);
  s.app->setModalBeginHandler(&off);
}

// A dialog that cannot show its buttons would leave the player no way on:
// the same choice in a host box. Return, Escape and the box's close button
// go on (a cancel never ends the game); only the Quit button quits. When no
// box can be shown either, a close request still ends the game, saving as
// always, and any other request goes on.
void askInstead(PauseCause cause) {
  static const std::string buttons[2] = {"Quit", "Continue"};
  constexpr int kQuit = 0, kContinue = 1;
  int32_t pressed = host::choiceBox("Quorvane is paused.", "Quorvane", buttons, 2, kContinue, kContinue);
  if (pressed < 0) {
    const bool closing = cause == PauseCause::CloseRequest;
    host::reportProblem(closing ? "the pause box cannot be shown: the close request ends the game"
                                : "the pause box cannot be shown: the game goes on");
    pressed = closing ? kQuit : kContinue;
  }
  onPauseDialogButton(pressed == kQuit ? kPauseQuit : kPauseResume);
}

// The engine's current movie freezes behind the dialog, with the backdrop
// picture and its palette in front of the stage when that picture exists.
void suspendMovie(Shell& s) {
  RSmackerMovie* movie = RSmackerMovie::current;
  if (!movie) return;
  movie->collectOn();
  movie->playing = 0;
  movie->hide();
  s.suspended = movie;
  s.suspendedLife = movie->lifeToken();
  VXIStream* stream = VXAnimation::loadStream(kBackdrop);
  if (!stream) return;
  s.backdrop = VXAnimation::create(stream, kRegistrationPoint, kRegistrationPoint, VXTrinketWindow::defaultWindow);
  if (!s.backdrop) return;
  s.backdrop->setFrame(1, true);
  s.backdrop->setZ(kBackdropZ);
  s.stage->canvas()->getPalette(s.savedPalette);
  s.paletteSaved = true;
  goToBlack();
  s.stage->setPaletteFromPicture(kBackdrop);
  s.stage->displayScreen(0);
}

// Only a movie that still exists is resumed.
void resumeMovie(Shell& s) {
  RSmackerMovie* movie = s.suspended;
  s.suspended = nullptr;
  if (!movie || s.suspendedLife.expired()) {
    s.paletteSaved = false;
    return;
  }
  movie->show();
  movie->playing = 1;
  goToBlack();
  // Without a backdrop the palette never changed.
  if (s.paletteSaved) s.stage->setPalette(s.savedPalette, false);
  s.paletteSaved = false;
  s.stage->displayScreen(0);
  movie->collectOff();
}

}  // namespace

VXRect stageRectForScreen(int32_t w, int32_t h) {
  return VXRect((w - kStageWidth) / 2, (h - kStageHeight) / 2, (w + kStageWidth) / 2, (h + kStageHeight) / 2);
}

bool buildShell(int32_t displayMode) {
  Shell& s = shell();
  s.app = new VXApp(displayMode, VXRect(0, 0, kStageWidth, kStageHeight), VXColor::rgb(0, 0, 0), 8);
  if (!s.app->frameWindow()) {
    delete s.app;
    s.app = nullptr;
    return false;
  }
  VXRect screen;
  screenRect(screen, 0);
  s.stage = new VXTransitionWindow(stageRectForScreen(screen.width(), screen.height()), nullptr, 0, kCanvasWidth,
                                   kCanvasHeight, false);
  s.stage->scrollTo(kScroll, kScroll);
  s.stage->installBlankPicture();
  s.stage->showInactive();
  s.stage->activate();
  RKbdInp::setKeyWindow(s.stage);
  RScenePort::bindStage(s.stage);
  setHandlers(s);
  s.waitCursor = new VXCursor(-2, nullptr);
  showStageWaitCursor();
  // The shared 125 ms animation beat: raised before the trinkets tick, cleared after.
  VXStaticFunctor beat(&VXAnimation::clockTickHook), clear(&VXAnimation::clearClockTickHook);
  s.stage->setUpdateHook(2, &beat);
  s.stage->setUpdateHook(3, &clear);
  return true;
}

int runShell() {
  Shell& s = shell();
  if (!s.app) return 1;
  s.app->run();
  VXWaveSound::stopAll();
  VXWaveSound::closeDevice();
  // Asked to end by the system: no exit movie.
  if (host::endRequested() != host::EndCause::None) return s.app->exitStatus();
  // A run that failed (a script change found nothing to load) says goodbye
  // with its alert, not with the exit movie.
  if (int status = s.app->exitStatus()) return status;
  s.stage->displayScreen(1);
  // The exit movie has the stage to itself: a click that no trinket takes
  // ends it rather than reaching the scene ports.
  RScenePort::bindStage(nullptr);
  VXStaticFunctor finished(exitMovieEnds);
  // A missing movie runs its callback while it is made: the stage goes black.
  auto* movie = new RSmackerMovie(kExitMovie, kExitMovieAt, kExitMovieAt, &finished, kExitMovieBuffer, 1, 0);
  s.exitMovie = movie;
  movie->restorePaletteAtStop = 0;
  movie->start();
  if (movie->playing) {
    s.stage->setMouseDownHandler(&finished);
    s.stage->setKeyHandler(&finished);
    s.app->setCloseHandler(&finished);
    s.app->run();
  }
  // Deleted only here, after the loop: never from inside the movie's own stop.
  s.exitMovie = nullptr;
  movie->finishedCallback.set(nullptr);
  delete movie;
  return 0;
}

void teardownShell() {
  Shell& s = shell();
  if (seams().clearDevicePauseHandler) seams().clearDevicePauseHandler();
  if (RKbdInp::keyWindow() == s.stage) RKbdInp::setKeyWindow(nullptr);
  delete s.dialog;
  s.dialog = nullptr;
  s.suspended = nullptr;
  delete s.waitCursor;
  s.waitCursor = nullptr;
  if (RScenePort::boundStage() == s.stage) RScenePort::bindStage(nullptr);
  delete s.stage;
  s.stage = nullptr;
  delete s.app;
  s.app = nullptr;
  s.dialogShown = false;
}

VXTransitionWindow* shellStage() { return shell().stage; }
bool pauseDialogShown() { return shell().dialogShown; }
bool exitMoviePlaying() { return shell().exitMovie && shell().exitMovie->playing; }

void showPauseDialog(PauseCause cause) {
  Shell& s = shell();
  if (s.dialogShown || !s.app) return;
  buttonUp();
  broadcast("paused");
  if (seams().sceneTimers) seams().sceneTimers(4, false);
  VXStaticFunctor callback(dialogButton);
  s.dialog = makePauseDialog(kDialogBackground, kDialogZ, &callback);
  s.dialog->setScreenCursor(kDialogCursor);
  s.dialog->addGraphic(kDialogGraphic);
  bool quitShows = s.dialog->addButton(kPauseQuit, kPauseQuit);
  bool resumeShows = s.dialog->addButton(kPauseResume, kPauseResume);
  suspendMovie(s);
  s.dialogShown = true;
  if (!quitShows || !resumeShows) askInstead(cause);
}

void onPauseDialogButton(int32_t value) {
  Shell& s = shell();
  delete s.dialog;
  s.dialog = nullptr;
  delete s.backdrop;
  s.backdrop = nullptr;
  if (value == kPauseQuit) {
    // Stays marked shown: no dialog opens during the exit movie.
    broadcast("exittingGame");
    goToBlack();
    s.suspended = nullptr;  // stays on the stage, hidden
    if (s.app) s.app->quit();
    return;
  }
  broadcast("resumed");
  if (seams().sceneTimers) seams().sceneTimers(4, true);
  resumeMovie(s);
  s.dialogShown = false;
}

void onAppActivated() {
  VXSound::resumeAllSounds();
  if (shell().stage) shell().stage->invalidateAll();
}

void onAppDeactivated() {
  VXSound::pauseAllSounds();
  buttonUp();
}

void shellKeyHook() {
  uintptr_t key = currentMessageWParam();
  if (seams().sceneHandleKey && seams().sceneHandleKey(key)) return;
  if (key == kVXKeyEscape) showPauseDialog(PauseCause::Escape);
}

void endExitMovie() {
  goToBlack();
  if (shell().app) shell().app->quit();
}

void showStageWaitCursor() {
  Shell& s = shell();
  if (!s.stage) return;
  if (s.waitCursor) s.stage->canvas()->setCursor(s.waitCursor);
  s.stage->manageCursors = false;
}

void restoreStageCursor() {
  VXTransitionWindow* stage = shell().stage;
  if (!stage) return;
  stage->manageCursors = true;
  const VXPoint& p = VXTrinketWindow::lastMousePoint;
  for (auto* n = stage->displayList().lastNode(); n; n = n->prev)
    if (n->item->acceptsMouseAt(p)) return n->item->showCursor();
  stage->canvas()->setCursor(VXTrinketWindow::backgroundCursor);
}

void highlightPalette(VXColor* colours, int32_t) { brightenPalette(colours); }
