// Every script member of the kit's classes, and its three commands, from a
// script: the names are the contract (a misspelt one fails silently in
// content), each with its kind and access, and what its lines say.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/member_table.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

using namespace membertable;

// RAnswer's members as the concrete answers keep them (exercised by the
// graphic answer's table).
std::vector<Row> answerRows() {
  // These rows carry names, kinds and access for the record check. Most have no script, so a table
  // that uses them as they stand still checks that the members exist without expecting any line
  // from them.
  std::vector<Row> answer;
  for (const char* name : {"attribute", "extraBottom", "extraLeft", "extraRight", "extraTop", "goHomeSound", "homeX",
                           "homeY", "hotPointX", "hotPointY", "isUsingHotPoint", "pickUpSound", "snapSound", "value"})
    answer.push_back({name, kMemberProperty, kReadWrite, "", ""});
  // Kept out of the loop above because its access differs: a script can read it but not set it.
  answer.push_back({"isUsed", kMemberProperty, kReadOnly, "", ""});
  // An event row binds a procedure named "on" plus the event's name. Binding says nothing, so the
  // expected text is empty; the events are fired later, at the end of walk().
  answer = joined(answer, {
                              {"addedToContainer", kMemberEvent, kNone, "set $ addedToContainer onaddedToContainer", ""},
                              {"dropped", kMemberEvent, kNone, "set $ dropped ondropped", ""},
                              {"pickedUp", kMemberEvent, kNone, "set $ pickedUp onpickedUp", ""},
                              {"removedFromContainer", kMemberEvent, kNone,
                               "set $ removedFromContainer onremovedFromContainer", ""},
                          });
  return answer;
}

// RContainer's members as every container keeps them (the flags and the
// events are exercised by the container tests; the attribute and stacking
// tables give some of them lines).
std::vector<Row> containerRows() {
  // answerCount and isFull have their lines here and expect 0, so a container walked with these
  // rows must hold no answer by the time they run. isSolved is left blank because its value
  // depends on the class and on what the table's earlier rows did.
  return {
      {"answerCount", kMemberProperty, kReadOnly, "get $ answerCount v\nsay v", "0"},
      {"enabled", kMemberProperty, kReadWrite, "", ""},
      {"isFull", kMemberProperty, kReadOnly, "get $ isFull v\nsay v", "0"},
      {"isSolved", kMemberProperty, kReadOnly, "", ""},
      {"lockCorrectAnswers", kMemberProperty, kReadWrite, "", ""},
      {"rejectIncorrectAnswers", kMemberProperty, kReadWrite, "", ""},
      {"answerFlyOff", kMemberEvent, kNone, "set $ answerFlyOff onanswerFlyOff", ""},
      {"answerFlyOn", kMemberEvent, kNone, "set $ answerFlyOn onanswerFlyOn", ""},
      {"answerPlaced", kMemberEvent, kNone, "set $ answerPlaced onanswerPlaced", ""},
      {"answerRemoved", kMemberEvent, kNone, "set $ answerRemoved onanswerRemoved", ""},
  };
}

// Lines for a member a shared table names.
struct Exercise {
  // Has to equal the name of a row already in the table; a name that is not there is reported as a
  // test failure.
  const char* name;
  const char* script;
  // One piece per say, in order, with "|" between them: "cat|dog" stands for two lines, cat and
  // then dog.
  const char* said;
};

// The table with those members' lines given; each keeps its place, kind and
// access.
std::vector<Row> exercising(std::vector<Row> rows, const std::vector<Exercise>& given) {
  // The order of the given list does not matter, because each entry is written into the row that
  // already exists. The scripts run in the order of the table, which is what rows depending on
  // earlier ones rely on.
  for (const Exercise& e : given) {
    // e.name is a char pointer, so building a std::string makes == compare the text and not two
    // addresses.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return std::string(r.name) == e.name; });
    if (it == rows.end()) {
      // ADD_FAILURE marks the test as failed but does not leave the function, so the remaining
      // names are still checked. The continue is needed because it is the end iterator here and
      // must not be dereferenced.
      ADD_FAILURE() << e.name << ": not in the table";
      continue;
    }
    // This replaces whatever lines the row had. Kind and access stay as the shared table gives
    // them, so an exercise cannot loosen the record check.
    it->script = e.script;
    it->said = e.said;
  }
  return rows;
}

