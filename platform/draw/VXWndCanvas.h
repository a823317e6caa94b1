// VXWndCanvas: the canvas of a VXWindow. It draws into the host frame buffer
// at the window's place, clipped to the window's visible area, and shows what
// it drew at the next present; it realises its palette on the screen and
// records the cursor shown over the window.
#pragma once

#include <cstdint>

#include "platform/draw/VXCanvas.h"
#include "platform/core/VXList.h"

class VXWindow;
class VXCursor;
class VXMemCanvas;

class VXWndCanvas : public VXCanvas {
 public:
  explicit VXWndCanvas(VXWindow* window);
  ~VXWndCanvas() override;

  const char* className() const override { return "VXWndCanvas"; }
  int32_t height() const override;
  int32_t width() const override;
  void fillBackground(const VXColor& colour) override;
  int32_t beginDraw() override;
  int32_t endDraw() override;
  int32_t beginDrawClipped(const VXRegion* region, int32_t selectPalette) override;
  void endDrawClipped() override;
  void applyPalette(const VXPaletteEntry* entries) override;
  void releasePalette() override;
  VXRect readableBounds() const override;

  VXWindow* window() const { return window_; }
  void setCursor(VXCursor* cursor);
  VXCursor* cursor() const { return cursor_; }
  void forgetCursor() { cursor_ = nullptr; }

  // Flip chain (only while DirectDraw is active in display mode 5): an
  // attached off-screen canvas that asked for video memory becomes a back
  // buffer and flip shows the first one; elsewhere attach returns false.
  bool attachBackBuffer(VXMemCanvas* canvas);
  void detachBackBuffer(VXMemCanvas* canvas);
  void flip();
  const VXList<VXMemCanvas>& flipChain() const { return flipChain_; }

  // The window's visible area in its client coordinates (empty when hidden
  // or minimised): the part inside the frame buffer not covered by visible
  // windows above it.
  void visibleRegion(VXRegion& out) const;
  // The same for the window's border and caption (client coordinates: they
  // lie outside 0..width and 0..height).
  void frameRegion(VXRegion& out) const;
  // Drawing within `area` (client coordinates) over whatever the frame
  // buffer holds there, inside the frame buffer only: the border and
  // caption, an open menu. endDraw ends it.
  int32_t beginDrawOutside(const VXRegion& area);

 private:
  bool begin(const VXRegion* limit, bool useOwnClip);
  bool surface(VXDrawSurface& out) const;
  void subtractWindowsAbove(VXRegion& region) const;
  VXRect frameBufferBounds() const;
  void finish();

  VXWindow* window_ = nullptr;
  VXCursor* cursor_ = nullptr;
  VXList<VXMemCanvas> flipChain_;
  bool clippedOpen_ = false;
};
