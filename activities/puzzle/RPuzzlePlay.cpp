// RPuzzle: playing a set (answers and containers given their values, the
// set's graphics and texts put on the stage), the random choices, and the
// font of the texts.
#include <utility>

#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RContainer.h"
#include "activities/puzzle/RPuzzle.h"
#include "engine/script/VXRandom.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RText.h"

// Plays a randomly chosen set: play clears what the last play created, gives answers and
// containers their values by position, then builds the set's graphics and texts on the default
// stage. Each created trinket is kept with its life token, so that deleteCreated and createdCount
// can tell which ones are already gone. font_ is replaced only after releaseFont has given up the
// old one, and these hooks copy, find and release it; a missing copy hook means the pointer is
// used as it is.
VXFont* (*RPuzzle::fontCopyHook)(VXFont*) = nullptr;
VXFont* (*RPuzzle::fontByIdHook)(int32_t) = nullptr;
VXFont* (*RPuzzle::fontByNameHook)(const char*, int32_t, int32_t) = nullptr;
void (*RPuzzle::fontReleaseHook)(VXFont*) = nullptr;

// Gives an index from 0 to n - 1; -1 as excluded rules nothing out. A draw that hits the excluded
// index moves on by one and wraps: with n 3 and 2 excluded, a draw of 2 becomes 0. With n at 1 or
// less the result is 0, whatever is excluded.
int32_t RPuzzle::randomIndex(int32_t n, int32_t excluded) {
  if (n <= 1) return 0;
  auto r = static_cast<int32_t>(VXRandom::next() % static_cast<uint32_t>(n));
  return r == excluded ? (r + 1) % n : r;
}

// Every order equally likely. (Swapping two different places a fixed,
// even number of times would reach only half the orders: two answers would
// never change places.)
void RPuzzle::shuffle(std::vector<int32_t>& items) {
  // Works from the last place down, swapping each with a place from 0 to i, itself included: three
  // items have 3 * 2 = 6 equally likely outcomes. An empty list starts i at -1 and skips the loop.
  for (auto i = static_cast<int32_t>(items.size()) - 1; i > 0; --i)
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(randomIndex(i + 1, -1))]);
}

int32_t RPuzzle::createdCount() const {
  int32_t n = 0;
  for (const Created& c : graphics_) n += c.life.expired() ? 0 : 1;
  for (const Created& c : texts_) n += c.life.expired() ? 0 : 1;
  return n;
}

void RPuzzle::deleteCreated() {
  // The stage deletes what is left on it when it goes first.
  for (std::vector<Created>* list : {&graphics_, &texts_}) {
    // The entries move to a local list first, so the member list is already empty while
    // destructors run. The token is tested just before each delete because an earlier delete may
    // have ended a later entry.
    std::vector<Created> going = std::move(*list);
    list->clear();
    for (const Created& c : going)
      if (!c.life.expired()) delete c.trinket;
  }
}

// The old trinkets go first, so playing with no sets still clears them.
void RPuzzle::play() {
  deleteCreated();
  RPuzzleSet* set = sets_.randomSet();
  if (!set) return;
  // order[i] is the assignment that answer i gets. With {2, 0, 1}, the first answer gets the third
  // assignment; unscrambled, each gets its own index.
  std::vector<int32_t> order(answers_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  if (scrambleAnswers) shuffle(order);
  // A set with fewer assignments than answers or containers leaves the rest as they are.
  for (size_t i = 0; i < answers_.size(); ++i) {
    RAnswer* a = answers_[i].resolve<RAnswer>();
    const auto k = static_cast<size_t>(order[i]);
    if (!a || k >= set->answers.size()) continue;
    const AnswerAssignment& give = set->answers[k];
    a->setProperty("attribute", give.attribute.c_str());
    // An answer with no "text" property gets the same string as its graphicID instead.
    a->setProperty(a->findMember("text", kMemberProperty) ? "text" : "graphicID", give.text.c_str());
  }
  for (size_t j = 0; j < containers_.size() && j < set->containers.size(); ++j)
    if (RContainer* c = containers_[j].resolve<RContainer>())
      c->setProperty("attribute", set->containers[j].attribute.c_str());
  // Without a stage the values above have still been given out; only graphics and texts are left
  // undone.
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!stage) return;
  for (const PuzzleGraphic& g : set->graphics) {
    if (!VXAnimation::loaderHook) break;
    VXIStream* stream = VXAnimation::loaderHook(g.graphicId);
    VXAnimation* picture = stream ? VXAnimation::create(stream, g.x, g.y, stage) : nullptr;
    if (!picture) continue;
    picture->start();
    picture->setZ(g.z);
    picture->setTouchy(0);
    graphics_.push_back({picture, picture->lifeToken()});
  }
  for (const PuzzleText& t : set->texts) {
    // With the hook set, each text gets its own copy of the font; otherwise the texts share font_,
    // which may be null.
    VXFont* font = font_ && RText::fontCopyHook ? RText::fontCopyHook(font_) : font_;
    const auto colour = static_cast<int16_t>(puzzleTextColorIndex);
    RText* text =
        t.width != -1
            ? new RText(t.text.c_str(),
                        VXRect(t.x, t.y, vxPosition(int64_t{t.x} + t.width), vxPosition(int64_t{t.y} + t.height)), font,
                        colour, 0, stage)
            : new RText(t.text.c_str(), VXPoint(t.x, t.y), font, colour, t.centre, stage);
    text->setZ(t.z);
    text->setTouchy(0);
    texts_.push_back({text, text->lifeToken()});
  }
}

// Clearing the pointer makes a second call harmless.
void RPuzzle::releaseFont() {
  if (font_ && fontReleaseHook) fontReleaseHook(font_);
  font_ = nullptr;
}

void RPuzzle::setFont(VXFont* font, int32_t colorIndex) {
  releaseFont();
  font_ = font && fontCopyHook ? fontCopyHook(font) : font;
  puzzleTextColorIndex = static_cast<uint16_t>(colorIndex);
}

// Keeps the hook's font without copying it, and releaseFont later gives it up. With no hook there
// is no font, but the colour still changes.
void RPuzzle::setFontById(int32_t id, int32_t colorIndex) {
  releaseFont();
  font_ = fontByIdHook ? fontByIdHook(id) : nullptr;
  puzzleTextColorIndex = static_cast<uint16_t>(colorIndex);
}

void RPuzzle::setFontByName(const char* name, int32_t style, int32_t size, int32_t colorIndex) {
  releaseFont();
  font_ = fontByNameHook ? fontByNameHook(name ? name : "", style, size) : nullptr;
  puzzleTextColorIndex = static_cast<uint16_t>(colorIndex);
}