// Each test here describes one class as a table of rows and hands it to walk(), which uses the
// same table three times: to write the script, to check the object's member records and to fire
// its events. Shared rows come from answerRows() and containerRows(), with lines filled in by
// exercising() where a test wants them.
class KitMembers : public KitTest {
 protected:
  void walk(const std::string& make, const char* var, const std::vector<Row>& rows) {
    // The object is made first and the rows' scripts follow in the same run, with var as the name
    // that $ stands for. State therefore carries over from one row to the next.
    run(make + "\n" + scriptOf(var, rows), 300);
    RObject* o = object(var);
    // A fatal assertion in a helper leaves only the helper, so a test that goes on after walk()
    // has to check its own pointers.
    ASSERT_NE(o, nullptr) << make;
    expectRecords(o, rows);
    // The whole transcript is compared, so one line too many, too few or out of place fails the
    // walk even if each value is right by itself.
    EXPECT_EQ(lines, linesOf(rows));
    const auto settle = [&] { passes(2); };
    // Events are fired last, after the transcript has been compared, because what their handlers
    // say goes into the same lines. settle gives the object two passes to deliver them.
    fireEvents(o, rows, settle, lines);
  }
};

TEST_F(KitMembers, GraphicAnswerAndTheThreeCommands) {
  // Sound ids wrap at 16 bits: 40000 - 65536 = -25536 and 65539 - 65536 = 3. The hot point rows
  // need the home rows before them, which the table's order provides: homeX has moved the answer
  // to x 300, so an offset of 10 reads as 310, and storing that 310 as the offset reads as 300 +
  // 310 = 610. For y it is 250 + 4 = 254.
  const std::vector<Row> answer = exercising(
      answerRows(),
      {
          {"attribute", "get $ attribute v\nsay v\nset $ attribute dog\nget $ attribute v\nsay v", "cat|dog"},
          {"extraBottom", "set $ extraBottom 1\nget $ extraBottom v\nsay v", "1"},
          {"extraLeft", "set $ extraLeft 2\nget $ extraLeft v\nsay v", "2"},
          {"extraRight", "set $ extraRight 3\nget $ extraRight v\nsay v", "3"},
          {"extraTop", "set $ extraTop 4\nget $ extraTop v\nsay v", "4"},
          // The commands before the answer gave it these; ids are kept as 16 bits.
          {"goHomeSound", "get $ goHomeSound v\nsay v\nset $ goHomeSound 40000\nget $ goHomeSound v\nsay v",
           "4|-25536"},
          {"pickUpSound", "get $ pickUpSound v\nsay v\nset $ pickUpSound 65539\nget $ pickUpSound v\nsay v", "5|3"},
          {"snapSound", "get $ snapSound v\nsay v\nset $ snapSound -1\nget $ snapSound v\nsay v", "6|-1"},
          {"homeX", "set $ homeX 300\nget $ homeX v\nget $ x px\nsay v px", "300 300"},
          {"homeY", "set $ homeY 250\nget $ homeY v\nget $ y py\nsay v py", "250 250"},
          // Read in stage coordinates, stored as an offset: reading and setting again adds the position.
          {"hotPointX", "set $ hotPointX 10\nget $ hotPointX v\nsay v\nset $ hotPointX v\nget $ hotPointX v\nsay v",
           "310|610"},
          {"hotPointY", "set $ hotPointY 4\nget $ hotPointY v\nsay v", "254"},
          {"isUsed", "get $ isUsed v\nsay v", "0"},
          {"isUsingHotPoint", "set $ isUsingHotPoint 1\nget $ isUsingHotPoint v\nsay v", "1"},
          {"value", "get $ value v\nsay v\nset $ value -9\nget $ value v\nsay v", "7|-9"},
      });
  // graphicID cannot be read, so its effect is seen through the frame number: the row before
  // leaves it at 2, and setting the graphic to 0 brings it back to 0. The palette call uses entry
  // 300, beyond a palette of 256, and is expected to pass without a line.
  const std::vector<Row> own = {
      {"graphicFrameNumber", kMemberProperty, kReadWrite,
       "set $ graphicFrameNumber 2\nget $ graphicFrameNumber v\nsay v", "2"},
      {"graphicID", kMemberProperty, kWriteOnly, "set $ graphicID 0\nget $ graphicFrameNumber v\nsay v", "0"},
      {"isSolid", kMemberProperty, kReadWrite, "get $ isSolid v\nsay v\nset $ isSolid 1\nget $ isSolid v\nsay v", "0|1"},
      {"playAnimation", kMemberMethod, kNone, "play $ playAnimation", ""},
      {"replacePaletteEntry", kMemberMethod, kNone, "play $ replacePaletteEntry 300 7", ""},
      {"stopAnimation", kMemberMethod, kNone, "play $ stopAnimation", ""},
  };
  // The three commands must come before the answer is made, since the sound rows expect it to
  // start with 4, 5 and 6. The last two arguments are the attribute and the value that the rows
  // first read, cat and 7.
  walk("SetAnswerGoHomeSound 4\nSetAnswerPickUpSound 5\nSetAnswerSnapSound 6\na=RGraphicAnswer 100 200 20 200 cat 7", "a",
       joined(joined(answer, own), compositeRows("100", "50")));
}

