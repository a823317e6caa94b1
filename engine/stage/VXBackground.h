// VXBackground: what a stage paints where it recomposes, and what takes the
// clicks no trinket takes. The base paints white; VXPictureHolder shows a
// picture on its own canvas and keeps a stack of saved rectangles, so that a
// display object can be stamped into the picture and later taken out again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw/VXColor.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"
#include "platform/core/VXList.h"

class VXCanvas;
class VXMemCanvas;
class VXIStream;
class VXResHandle;

class VXBackground {
 public:
  VXBackground() = default;
  VXBackground(const VXBackground&) = delete;
  VXBackground& operator=(const VXBackground&) = delete;
  virtual ~VXBackground() = default;

  virtual bool loadFromStream(VXIStream&) { return false; }
  virtual bool loadFromResource(VXResHandle&) { return false; }
  virtual VXMemCanvas* canvas() { return nullptr; }
  virtual void saveRect(const VXRect&) {}
  virtual void restoreRect() {}
  // Paints the region on the target; non-zero asks the stage to recompose
  // `changed` as well.
  virtual int32_t drawTo(VXCanvas& target, const VXRegion& region, VXRect& changed);
  virtual void setPalette(const VXColor*) {}

  // Handlers invoked with a pointer to the mouse point (stage coordinates).
  VXFunctorHolder buttonDownHandler, buttonUpHandler, moveHandler, doubleClickHandler;
  uint32_t handlerMask = 0;  // 0x01 down, 0x02 up, 0x04 move, 0x08 double click disabled
};

class VXPictureHolder : public VXBackground {
 public:
  // Takes ownership of the picture canvas.
  explicit VXPictureHolder(VXMemCanvas* picture);
  VXPictureHolder(int32_t width, int32_t height, int32_t depth);
  ~VXPictureHolder() override;

  // Draws the "ASEQ" picture of the stream or resource into the picture canvas.
  bool loadFromStream(VXIStream& stream) override;
  bool loadFromResource(VXResHandle& handle) override;
  VXMemCanvas* canvas() override { return picture_; }
  void saveRect(const VXRect& rect) override;
  void restoreRect() override;
  int32_t drawTo(VXCanvas& target, const VXRegion& region, VXRect& changed) override;
  void setPalette(const VXColor* colours) override;

  int32_t savedCount() const { return saved_.count(); }

 private:
  struct Saved {
    int32_t left = 0, top = 0;
    VXMemCanvas* canvas = nullptr;  // none for a rectangle outside the picture
  };
  VXMemCanvas* picture_ = nullptr;
  VXList<Saved> saved_;  // newest first
};
