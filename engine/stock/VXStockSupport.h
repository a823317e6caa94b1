// Helpers shared by the stock script classes: numbers to and from member
// texts, and stamping a display object's picture into the stage background.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/object/VXMemberNumbers.h"
#include "platform/core/VXList.h"

class VXTrinket;
class VXCanvas;

// Stamping: with a background, the trinket is marked stamped, the background
// saves the rectangle under it and the picture is drawn into the
// background's canvas; in every case the trinket is then hidden. Nothing
// when it is stamped already.
void vxStampTrinket(VXTrinket& trinket, const std::function<void(VXCanvas&)>& drawTo);
// With a background, the saved rectangle comes back and the mark is cleared;
// the trinket is shown again. Nothing unless it is stamped.
void vxUnstampTrinket(VXTrinket& trinket);
