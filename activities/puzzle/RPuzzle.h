// RPuzzle: the controller of one drag-and-drop activity, a script object
// (not a display object) that knows the activity's answers and containers.
// Its handlers on every answer take a picked-up answer out of its container
// and, on release, place it in the container that scores it best or send it
// back; then it tells the script whether its containers are full, its
// answers used and the puzzle solved or wrong. Its sets are variants of the
// activity that `play` picks at random. A handler or event that deletes the
// puzzle, an answer or a container ends what was going on with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/puzzle/ObjectRef.h"
#include "activities/puzzle/RPuzzleSet.h"
#include "engine/object/RObject.h"
#include "platform/core/VXGeometry.h"

class RAnswer;
class RContainer;
class VXFont;

class RPuzzle : public RObject {
 public:
  RPuzzle();
  ~RPuzzle() override;

  RObject* clone() const override { return nullptr; }  // puzzles are not copied
  void registerBindings() override;

  // By pointer, for code; the script methods add by variable. An object of
  // another class is ignored.
  void addAnswer(RAnswer* answer);
  void addContainer(RContainer* container);
  // Into K (out of any other container first); nothing when it is there
  // already or the puzzle does not hold the answer. False when the puzzle,
  // the answer or K was deleted meanwhile.
  bool placeAnswerInContainer(RAnswer* answer, RContainer* k);
  void removeAnswer(RAnswer* answer);
  void removeContainer(RContainer* container);
  void reset();
  void shiftAnswers(int32_t dx, int32_t dy);
  void shiftContainers(int32_t dx, int32_t dy);
  void anchorAnswers();
  void unanchorAnswers();
  void play();

  bool isSolved();
  bool answersUsed();
  bool containersFull();

  // The handlers on the answers.
  void answerPickedUp(RAnswer* answer);
  void answerDropped(RAnswer* answer);
  void answerMoved(RAnswer* answer);

  void setFont(VXFont* font, int32_t colorIndex);
  void setFontById(int32_t id, int32_t colorIndex);
  void setFontByName(const char* name, int32_t style, int32_t size, int32_t colorIndex);
  VXFont* font() const { return font_; }

  // 0 when n is at most 1; else a draw below n that is not `excluded` (one
  // step on when it is).
  static int32_t randomIndex(int32_t n, int32_t excluded);
  // Puts the items in a random order, each order equally likely.
  static void shuffle(std::vector<int32_t>& items);

  std::weak_ptr<int> lifeToken() const { return life_; }
  const std::vector<ObjectRef>& answers() const { return answers_; }
  const std::vector<ObjectRef>& containers() const { return containers_; }
  RPuzzleSetList& sets() { return sets_; }
  int32_t createdCount() const;

  int32_t answerHomeType = 0;
  int32_t lockCorrectAnswers = 0;
  int32_t processFlyovers = 0;
  int32_t rejectIncorrectAnswers = 0;
  int32_t scrambleAnswers = 1;
  uint16_t puzzleTextColorIndex = 0;

  // Class-wide font hooks; none is installed by default.
  static VXFont* (*fontCopyHook)(VXFont* font);
  static VXFont* (*fontByIdHook)(int32_t id);
  static VXFont* (*fontByNameHook)(const char* name, int32_t style, int32_t size);
  static void (*fontReleaseHook)(VXFont* font);

 private:
  struct Weak {
    RContainer* container = nullptr;
    std::weak_ptr<int> life;
    RContainer* get() const { return life.expired() ? nullptr : container; }
    void set(RContainer* c);
  };
  struct Created {
    VXTrinket* trinket;
    std::weak_ptr<int> life;
  };

  // Keep the reference (with the handlers, or the flags) when it holds an answer (a container).
  void adoptAnswer(const ObjectRef& ref);
  void adoptContainer(const ObjectRef& ref);
  void installAnswerHandlers(RAnswer* answer);
  void removeAnswerHandlers(RAnswer* answer);
  void copyContainerFlags(RContainer* container);
  const ObjectRef* answerRef(RAnswer* answer) const;
  bool holds(RAnswer* answer) const { return answerRef(answer) != nullptr; }
  bool gone() const;
  // Out of K: its "answerRemoved", then the answer's "removedFromContainer".
  bool takeFromContainer(RAnswer* answer, RContainer* k);
  // Without taking the answer out of a container first.
  bool putInto(RAnswer* answer, RContainer* k);
  RContainer* bestContainer(RAnswer* answer);
  // Tells the old flyover container and B; false when the puzzle or the answer went.
  bool switchFlyover(RAnswer* answer, RContainer* b);
  bool tellPuzzleEvents();
  void releaseFont();
  void deleteCreated();
  template <class T, class F>
  void each(const std::vector<ObjectRef>& refs, F&& f);

  // Script members.
  int32_t addAnswerMethod();
  int32_t addAnswerToContainerMethod();
  int32_t addContainerMethod();
  int32_t anchorAnswersMethod();
  int32_t addSolvedContainerListMethod();
  int32_t clearSolvedContainerListMethod();
  int32_t removeAnswerMethod();
  int32_t removeAnswerFromContainerMethod();
  int32_t removeContainerMethod();
  int32_t resetMethod();
  int32_t playMethod();
  int32_t setAnswerMethod();
  int32_t setContainerMethod();
  int32_t setPuzzleTextMethod();
  int32_t setPuzzleTextFontMethod();
  int32_t setPuzzleGraphicMethod();
  int32_t shiftAnswersMethod();
  int32_t shiftContainersMethod();
  int32_t unanchorAnswersMethod();
  int32_t getAnswersUsedProp(VXWord w);
  int32_t getContainersFullProp(VXWord w);
  int32_t getIsSolvedProp(VXWord w);

  RPuzzleSetList sets_;
  VXFont* font_ = nullptr;
  std::vector<ObjectRef> answers_;
  std::vector<ObjectRef> containers_;
  std::vector<Created> graphics_;
  std::vector<std::vector<ObjectRef>> solvedLists_;
  std::vector<Created> texts_;
  VXPoint pickUpPoint_;
  Weak pickUpContainer_;
  Weak flyover_;
  std::shared_ptr<int> life_ = std::make_shared<int>(1);
};
