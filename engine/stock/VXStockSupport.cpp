// Helpers shared by the stock script classes.
#include "engine/stock/VXStockSupport.h"

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXIStream.h"
#include "platform/sound/VXWaveSound.h"

void vxStampTrinket(VXTrinket& t, const std::function<void(VXCanvas&)>& drawTo) {
  if (t.isStamped()) return;
  VXTrinketWindow* w = t.window();
  if (VXBackground* bg = w ? w->background() : nullptr) {
    t.setStamped(1);
    // The rectangle must be saved before drawTo paints over it, so that restoreRect in
    // vxUnstampTrinket can bring back the background without the picture.
    bg->saveRect(t.bounds());
    t.invalidate();
    if (VXMemCanvas* c = bg->canvas()) drawTo(*c);
  }
  t.setVisible(0);
  t.markDirty(0);
}

void vxUnstampTrinket(VXTrinket& t) {
  if (!t.isStamped()) return;
  VXTrinketWindow* w = t.window();
  if (VXBackground* bg = w ? w->background() : nullptr) {
    bg->restoreRect();
    t.setStamped(0);
  }
  t.setVisible(1);
  t.invalidate();
}

void VXClickSound::play(uint16_t id) {
  // The id counts only while no sound is held; a different id needs reset first. When the hook
  // returns no stream, sound_ stays null and the next click asks again.
  if (!sound_ && VXAnimation::soundHook) {
    stream_ = VXAnimation::soundHook(id);
    if (stream_) {
      sound_ = new VXWaveSound(stream_, false);
      sound_->load();
      sound_->setRepeatCount(1);
    }
  }
  if (sound_) {
    sound_->stop();
    sound_->play(true);
  }
}

void VXClickSound::reset() {
  // The sound was built on stream_, so it is deleted before the stream. The cleared pointers let
  // play load afresh and make a second reset harmless.
  delete sound_;
  sound_ = nullptr;
  delete stream_;
  stream_ = nullptr;
}
