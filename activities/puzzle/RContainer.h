// RContainer: the base of the puzzle kit's containers, a composite display
// object that the mouse passes through and that holds a list of answers. It
// reports "answerPlaced", "answerRemoved", "answerFlyOn" and "answerFlyOff",
// moves its answers with it and disables or enables them all at once. What
// it accepts and how it scores an answer, where it puts one, when it is full
// and when it is solved are the five operations every concrete container
// provides. The puzzle sets an answer's container; a container that goes
// clears itself from the answers it held.
#pragma once

#include <cstdint>
#include <vector>

#include "activities/puzzle/ObjectRef.h"
#include "activities/puzzle/RAnswer.h"
#include "engine/transition/VXMultiTrinket.h"

class VXAnimation;

class RContainer : public VXMultiTrinket {
 public:
  // On the stage at z, neither movable nor touchy.
  explicit RContainer(int32_t z);
  // The flags; no answers.
  RContainer(const RContainer& other);
  ~RContainer() override;

  RObject* clone() const override { return nullptr; }  // only concrete containers copy
  void registerBindings() override;
  // Moves the container, then its answers by the displacement applied.
  void offset(int32_t& dx, int32_t& dy) override;
  using VXMultiTrinket::hitTest;

  virtual void answerFlyOff(RAnswer* answer);
  virtual void answerFlyOn(RAnswer* answer);
  virtual void disable();
  virtual void enable();
  // Whether the container would take the answer where it lies now, and then
  // its score (the puzzle takes the largest above 0). Changes nothing.
  virtual bool hitTest(RAnswer* answer, int32_t* score) = 0;
  virtual bool isFull() = 0;
  virtual bool isSolved() = 0;
  // After the answer's reference was appended: positions the answer.
  virtual void placeAnswer(RAnswer* answer) = 0;
  // After a removal; held says whether the container had the answer.
  virtual void onAnswerRemoved(RAnswer* answer, bool held) = 0;

  // Appends the answer (by pointer), places it and sends "answerPlaced".
  void addAnswer(RAnswer* answer);
  // The same by the answer's script variable, when that holds an answer.
  void addAnswerById(VXObjectID id);
  // Takes out the first reference to the answer (when there is one), then
  // onAnswerRemoved and "answerRemoved" either way.
  void removeAnswer(RAnswer* answer);
  RAnswer* resolveAnswer(const ObjectRef& ref) const { return ref.resolve<RAnswer>(); }
  // References held, also those that resolve to nothing now.
  int32_t answerCount() const { return static_cast<int32_t>(answers_.size()); }
  const std::vector<ObjectRef>& answers() const { return answers_; }
  // The first held answer that still exists (null when none).
  RAnswer* firstAnswer() const;
  int32_t liveAnswerCount() const;

  int32_t isEnabled() const { return enabled_; }
  int32_t lockCorrectAnswers() const { return lockCorrectAnswers_; }
  int32_t rejectIncorrectAnswers() const { return rejectIncorrectAnswers_; }
  void setLockCorrectAnswers(int32_t f) { lockCorrectAnswers_ = f; }
  void setRejectIncorrectAnswers(int32_t f) { rejectIncorrectAnswers_ = f; }
  int32_t highlighted() const { return highlighted_; }
  // Stores the flag and shows graphic frame 2 when it is not 0, else frame 1.
  void setHighlighted(int32_t v);

  // Class-wide sound hooks for the containers that make sounds.
  static void setPlaySoundHook(VXPlaySoundHook hook) { playSoundHook_ = hook; }
  static void setStopSoundHook(VXStopSoundHook hook) { stopSoundHook_ = hook; }
  static VXPlaySoundHook playSoundHook() { return playSoundHook_; }
  static VXStopSoundHook stopSoundHook() { return stopSoundHook_; }

  // The graphic child (tag 1), null when there is none.
  VXAnimation* graphic();
  // The area where the rectangles meet, 0 when they do not.
  static int32_t overlapArea(const VXRect& a, const VXRect& b);

 protected:
  // Whether a held answer stays before one being added; the default keeps
  // every held one first, so answers are appended.
  virtual bool staysBefore(RAnswer* /*held*/, RAnswer* /*added*/) { return true; }
  // Inserts the reference before the first held answer that does not stay before it.
  void insertOrdered(const ObjectRef& ref, RAnswer* answer);
  std::vector<ObjectRef>& answerList() { return answers_; }
  // For the column containers: the inner heights of the held answers that
  // still exist; whether the answer would fit (enabled, its inner height
  // with the held ones within the container's, overlapping it) with its
  // overlap as the score; full when the held height reaches the container's.
  int64_t heldInnerHeight();
  bool fitsInColumn(RAnswer* answer, int32_t* score);
  bool columnIsFull();
  // The graphic "ASEQ" id at (x, y) (11111: the resource's registration
  // point), through the animation loader hook; without it no graphic.
  void makeGraphic(int32_t graphicId, int32_t x, int32_t y);
  // The "highlighted" property, for the containers that declare it.
  int32_t setHighlightedProp(VXWord w);
  int32_t getHighlightedProp(VXWord w);
  int32_t playAnimationMethod();
  int32_t stopAnimationMethod();

 private:
  void append(const ObjectRef& ref, RAnswer* answer);
  template <class F>
  void eachAnswer(F&& f);

  int32_t setEnabledProp(VXWord w);
  int32_t getEnabledProp(VXWord w);
  int32_t getAnswerCountProp(VXWord w);
  int32_t getIsFullProp(VXWord w);
  int32_t getIsSolvedProp(VXWord w);

  int32_t lockCorrectAnswers_ = 0;
  int32_t rejectIncorrectAnswers_ = 0;
  std::vector<ObjectRef> answers_;
  int32_t enabled_ = 1;
  int32_t highlighted_ = 0;

  static VXPlaySoundHook playSoundHook_;
  static VXStopSoundHook stopSoundHook_;
};
