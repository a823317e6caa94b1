// RSelList: the script members: state reads, colours, fonts and the editing
// methods (typing results go to RESULT).
#include <string>

#include "engine/stock/RSelList.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/stock/VXStockSupport.h"
#include "platform/font/VXFont.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/font/VXTTFont.h"

namespace {

// Connects script names to the list: reads answer from the model, the font or the colours, and
// writes and methods change them and then ask for a redraw. Changes to the model go through
// afterChange, which repaints only if the model wants it, whereas colours, fonts and the number of
// visible lines repaint directly because the list itself knows they changed. Typing answers
// through RESULT, and a refused new entry is reported with the event "listFull". Values that
// cannot be used are ignored and the member still returns 1.
int32_t putText(VXWord w, const std::string& text) {
  if (w) RMember::output(w) = text;
  return 1;
}

// The font's class is told by its name, and no font counts as false. Size and style are changed
// only on fonts that pass this test.
bool isTrueType(const VXFont* f) { return f && std::string(f->className()) == "VXTTFont"; }

}  // namespace

void RSelList::registerBindings() {
  // The setter comes before the getter; a nullptr setter marks a state that the script can read
  // but has no member to write.
  addProperty<RSelList>("canAddChar", nullptr, &RSelList::getCanAddChar);
  addProperty<RSelList>("canDeleteChar", nullptr, &RSelList::getCanDeleteChar);
  addProperty<RSelList>("canMoveHighlightDown", nullptr, &RSelList::getCanMoveHighlightDown);
  addProperty<RSelList>("canMoveHighlightUp", nullptr, &RSelList::getCanMoveHighlightUp);
  addProperty<RSelList>("canScrollListDown", nullptr, &RSelList::getCanScrollListDown);
  addProperty<RSelList>("canScrollListUp", nullptr, &RSelList::getCanScrollListUp);
  addProperty<RSelList>("currentEntry", &RSelList::propCurrentEntry, &RSelList::getCurrentEntry);
  addProperty<RSelList>("deletedEntry", nullptr, &RSelList::getDeletedEntry);
  addProperty<RSelList>("entryIsNew", nullptr, &RSelList::getEntryIsNew);
  addProperty<RSelList>("entryIsValid", nullptr, &RSelList::getEntryIsValid);
  addProperty<RSelList>("highlightedBackgroundColor", &RSelList::propHighlightedBackgroundColor,
                        &RSelList::getHighlightedBackgroundColor);
  addProperty<RSelList>("listBackgroundColor", &RSelList::propListBackgroundColor, &RSelList::getListBackgroundColor);
  addProperty<RSelList>("listIsFull", nullptr, &RSelList::getListIsFull);
  addProperty<RSelList>("matchedTextColor", &RSelList::propMatchedTextColor, &RSelList::getMatchedTextColor);
  addProperty<RSelList>("normalTextColor", &RSelList::propNormalTextColor, &RSelList::getNormalTextColor);
  addProperty<RSelList>("notifyDeleted", nullptr, &RSelList::getNotifyDeleted);
  addProperty<RSelList>("selectedTextColor", &RSelList::propSelectedTextColor, &RSelList::getSelectedTextColor);
  addProperty<RSelList>("textFont", &RSelList::propTextFont, &RSelList::getTextFont);
  // The reverse case: an id can be set, but there is no getter, as the id is not kept after the
  // font is built.
  addProperty<RSelList>("textFontID", &RSelList::propTextFontID, nullptr);
  addProperty<RSelList>("textSize", &RSelList::propTextSize, &RSelList::getTextSize);
  addProperty<RSelList>("textStyle", &RSelList::propTextStyle, &RSelList::getTextStyle);
  addProperty<RSelList>("visibleLines", &RSelList::propVisibleLines, &RSelList::getVisibleLines);
  addMethod<RSelList>("addChar", &RSelList::addCharMethod);
  addMethod<RSelList>("addListEntry", &RSelList::addListEntryMethod);
  addMethod<RSelList>("deleteChar", &RSelList::deleteCharMethod);
  addMethod<RSelList>("deleteEntry", &RSelList::deleteEntryMethod);
  addMethod<RSelList>("moveHighlightDown", &RSelList::moveHighlightDownMethod);
  addMethod<RSelList>("moveHighlightUp", &RSelList::moveHighlightUpMethod);
  addMethod<RSelList>("scrollListLineDown", &RSelList::scrollListLineDownMethod);
  addMethod<RSelList>("scrollListLineUp", &RSelList::scrollListLineUpMethod);
  addMethod<RSelList>("scrollListPageDown", &RSelList::scrollListPageDownMethod);
  addMethod<RSelList>("scrollListPageUp", &RSelList::scrollListPageUpMethod);
  addMethod<RSelList>("startNewEntry", &RSelList::startNewEntryMethod);
  // The names must match those given to sendEvent, here and in the mouse code.
  addEvent("entrySelected");
  addEvent("listFull");
}