TEST_F(KitMembers, GraphicTextAnswer) {
  // font is write-only, so it is checked through textColorIndex, which takes the last argument,
  // 12. That index is kept as a signed 16-bit number: 65535 reads back as -1. The text starts as
  // owl, from the constructor, before the row changes it to bird.
  const std::vector<Row> own = {
      {"font", kMemberProperty, kWriteOnly, "set $ font 3 12\nget $ textColorIndex v\nsay v", "12"},
      {"graphicFrameNumber", kMemberProperty, kReadWrite,
       "set $ graphicFrameNumber 2\nget $ graphicFrameNumber v\nsay v", "2"},
      {"graphicID", kMemberProperty, kWriteOnly, "", ""},
      {"isSolid", kMemberProperty, kReadWrite, "set $ isSolid 1\nget $ isSolid v\nsay v", "1"},
      {"text", kMemberProperty, kReadWrite, "get $ text v\nsay v\nset $ text bird\nget $ text v\nsay v", "owl|bird"},
      {"textColorIndex", kMemberProperty, kReadWrite,
       "set $ textColorIndex 65535\nget $ textColorIndex v\nsay v", "-1"},
      {"textIsCentering", kMemberProperty, kReadWrite,
       "set $ textIsCentering 0\nget $ textIsCentering v\nsay v", "0"},
      {"textMarginBottom", kMemberProperty, kReadWrite,
       "set $ textMarginBottom 1\nget $ textMarginBottom v\nsay v", "1"},
      {"textMarginLeft", kMemberProperty, kReadWrite, "set $ textMarginLeft 2\nget $ textMarginLeft v\nsay v", "2"},
      {"textMarginRight", kMemberProperty, kReadWrite,
       "set $ textMarginRight 3\nget $ textMarginRight v\nsay v", "3"},
      {"textMarginTop", kMemberProperty, kReadWrite, "set $ textMarginTop 4\nget $ textMarginTop v\nsay v", "4"},
      {"textOffsetX", kMemberProperty, kReadWrite, "set $ textOffsetX 5\nget $ textOffsetX v\nsay v", "5"},
      {"textOffsetY", kMemberProperty, kReadWrite, "set $ textOffsetY -6\nget $ textOffsetY v\nsay v", "-6"},
      {"textWrap", kMemberProperty, kReadWrite, "set $ textWrap 1\nget $ textWrap v\nsay v", "1"},
      {"playAnimation", kMemberMethod, kNone, "play $ playAnimation", ""},
      {"stopAnimation", kMemberMethod, kNone, "play $ stopAnimation", ""},
  };
  // answerRows() goes in without exercises here: its properties are checked by record alone, while
  // its events are still bound and fired.
  walk("a=RGraphicTextAnswer 100 200 20 200 owl bird 3", "a", joined(joined(own, answerRows()), compositeRows("100", "50")));
}

