// Helpers shared by the stock script classes: numbers to and from member
// texts, and stamping a display object's picture into the stage background.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/object/VXMemberNumbers.h"
#include "platform/core/VXList.h"

class VXTrinket;
class VXCanvas;
class VXIStream;
class VXWaveSound;

// A control's own click sound: made once, on the first click, from the
// animation class's sound loader hook; each click stops it and plays it from
// the start. A copy starts without a sound of its own.
class VXClickSound {
 public:
  VXClickSound() = default;
  VXClickSound(const VXClickSound&) {}
  VXClickSound& operator=(const VXClickSound&) = delete;
  ~VXClickSound() { reset(); }
  void play(uint16_t id);
  void reset();  // frees the sound and its stream (another id follows)

 private:
  VXIStream* stream_ = nullptr;
  VXWaveSound* sound_ = nullptr;
};

// Stamping: with a background, the trinket is marked stamped, the background
// saves the rectangle under it and the picture is drawn into the
// background's canvas; in every case the trinket is then hidden. Nothing
// when it is stamped already.
void vxStampTrinket(VXTrinket& trinket, const std::function<void(VXCanvas&)>& drawTo);
// With a background, the saved rectangle comes back and the mark is cleared;
// the trinket is shown again. Nothing unless it is stamped.
void vxUnstampTrinket(VXTrinket& trinket);