int32_t RSelList::getCanAddChar(VXWord w) { return vxPutInt(w, model_.canAddChar()); }
int32_t RSelList::getCanDeleteChar(VXWord w) { return vxPutInt(w, model_.canDeleteChar()); }
int32_t RSelList::getCanMoveHighlightDown(VXWord w) { return vxPutInt(w, model_.canMoveHighlightDown()); }
int32_t RSelList::getCanMoveHighlightUp(VXWord w) { return vxPutInt(w, model_.canMoveHighlightUp()); }
int32_t RSelList::getCanScrollListDown(VXWord w) { return vxPutInt(w, model_.canScrollDown()); }
int32_t RSelList::getCanScrollListUp(VXWord w) { return vxPutInt(w, model_.canScrollUp()); }

int32_t RSelList::propCurrentEntry(VXWord w) {
  // The text is treated as a beginning to search for, not as a new name to store.
  model_.selectByPrefix(RMember::textArg(w));
  afterChange();
  return 1;
}

int32_t RSelList::getCurrentEntry(VXWord w) { return putText(w, model_.currentEntry()); }
// The name is given out only while the model's deleted flag is set; otherwise the script reads
// empty text.
int32_t RSelList::getDeletedEntry(VXWord w) { return putText(w, model_.deletedFlag() ? model_.deletedName() : ""); }
// Modes 2 and 3 count as a new entry. They are also modes in which mouseLine refuses clicks.
int32_t RSelList::getEntryIsNew(VXWord w) { return vxPutInt(w, model_.mode() == 2 || model_.mode() == 3); }
int32_t RSelList::getEntryIsValid(VXWord w) { return vxPutInt(w, model_.entryValid()); }
int32_t RSelList::getListIsFull(VXWord w) { return vxPutInt(w, model_.count() >= VXSelectionModel::kMaxEntries); }
int32_t RSelList::getNotifyDeleted(VXWord w) { return vxPutInt(w, model_.deletedFlag()); }

int32_t RSelList::setColour(VXColor& colour, VXWord w) {
  // The script's number is a palette index, and the getters return the same kind of number through
  // the colour's index.
  colour = VXColor::paletteIndex(vxTextInt(w));
  invalidateAll();
  return 1;
}

int32_t RSelList::propHighlightedBackgroundColor(VXWord w) { return setColour(highlightedBackground, w); }
int32_t RSelList::getHighlightedBackgroundColor(VXWord w) { return vxPutInt(w, highlightedBackground.index); }
int32_t RSelList::propListBackgroundColor(VXWord w) { return setColour(listBackground, w); }
int32_t RSelList::getListBackgroundColor(VXWord w) { return vxPutInt(w, listBackground.index); }
int32_t RSelList::propMatchedTextColor(VXWord w) { return setColour(matchedText, w); }
int32_t RSelList::getMatchedTextColor(VXWord w) { return vxPutInt(w, matchedText.index); }
int32_t RSelList::propNormalTextColor(VXWord w) { return setColour(normalText, w); }
int32_t RSelList::getNormalTextColor(VXWord w) { return vxPutInt(w, normalText.index); }
int32_t RSelList::propSelectedTextColor(VXWord w) { return setColour(selectedText, w); }
int32_t RSelList::getSelectedTextColor(VXWord w) { return vxPutInt(w, selectedText.index); }

int32_t RSelList::propTextFont(VXWord w) {
  // The new font is complete before replaceFont deletes the old one, and the list owns it from
  // then on.
  replaceFont(new VXTTFont(RMember::textArg(w)));
  return 1;
}