TEST_F(KitMembers, DoubleGraphicTextAnswer) {
  // Asking for frame 2 gives 1 on the first graphic and 2 on the second, so the two rows differ on
  // purpose. The font's last argument, 6, becomes the colour index, and 40000 wraps to -25536 as a
  // 16-bit number.
  std::vector<Row> own = {
      {"font", kMemberProperty, kWriteOnly, "set $ font Sans 1 12 6\nget $ textColorIndex v\nsay v", "6"},
      {"graphic1FrameNumber", kMemberProperty, kReadWrite,
       "set $ graphic1FrameNumber 2\nget $ graphic1FrameNumber v\nsay v", "1"},
      {"graphic1ID", kMemberProperty, kWriteOnly, "", ""},
      {"graphic1OffsetZ", kMemberProperty, kReadWrite, "set $ graphic1OffsetZ 2\nget $ graphic1OffsetZ v\nsay v", "2"},
      {"graphic2FrameNumber", kMemberProperty, kReadWrite,
       "set $ graphic2FrameNumber 2\nget $ graphic2FrameNumber v\nsay v", "2"},
      {"graphic2ID", kMemberProperty, kWriteOnly, "", ""},
      {"graphic2OffsetZ", kMemberProperty, kReadWrite, "set $ graphic2OffsetZ -1\nget $ graphic2OffsetZ v\nsay v", "-1"},
      {"isSolid", kMemberProperty, kReadWrite, "set $ isSolid 1\nget $ isSolid v\nsay v", "1"},
      {"textColorIndex", kMemberProperty, kReadWrite, "set $ textColorIndex 40000\nget $ textColorIndex v\nsay v",
       "-25536"},
      {"playAnimations", kMemberMethod, kNone, "play $ playAnimations 1 1", ""},
      {"stopAnimations", kMemberMethod, kNone, "play $ stopAnimations 1 1", ""},
  };
  // The two texts' members, the same for each.
  static const char* const kText[2][9] = {
      {"text1", "text1IsCentering", "text1MarginBottom", "text1MarginLeft", "text1MarginRight", "text1MarginTop",
       "text1OffsetX", "text1OffsetY", "text1Wrap"},
      {"text2", "text2IsCentering", "text2MarginBottom", "text2MarginLeft", "text2MarginRight", "text2MarginTop",
       "text2OffsetX", "text2OffsetY", "text2Wrap"}};
  // Adds 18 rows, nine for each text, without lines. They have to be in the table before
  // exercising() runs, which reports a name it cannot find.
  for (const auto& names : kText)
    for (const char* name : names) own.push_back({name, kMemberProperty, kReadWrite, "", ""});
  // The text1 row reads both texts at once, so a mix-up between them would say "bird owl". The
  // other rows set a member on one text or the other, to cover both sides without repeating the
  // whole set.
  own = exercising(own, {
                             {"text1", "get $ text1 v\nget $ text2 w\nsay v w", "owl bird"},
                             {"text2MarginTop", "set $ text2MarginTop 3\nget $ text2MarginTop v\nsay v", "3"},
                             {"text1OffsetY", "set $ text1OffsetY -4\nget $ text1OffsetY v\nsay v", "-4"},
                             {"text2Wrap", "set $ text2Wrap 1\nget $ text2Wrap v\nsay v", "1"},
                         });
  // The extent covers both graphics. The second is graphic 200, 100 by 50 as in the RGraphicAnswer
  // table, placed at y 80 under a first one at y 50, so the height is 80 + 50 - 50 = 80.
  walk("d=RDoubleGraphicTextAnswer 40 50 100 owl 40 80 200 bird 20 cat 3", "d",
       joined(joined(own, answerRows()), compositeRows("100", "80")));
}

