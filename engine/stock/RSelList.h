// RSelList: a box on the stage that shows a window of lines from a sorted
// list of up to 99 names with one highlighted line, fed keystrokes one at a
// time by the script (typing selects the first name it begins, or inserts
// the typed text in its sorted place). Results of typing come back in
// RESULT; "entrySelected" (double click) and "listFull" go to the script.
#pragma once

#include <cstdint>
#include <string>

#include "engine/stock/VXSelectionModel.h"
#include "engine/stage/VXTrinket.h"
#include "platform/draw/VXColor.h"

class VXFont;
class VXIStream;

class RSelList : public VXTrinket {
 public:
  // The game's font-resource loader: an "NFNT" stream for a font id, or none.
  static VXIStream* (*fontLoaderHook)(int32_t id);

  RSelList(int32_t x, int32_t y, int32_t width, int32_t height, VXTrinketWindow* window);
  ~RSelList() override;

  RObject* clone() const override { return nullptr; }
  void registerBindings() override;
  void onMouseDown() override;
  void onDoubleClick() override;
  void draw() override;

  VXSelectionModel& model() { return model_; }
  VXFont* font() const { return font_; }
  // Game code may give the list a font of its own choosing; the list owns it.
  void adoptFont(VXFont* font) { replaceFont(font); }
  int32_t lineHeight() const { return lineHeight_; }
  // The visible line under a point of the stage, or -1.
  int32_t lineAt(const VXPoint& p);

  VXColor highlightedBackground = VXColor::paletteIndex(3);
  VXColor listBackground = VXColor::paletteIndex(0);
  VXColor matchedText = VXColor::paletteIndex(1);
  VXColor normalText = VXColor::paletteIndex(3);
  VXColor selectedText = VXColor::paletteIndex(4);

 private:
  void replaceFont(VXFont* font);  // deletes the old one
  void fontChanged();
  void afterChange();              // redraws when the model asks
  bool mouseLine(int32_t& line);

  // Script members.
  int32_t getCanAddChar(VXWord w);
  int32_t getCanDeleteChar(VXWord w);
  int32_t getCanMoveHighlightDown(VXWord w);
  int32_t getCanMoveHighlightUp(VXWord w);
  int32_t getCanScrollListDown(VXWord w);
  int32_t getCanScrollListUp(VXWord w);
  int32_t propCurrentEntry(VXWord w);
  int32_t getCurrentEntry(VXWord w);
  int32_t getDeletedEntry(VXWord w);
  int32_t getEntryIsNew(VXWord w);
  int32_t getEntryIsValid(VXWord w);
  int32_t propHighlightedBackgroundColor(VXWord w);
  int32_t getHighlightedBackgroundColor(VXWord w);
  int32_t propListBackgroundColor(VXWord w);
  int32_t getListBackgroundColor(VXWord w);
  int32_t getListIsFull(VXWord w);
  int32_t propMatchedTextColor(VXWord w);
  int32_t getMatchedTextColor(VXWord w);
  int32_t propNormalTextColor(VXWord w);
  int32_t getNormalTextColor(VXWord w);
  int32_t getNotifyDeleted(VXWord w);
  int32_t propSelectedTextColor(VXWord w);
  int32_t getSelectedTextColor(VXWord w);
  int32_t propTextFont(VXWord w);
  int32_t getTextFont(VXWord w);
  int32_t propTextFontID(VXWord w);
  int32_t propTextSize(VXWord w);
  int32_t getTextSize(VXWord w);
  int32_t propTextStyle(VXWord w);
  int32_t getTextStyle(VXWord w);
  int32_t propVisibleLines(VXWord w);
  int32_t getVisibleLines(VXWord w);
  int32_t addCharMethod();
  int32_t addListEntryMethod();
  int32_t deleteCharMethod();
  int32_t deleteEntryMethod();
  int32_t moveHighlightDownMethod();
  int32_t moveHighlightUpMethod();
  int32_t scrollListLineDownMethod();
  int32_t scrollListLineUpMethod();
  int32_t scrollListPageDownMethod();
  int32_t scrollListPageUpMethod();
  int32_t startNewEntryMethod();
  int32_t setColour(VXColor& colour, VXWord w);

  VXFont* font_ = nullptr;
  int32_t lineHeight_ = 0;
  VXSelectionModel model_;
};