int32_t RSelList::getTextFont(VXWord w) {
  // Both a missing font and a font without a name end as empty text; building a std::string from a
  // null pointer would be undefined.
  const char* name = font_ ? font_->name() : nullptr;
  return putText(w, name ? name : "");
}

int32_t RSelList::propTextFontID(VXWord w) {
  if (!fontLoaderHook) return 1;
  VXIStream* stream = fontLoaderHook(vxTextInt(w));
  if (!stream) return 1;  // no resource for the id: the current font stays
  // The font is built from the stream, which is deleted right after, so the hook must hand over a
  // stream that this method may delete.
  replaceFont(new VXNFNTFont(stream));
  delete stream;
  return 1;
}

int32_t RSelList::propTextSize(VXWord w) {
  const int32_t v = vxTextInt(w);
  // Leaves other kinds of font as they are, and ignores 0 and negative sizes.
  if (!isTrueType(font_) || v <= 0) return 1;
  font_->setSize(v);
  // The font object stays the same, so replaceFont is not involved and the line height must be
  // worked out anew here; otherwise rows and clicks would keep the old spacing.
  fontChanged();
  return 1;
}

// Reports the font's own line height, which need not equal the number written to textSize or the
// list's lineHeight_.
int32_t RSelList::getTextSize(VXWord w) { return vxPutInt(w, font_ ? font_->lineHeight() : 0); }

int32_t RSelList::propTextStyle(VXWord w) {
  const int32_t v = vxTextInt(w);
  // As with the size, 0 and below change nothing, so a style of 0 cannot be set through this
  // member.
  if (!isTrueType(font_) || v <= 0) return 1;
  font_->setStyle(v);
  fontChanged();
  return 1;
}

int32_t RSelList::getTextStyle(VXWord w) { return vxPutInt(w, font_ ? font_->style() : 0); }

int32_t RSelList::propVisibleLines(VXWord w) {
  const int32_t v = vxTextInt(w);
  // The model is never given a window of no lines from here.
  if (v <= 0) return 1;
  model_.setVisibleLines(v);
  invalidateAll();
  return 1;
}

int32_t RSelList::getVisibleLines(VXWord w) { return vxPutInt(w, model_.visibleLines()); }

int32_t RSelList::addCharMethod() {
  const std::string key = RArgList::next();
  // Returning early also keeps key[0] from passing a terminator character to the model. RESULT is
  // still set, so the script does not read an older value.
  if (key.empty()) {  // no key: nothing typed
    VXScriptCommand::setResultInt(VXSelectionModel::kAdded);
    return 1;
  }
  // Only the first character counts: "abc" types "a".
  VXScriptCommand::setResultInt(model_.addChar(key[0]));
  afterChange();
  return 1;
}

int32_t RSelList::addListEntryMethod() {
  // A false answer from the model is reported as a full list. The redraw check follows in either
  // case.
  if (!model_.addListEntry(RArgList::next())) sendEvent("listFull");
  afterChange();
  return 1;
}

// The comma operator runs left to right: the model changes first, afterChange then sees its redraw
// request, and the value returned is 1. The methods below work the same way.
int32_t RSelList::deleteCharMethod() { return model_.deleteChar(), afterChange(), 1; }
int32_t RSelList::deleteEntryMethod() { return model_.deleteEntry(), afterChange(), 1; }
int32_t RSelList::moveHighlightDownMethod() { return model_.moveHighlightDown(), afterChange(), 1; }
int32_t RSelList::moveHighlightUpMethod() { return model_.moveHighlightUp(), afterChange(), 1; }
int32_t RSelList::scrollListLineDownMethod() { return model_.scrollListLineDown(), afterChange(), 1; }
int32_t RSelList::scrollListLineUpMethod() { return model_.scrollListLineUp(), afterChange(), 1; }
int32_t RSelList::scrollListPageDownMethod() { return model_.scrollListPageDown(), afterChange(), 1; }
int32_t RSelList::scrollListPageUpMethod() { return model_.scrollListPageUp(), afterChange(), 1; }

int32_t RSelList::startNewEntryMethod() {
  // Starting an entry can fail for lack of room just as adding one can, and is reported by the
  // same event.
  if (!model_.startNewEntry()) sendEvent("listFull");
  afterChange();
  return 1;
}