TEST_F(KitMembers, AttributeContainer) {
  // Presetting v to x shows that reading answerProperty from an empty container really writes an
  // empty string: a v left alone would print x between the brackets. The two spaces in "[  ]" are
  // the ones say puts around the empty value. highlighted keeps the number it is given, 5, and
  // does not reduce it to 1.
  const std::vector<Row> own = {
      {"anchorAnswerAtPoint", kMemberProperty, kReadWrite,
       "set $ anchorAnswerAtPoint 1\nget $ anchorAnswerAtPoint v\nsay v\nset $ anchorAnswerAtPoint 0", "1"},
      {"answerAnchorPointX", kMemberProperty, kReadWrite,
       "set $ answerAnchorPointX 12\nget $ answerAnchorPointX v\nsay v", "12"},
      {"answerAnchorPointY", kMemberProperty, kReadWrite,
       "set $ answerAnchorPointY -3\nget $ answerAnchorPointY v\nsay v", "-3"},
      {"answerProperty", kMemberProperty, kReadOnly, "v=x\nget $ answerProperty value v\nsay \"[\" v \"]\"", "[  ]"},
      {"attribute", kMemberProperty, kReadWrite,
       "get $ attribute v\nsay v\nset $ attribute B\nget $ attribute v\nsay v", "A|B"},
      {"doPixelCompare", kMemberProperty, kReadWrite, "set $ doPixelCompare 1\nget $ doPixelCompare v\nsay v", "1"},
      {"highlighted", kMemberProperty, kReadWrite,
       "get $ highlighted v\nsay v\nset $ highlighted 5\nget $ highlighted v\nsay v", "0|5"},
      {"playAnimation", kMemberMethod, kNone, "play $ playAnimation", ""},
      {"stopAnimation", kMemberMethod, kNone, "play $ stopAnimation", ""},
      {"replacePaletteEntry", kMemberMethod, kNone, "play $ replacePaletteEntry 300 7", ""},
  };
  // Unlike highlighted, enabled is a plain flag: set to 5, it reads back as 1. isSolved is 0
  // because the container holds nothing.
  const std::vector<Row> container = exercising(
      containerRows(), {
                           {"enabled", "set $ enabled 5\nget $ enabled v\nsay v", "1"},
                           {"isSolved", "get $ isSolved v\nsay v", "0"},
                           {"lockCorrectAnswers", "set $ lockCorrectAnswers 1\nget $ lockCorrectAnswers v\nsay v", "1"},
                           {"rejectIncorrectAnswers",
                            "set $ rejectIncorrectAnswers 1\nget $ rejectIncorrectAnswers v\nsay v", "1"},
                       });
  walk("k=RAttributeContainer 10 20 30 40 5 A", "k", joined(joined(own, container), compositeRows("30", "40")));
}

