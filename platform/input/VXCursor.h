// VXCursor: the mouse cursor object, a system cursor or a picture from a
// "CURSOR" resource. One cursor is current; it follows activation and system
// modal loops through track and refresh. The module keeps the host's cursor
// display count at exactly 0 (shown) or -1 (hidden).
#pragma once

#include <cstdint>

#include "host/cursor.h"

class VXResLibrary;
class VXResHandle;
class VXWndCanvas;

class VXCursor {
 public:
  VXCursor();  // the arrow, id -1
  // The low 16 bits of id as a signed value: >= 0 a "CURSOR" resource of the
  // library (null: the program's own); -4 cross, -3 I-beam, -2 wait, any other
  // negative value the arrow. A resource that cannot be loaded gives the arrow
  // with id -1.
  VXCursor(int32_t id, VXResLibrary* library);
  // Window canvases forget it; when current, the default cursor becomes current.
  virtual ~VXCursor();
  VXCursor(const VXCursor&) = delete;
  VXCursor& operator=(const VXCursor&) = delete;

  // Shown for the canvas when it is the active window's canvas (or no window
  // is active): the host cursor becomes this one, visible unless hidden.
  virtual void select(VXWndCanvas* canvas);
  virtual void deselect() {}   // another cursor became current
  virtual void track() {}      // activation, end of a system modal loop
  virtual void refresh() {}    // deactivation, start of a system modal loop
  // The pointer left the program's picture (out of the window, or onto the
  // bars beside the scaled stage); the host shows its own cursor there.
  virtual void pointerLeft() {}
  virtual void hide() { setVisible(false); }
  virtual void show() { setVisible(true); }

  // The host shows this cursor now (its picture or its system cursor).
  void showOnHost() const;

  int16_t id() const { return id_; }
  bool isFromResource() const { return image_ != 0; }
  host::cursor::Handle imageHandle() const { return image_; }

  // The current cursor, or null while the default cursor is current.
  static VXCursor* current();
  // The previous current cursor (when it differs) is told deselect; null makes
  // the default current and selects it for the active window's canvas.
  static void makeCurrent(VXCursor* cursor);
  // When not current yet: current, recorded by the canvas, selected for it.
  static void setCurrentFor(VXCursor* cursor, VXWndCanvas* canvas);
  static void hideAll();
  static void showAll();
  static bool hiddenByEngine();
  static void setVisible(bool visible);
  // The default arrow: made on first use and never destroyed.
  static VXCursor* defaultCursor();
  // At the program's end: no cursor is current any more (nothing is told).
  static void shutdown();

  // Where resource cursors get their pictures; null restores the program's
  // resources ("CURSOR" resources read through VXResHandle).
  using ImageLoader = bool (*)(int32_t id, VXResLibrary* library, host::cursor::Image& out);
  static void setImageLoader(ImageLoader loader);

 protected:
  // A derived cursor's destructor calls this first, so that it is told its
  // own deselect while it is still whole.
  void leaveCurrent();

 private:
  int16_t id_ = -1;
  VXResHandle* resource_ = nullptr;
  host::cursor::Handle image_ = 0;
};

// Installs the cursor module's hooks into the application and the child
// windows (static initialisation does it too whenever this unit is linked).
bool vxInstallCursors();
