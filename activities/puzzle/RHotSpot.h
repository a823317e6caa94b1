// RHotSpot: an invisible rectangular click area. It draws nothing unless
// outlined (a red one-pixel frame), holds on to the mouse from a press
// inside it until the release, wherever that is, and then sends "mouseUp"
// once. It can show its own cursor, chosen by cursor resource id, and keeps
// a free text for the script (userData).
#pragma once

#include <cstdint>
#include <string>

#include "engine/stage/VXTrinket.h"

class VXCursor;

class RHotSpot : public VXTrinket {
 public:
  RHotSpot(const VXPoint& topLeft, const VXPoint& bottomRight, int32_t z, VXTrinketWindow* window);
  RHotSpot(const VXRect& rect, int32_t z, VXTrinketWindow* window);
  RHotSpot(const RHotSpot& other) = default;

  RObject* clone() const override;
  void registerBindings() override;
  void onMouseDown() override;
  void onMouseUp() override;
  void draw() override;

  // The cursor and drag cursor by id, through the lookup (nothing without
  // it or for id 0); the new cursor shows at once under the mouse.
  void setAOCursor(int32_t id);
  void setOutlined(int32_t flag);
  int32_t outlined() const { return outlined_; }
  const std::string& userData() const { return userData_; }

  // Installed when a script runs InstallCursors.
  static void setCursorLookup(VXCursor* (*lookup)(int32_t id)) { cursorLookup_ = lookup; }

 private:
  void setUp(int32_t z);
  int32_t setOutlinedProp(VXWord w);
  int32_t getOutlinedProp(VXWord w);
  int32_t setAOCursorMethod();

  int32_t outlined_ = 0;
  std::string userData_;
  static VXCursor* (*cursorLookup_)(int32_t id);
};