TEST_F(KitMembers, StackingContainer) {
  // The constructor's last two arguments show up as value 9 and solvedAnswerCount 2. droppedSound
  // is -1 until it is set, and answerValue is 0 while no answer is stacked. A solvedAnswerCount of
  // -1 is stored as given.
  const std::vector<Row> own = {
      {"answerValue", kMemberProperty, kReadOnly, "get $ answerValue v\nsay v", "0"},
      {"droppedSound", kMemberProperty, kReadWrite,
       "get $ droppedSound v\nsay v\nset $ droppedSound 12\nget $ droppedSound v\nsay v", "-1|12"},
      {"highlighted", kMemberProperty, kReadWrite,
       "get $ highlighted v\nsay v\nset $ highlighted 5\nget $ highlighted v\nsay v", "0|5"},
      {"solvedAnswerCount", kMemberProperty, kReadWrite,
       "get $ solvedAnswerCount v\nsay v\nset $ solvedAnswerCount -1\nget $ solvedAnswerCount v\nsay v", "2|-1"},
      {"value", kMemberProperty, kReadWrite, "get $ value v\nsay v\nset $ value 4\nget $ value v\nsay v", "9|4"},
      {"playAnimation", kMemberMethod, kNone, "play $ playAnimation", ""},
      {"stopAnimation", kMemberMethod, kNone, "play $ stopAnimation", ""},
  };
  const std::vector<Row> container =
      exercising(containerRows(), {
                                      {"enabled", "set $ enabled 5\nget $ enabled v\nsay v", "1"},
                                      {"isSolved", "get $ isSolved v\nsay v", "0"},
                                  });
  walk("k=RStackingContainer 10 20 30 40 5 9 2", "k", joined(joined(own, container), compositeRows("30", "40")));
}

TEST_F(KitMembers, VerticalContainer) {
  // The match rows work as a pair and in this order. The empty container's match string is empty,
  // so adding "" as a match makes it solved; dumping the matches leaves nothing to match and
  // isSolved returns to 0. slideSound wraps at 16 bits: 70000 - 65536 = 4464.
  const std::vector<Row> own = {
      {"answerMatchString", kMemberProperty, kReadOnly, "v=x\nget $ answerMatchString v\nsay \"[\" v \"]\"", "[  ]"},
      {"deltaZ", kMemberProperty, kReadWrite, "set $ deltaZ -2\nget $ deltaZ v\nsay v", "-2"},
      {"highlighted", kMemberProperty, kReadWrite,
       "get $ highlighted v\nsay v\nset $ highlighted 5\nget $ highlighted v\nsay v", "0|5"},
      {"slideSound", kMemberProperty, kReadWrite, "set $ slideSound 70000\nget $ slideSound v\nsay v", "4464"},
      {"addAnswerMatch", kMemberMethod, kNone, "play $ addAnswerMatch \"\"\nget $ isSolved v\nsay v", "1"},
      {"dumpAnswerMatches", kMemberMethod, kNone, "play $ dumpAnswerMatches\nget $ isSolved v\nsay v", "0"},
      {"playAnimation", kMemberMethod, kNone, "play $ playAnimation", ""},
      {"stopAnimation", kMemberMethod, kNone, "play $ stopAnimation", ""},
  };
  walk("k=RVerticalContainer 10 20 30 40 5", "k", joined(joined(own, containerRows()), compositeRows("30", "40")));
}

TEST_F(KitMembers, Puzzle) {
  // The order of these rows is part of the test. At first the puzzle has no answers or containers,
  // so areAnswersUsed, areContainersFull and isSolved are 1. Later rows place a in k, shift k from
  // x 10 to 15, take a out again, which sends it home to x 100, and shift it from y 200 to 210.
  // After removeAnswer and removeContainer the 1s show that the lists are empty again, since an
  // unused a or an unfilled k would give 0. Events are bound last, so earlier rows find no
  // handler.
  const std::vector<Row> rows = {
      {"answerHomeType", kMemberProperty, kReadWrite, "set $ answerHomeType 1\nget $ answerHomeType v\nsay v", "1"},
      {"areAnswersUsed", kMemberProperty, kReadOnly, "get $ areAnswersUsed v\nsay v", "1"},
      {"areContainersFull", kMemberProperty, kReadOnly, "get $ areContainersFull v\nsay v", "1"},
      {"processFlyovers", kMemberProperty, kReadWrite, "set $ processFlyovers 1\nget $ processFlyovers v\nsay v", "1"},
      {"puzzleTextColorIndex", kMemberProperty, kReadWrite,
       "set $ puzzleTextColorIndex 65535\nget $ puzzleTextColorIndex v\nsay v", "-1"},
      {"scrambleAnswers", kMemberProperty, kReadWrite,
       "get $ scrambleAnswers v\nsay v\nset $ scrambleAnswers 0\nget $ scrambleAnswers v\nsay v", "1|0"},
      {"isSolved", kMemberProperty, kReadOnly, "get $ isSolved v\nsay v", "1"},
      {"lockCorrectAnswers", kMemberProperty, kReadWrite,
       "set $ lockCorrectAnswers 1\nget $ lockCorrectAnswers v\nsay v", "1"},
      {"rejectIncorrectAnswers", kMemberProperty, kReadWrite,
       "set $ rejectIncorrectAnswers 1\nget $ rejectIncorrectAnswers v\nsay v", "1"},
      {"addAnswer", kMemberMethod, kNone, "play $ addAnswer \"a\"", ""},
      {"addAnswerToContainer", kMemberMethod, kNone,
       "play $ addContainer \"k\"\nplay $ addAnswerToContainer \"a\" \"k\"\nget a isUsed v\nsay v", "1"},
      {"addContainer", kMemberMethod, kNone, "get k lockCorrectAnswers v\nsay v", "1"},
      {"anchorAnswers", kMemberMethod, kNone, "play $ anchorAnswers\nget a touchy v\nsay v", "0"},
      {"unanchorAnswers", kMemberMethod, kNone, "play $ unanchorAnswers\nget a touchy v\nsay v", "1"},
      {"addSolvedContainerList", kMemberMethod, kNone, "play $ addSolvedContainerList \"k\"", ""},
      {"clearSolvedContainerList", kMemberMethod, kNone, "play $ clearSolvedContainerList", ""},
      {"shiftContainers", kMemberMethod, kNone, "play $ shiftContainers 5 0\nget k x v\nget a x w\nsay v w", "15 45"},
      {"removeAnswerFromContainer", kMemberMethod, kNone,
       "play $ removeAnswerFromContainer \"a\" \"k\"\nget a isUsed v\nget a x w\nsay v w", "0 100"},
      {"shiftAnswers", kMemberMethod, kNone, "play $ shiftAnswers 0 10\nget a y v\nsay v", "210"},
      {"reset", kMemberMethod, kNone, "play $ addAnswerToContainer \"a\" \"k\"\nplay $ reset\nget a isUsed v\nsay v",
       "0"},
      {"removeAnswer", kMemberMethod, kNone, "play $ removeAnswer \"a\"\nget $ areAnswersUsed v\nsay v", "1"},
      {"removeContainer", kMemberMethod, kNone, "play $ removeContainer \"k\"\nget $ areContainersFull v\nsay v", "1"},
      {"setAnswer", kMemberMethod, kNone, "play $ setAnswer 2 cat Cat dog Dog", ""},
      {"setContainer", kMemberMethod, kNone, "play $ setContainer 2 cat dog", ""},
      {"setPuzzleText", kMemberMethod, kNone, "play $ setPuzzleText 2 0 100 50 5 hello", ""},
      {"setPuzzleTextFont", kMemberMethod, kNone, "play $ setPuzzleTextFont 3 12\nget $ puzzleTextColorIndex v\nsay v",
       "12"},
      {"setPuzzleGraphic", kMemberMethod, kNone, "play $ setPuzzleGraphic 2 10 2000", ""},
      {"play", kMemberMethod, kNone, "play $ play", ""},
      {"start", kMemberMethod, kNone, "play $ start", ""},
      {"answersUsed", kMemberEvent, kNone, "set $ answersUsed onanswersUsed", ""},
      {"containersFull", kMemberEvent, kNone, "set $ containersFull oncontainersFull", ""},
      {"puzzleSolved", kMemberEvent, kNone, "set $ puzzleSolved onpuzzleSolved", ""},
      {"puzzleWrong", kMemberEvent, kNone, "set $ puzzleWrong onpuzzleWrong", ""},
  };
  // a and k are made before the puzzle because its rows refer to them by name; $ stands for p
  // alone.
  walk("a=RGraphicAnswer 100 200 20 100 cat\nk=RAttributeContainer 10 20 100 50 5 cat\np=RPuzzle", "p", rows);
  // Fetched and asserted again because a failed assertion inside walk() would not have stopped
  // this test.
  auto* p = get<RPuzzle>("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->sets().count(), 2);  // set 2 named: sets 1 and 2 exist
}

TEST_F(KitMembers, HotSpot) {
  // userData starts as an empty string, which the preset v tells apart from a read that writes
  // nothing. outlined is switched off again so that the later rows run on a hot spot without its
  // frame.
  const std::vector<Row> own = {
      {"outlined", kMemberProperty, kReadWrite, "set $ outlined 1\nget $ outlined v\nsay v\nset $ outlined 0", "1"},
      {"userData", kMemberProperty, kReadWrite,
       "v=x\nget $ userData v\nsay \"[\" v \"]\"\nset $ userData note\nget $ userData v\nsay v", "[  ]|note"},
      {"setAOCursor", kMemberMethod, kNone, "play $ setAOCursor 4064", ""},
  };
  // The arguments are edges, not a size, so the extents expected are 300 - 100 = 200 and 150 - 50
  // = 100.
  walk("h=RHotSpot 100 50 300 150 10", "h", joined(own, trinketRows("200", "100")));
}

TEST_F(KitMembers, GridContainer) {
  // a exists but is not in the grid, so both cell lookups give an empty string. The match string
  // has six characters, the last one a space; the permanent piece at 2 1 turns the second into B,
  // the last field of a's attribute, and clearing the pieces restores it. These rows run before
  // containerRows(), so the piece has to be cleared before answerCount is expected to be 0.
  const std::vector<Row> own = {
      {"answerGridCellH", kMemberProperty, kReadOnly, "v=x\nget $ answerGridCellH \"a\" v\nsay \"[\" v \"]\"", "[  ]"},
      {"answerGridCellV", kMemberProperty, kReadOnly, "v=x\nget $ answerGridCellV \"a\" v\nsay \"[\" v \"]\"", "[  ]"},
      {"answerMatchString", kMemberProperty, kReadOnly, "get $ answerMatchString v\nsay \"[\" v \"]\"", "[ * * *  ]"},
      {"fillColorIndex", kMemberProperty, kReadWrite,
       "get $ fillColorIndex v\nsay v\nset $ fillColorIndex 12\nget $ fillColorIndex v\nsay v", "-1|12"},
      {"gridColorIndex", kMemberProperty, kReadWrite,
       "get $ gridColorIndex v\nsay v\nset $ gridColorIndex 4\nget $ gridColorIndex v\nsay v", "-1|4"},
      {"isGridVisible", kMemberProperty, kReadWrite,
       "get $ isGridVisible v\nsay v\nset $ isGridVisible 1\nget $ isGridVisible v\nsay v", "0|1"},
      {"addAnswerMatch", kMemberMethod, kNone, "play $ addAnswerMatch \"*~*\"\nget $ isSolved v\nsay v", "1"},
      {"addPermanentPiece", kMemberMethod, kNone,
       "play $ addPermanentPiece \"a\" 2 1\nget $ answerMatchString v\nsay \"[\" v \"]\"", "[ *B* *  ]"},
      {"clearPermanentPieces", kMemberMethod, kNone,
       "play $ clearPermanentPieces\nget $ answerMatchString v\nsay \"[\" v \"]\"", "[ * * *  ]"},
      {"dumpAnswerMatches", kMemberMethod, kNone, "play $ dumpAnswerMatches\nget $ isSolved v\nsay v", "0"},
  };
  // The extent comes from the cells: 3 columns of 10 make 30 and 2 rows of 20 make 40. The
  // attribute is quoted so that it reaches the answer as one argument.
  walk("a=RGraphicAnswer 0 0 20 100 \"1;1;1;1;B\"\nk=RGridContainer 10 20 5 3 2 10 20 2", "k",
       joined(joined(own, containerRows()), compositeRows("30", "40")));
}

}  // namespace
}  // namespace kit_test
