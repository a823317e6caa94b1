// classdoc [OUT.md]: writes the list of script classes (their members,
// methods and events) and global commands, as the program registers them.
// Each class is made once in a headless game world and its members are read
// from the object itself; the words about each class and command come from
// the tables below, and a class or command without a row (or a row without
// one) is an error, so the list cannot fall behind the program.
#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "game/actions/ActionRegistry.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/object/RObject.h"
#include "engine/script/VXScriptCommand.h"
#include "host/files.h"
#include "tools/fixtures/GameWorld.h"

namespace {

// Turns two hand-written tables and the live registries of classes and commands into one Markdown
// document. main wires the modules, starts the headless world and calls writeDoc, which checks
// both tables against the registries before it writes anything and then has describeClass make one
// object per row and list its members. A failure travels back as false with a message in why,
// which main prints. The text collects in a string stream and reaches standard output or the file
// only when the whole run has succeeded, so no half-written list comes from a failed check.
struct ClassRow {
  // Must equal the registered name exactly, case included, since writeDoc compares the two as
  // strings. It also serves as the name given to createWith, the section heading and the link
  // target.
  const char* name;
  // Only printed, never parsed. The text "(none)" is a marker: the table of classes shows it as it
  // stands, but the "Made with" line leaves it out. It lands in a table cell, so a bare vertical
  // bar here would split the column.
  const char* create;                  // the creation statement's arguments
  // A text argument carries its own quotes inside the literal, as "\"hello\"" does. If these
  // arguments fail to make an object, the whole run stops, not just this class's section.
  std::vector<const char*> example;    // arguments that make one in the tool's world
  // Copied unescaped into a paragraph of its own, so Markdown such as backticks takes effect.
  const char* about;
};

// The rows appear in the document in this order, both in the table of classes and as sections. The
// check against the registry works on sets, so a new row may stand anywhere, but each name may
// have one row only.
const ClassRow kClasses[] = {
    {"VXAnimation", "X Y ID [N I1 H1 S1 V1 ...]", {"0", "0", "1"},
     "An animation from the \"ASEQ\" resource ID. It stands where the resource's registration point puts it "
     "(X and Y count only after `SetUseEmbeddedAnimationCoordinates 0`). N further groups of four recolour palette "
     "index I by hue, saturation and value in hundredths. `play` runs its sequence once, `play A forever` repeats it."},
    {"RPButton", "ID, or X Y ID", {"1"},
     "A push button drawn from the \"ASEQ\" resource ID: frame 1 up, 2 pressed, 3 disabled. Without X and Y it stands "
     "at the resource's registration point. A click plays `clickSoundID` and sends `hit`."},
    {"RText", "TEXT COLOUR X Y CENTRE, or TEXT COLOUR X Y WIDTH HEIGHT WRAP", {"\"hello\"", "0", "10", "10", "0"},
     "A line of text in palette index COLOUR: anchored at X, Y (centred on it when CENTRE is 1), or laid out in the "
     "box X, Y, WIDTH, HEIGHT (wrapped at words when WRAP is 1). The system font until `font` is set."},
    {"RSndWave", "X Y WIDTH HEIGHT", {"0", "0", "40", "20"},
     "A sound with its waveform drawn in the box. `play W start ID WAVE` plays the \"WAVE\" resource ID and "
     "sends `finished` at its end."},
    {"RSelList", "X Y WIDTH HEIGHT", {"0", "0", "100", "60"},
     "A list of lines to choose from in the box."},
    {"RKbdInp", "(none)", {},
     "Receives the keys pressed on the stage while it lives: `keyPressed` for each, its name in `key` "
     "(a character, or Enter, Esc, Left, F1 and the like; with Ctrl, \"Ctrl-\" first)."},
    {"RPreData", "FILE", {"areas.txt"},
     "A small text file of levels, one line \"FLAG LEVEL\" per area, read with `get D areaLevel N VAR`."},
    {"RSmackerMovie", "FILE X Y [BUFFER TAKEPALETTE COLLECT]", {"none.smk", "0", "0"},
     "A movie played from FILE (found on the script and resource folders) with its top left corner at X, Y."},
    {"VXMultiTrinket", "(none)", {},
     "A group of display objects moved and shown as one; `addTrinket` adds a member."},
    {"RResourcePort", "(none)", {},
     "The resource files: `play P activateDLL \"NAME.rsc\" STICKY` makes one file's resources available, "
     "`deactivateDLL NAME` and `deactivateAllDLLs FORCE` take them away again."},
    {"RCompositeAction", "[INTERRUPTIBLE]", {},
     "A group of actions started together; it finishes when all of them have. `add NAME` adds an action (or a "
     "group) by name."},
    {"RQueue", "[REPEAT [INTERRUPTIBLE]]", {},
     "A group of actions run one after the other, REPEAT passes (-1: without end; 0 or below plays one); `add NAME` appends one."},
    {"RRandomAction", "[USEALL [INTERRUPTIBLE]]", {},
     "A group that runs one of its actions, chosen at random each time (USEALL 1: each once before any repeats)."},
    {"RPuzzle", "(none)", {},
     "A drag-and-drop puzzle: `addAnswer` and `addContainer` name its pieces; a released answer is scored against "
     "the containers and placed or sent home, with `pickedUp`, `dropped` and the solved events."},
    {"RAttributeContainer", "X Y WIDTH HEIGHT Z ATTRIBUTE (or shorter forms)", {"0", "0", "40", "20", "1", "cat"},
     "A drop place that takes answers whose attribute matches ATTRIBUTE, by pixel, hot point or rectangle."},
    {"RGraphicAnswer", "X Y Z GRAPHIC ATTRIBUTE VALUE", {"0", "0", "1", "1", "cat", "1"},
     "A card the player carries: the \"ASEQ\" picture GRAPHIC at its home X, Y; a puzzle scores it by ATTRIBUTE "
     "and VALUE."},
    {"RGraphicTextAnswer", "X Y Z GRAPHIC TEXT ATTRIBUTE VALUE", {"0", "0", "1", "1", "\"hi\"", "cat", "1"},
     "A card with a picture and a box text over it (margins, offset and `font` forms)."},
    {"RDoubleGraphicTextAnswer", "X1 Y1 GRAPHIC1 TEXT1 X2 Y2 GRAPHIC2 TEXT2 Z ATTRIBUTE VALUE",
     {"0", "0", "1", "\"a\"", "10", "0", "1", "\"b\"", "1", "cat", "1"},
     "A card of two pictures with a text on each; only the pictures are hit."},
    {"RStackingContainer", "GRAPHIC Z VALUE COUNT (or with X Y, or a box X Y WIDTH HEIGHT)", {"1", "1", "10", "3"},
     "A drop place that piles answers from its bottom; solved by the sum of their values."},
    {"RVerticalContainer", "GRAPHIC Z (or with X Y, or a box X Y WIDTH HEIGHT Z)", {"1", "1"},
     "A column that inserts an answer at the drop height and pushes its neighbours away; solved by `addAnswerMatch`."},
    {"RGridContainer", "X Y Z COLUMNS ROWS CELLWIDTH CELLHEIGHT PATTERN", {"0", "0", "1", "3", "2", "10", "10", "0"},
     "Cells for shaped pieces described in their answers' `attribute` as \"WIDTH;HEIGHT;ANCHORCOL;ANCHORROW;SHAPE\" "
     "(\"*\" a hole); solved when `answerMatchString` matches an `addAnswerMatch` pattern (\"~\" any cell); "
     "`addPermanentPiece NAME COL ROW` fixes a piece; `isGridVisible` draws the cells (PATTERN 1 or 2 start "
     "every other cell blocked and fill them)."},
    {"RHotSpot", "LEFT TOP RIGHT BOTTOM Z", {"0", "0", "20", "20", "1"},
     "An invisible click area: `mouseUp` when it is clicked; `setAOCursor ID` shows a cursor over it."},
    {"RAnimation", "ID, or X Y ID", {"1"},
     "An animation from the \"ASEQ\" resource ID, at its registration point or at X, Y. `frameNotification 1` "
     "sends `frameNotify` at each picture frame; `tracking 1` lets a click pick it up and the next click put it down "
     "(`startTracking`, `endTracking`); `paint` draws its picture into the background."},
    {"RCharacter", "POSE Z, or POSE X Y Z", {"1", "1"},
     "A talking character: it shows the \"ASEQ\" settle pose POSE (at X, Y, else where the resource puts it), "
     "`playAnim ID [REPEAT [VISIBLEAFTER]]` plays an animation in its place, `playSpeech SOUND` speaks a sound (by a "
     "speech animation of `addSpeechAnim`, by the mouths of `setSpeechAnims` following \"LIPS\" data, or alone); "
     "each sends `finished` at its end. Fidget groups (`addFidgetGroup`, `addFidget`) play now and then while it rests."},
    {"RDialog", "BACKGROUND Z", {"1", "1"},
     "A modal picture dialog: the \"ASEQ\" picture BACKGROUND, `addGraphic ID` pictures and `addButton ID VALUE` "
     "push buttons over a spot that swallows every other click; the window's keys are off while it exists. A press "
     "sets `selectedButton` and sends `buttonPressed`; deleting the dialog closes it."},
    {"RBackPack", "(none)", {},
     "The player's backpack: `open X Y Z LEVEL` plays its opening onto one of four pages with the active player's "
     "items and their counts, `close`, `addItem ITEM LEVEL ANIMATE` and `removeItem ITEM` (told to the player's "
     "record), each ending with `opened`, `closed` or `itemAdded`; an item dragged out reports `itemDropped` and "
     "`droppedItemX` and the like. The page tabs switch pages; the spot at X+131..151, Y+158..188 closes it."},
    {"RDatasetBank", "(none)", {},
     "Levels of datasets read from a text file or resource (`load`); walked with `currentLevel`, `currentDataset`, "
     "`incrementDataset` and `data LINE FIELD`."},
    {"RGraph", "X Y Z WIDTH HEIGHT POINTS MAXVALUE SERIES", {"0", "0", "1", "100", "50", "10", "100", "2"},
     "Line series over evenly spaced points (`point`, `setPoints`, `lineColorIndex`, `lineWidth`)."},
    {"RVMASimulator", "X Y Z COLUMNS ROWS CELLWIDTH CELLHEIGHT GENERATIONS SPRITE", {"0", "0", "1", "8", "6", "8", "8", "10", "0"},
     "Predators and prey on a wrapping grid, one generation per step of its run; it feeds a graph "
     "(`graphTrinket \"NAME\"`) until `finished`."},
    {"RIWS2Map", "[Z]", {"1"},
     "A map on which the player's route is checked: `addCorrectMove X Y` and `addCurrentMove X Y` give the correct "
     "route and the player's (points relative to the map), `move` grows a line along the player's route at "
     "`lineSpeed` pixels a second up to its first wrong point and sends `finished`; the route then stays drawn, "
     "its right part in `lineRightColorIndex`, the wrong segment in `lineWrongColorIndex`. `mapGraphicID` is the "
     "picture under it; an action group runs a move with `add IWS2MapAction \"NAME\"`."},
    {"RTollbeck", "Z LOCATIONCODE", {"2000", "HUB"},
     "The in-game device at layer Z: a home screen with a map of the places visited, the player's progress levels, "
     "options and pages, over a screen-wide click area that sends `closed`. Choosing another place stores it in "
     "`selectedLocation` and sends `locationSelected`. LOCATIONCODE (\"\" for the player's own) is where the player is."},
    {"RScenePort", "(none)", {},
     "What belongs to no single display object: every port hears `spacebarPressed`, `returnPressed`, `paused`, "
     "`resumed`, `exittingGame`, `effectFinished` and, once a port made after the first `scene` listens, "
     "`backgroundClicked`; `addGlobalTimer SECONDS RETRY NAME MASK` raises NAME + \"Event\" every SECONDS (held back "
     "while the pause box shows for mask 4, while a mouse button is held for mask 2). It plays the one looped "
     "background music (`startBackgroundMusic ID VOLUME FADE`, counted pauses) and starts the stage's effects "
     "(`scene`, `dissolve`, `iris`, `wipe`, `shake`). Every port shares the same music and timers."},
    {"RWorldPort", "(none)", {},
     "The players and their progress, kept in \"KESTRL.DAT\": `activatePlayer NAME` signs a player in (made when new), "
     "`addIntProperty NAME` and the like add a value every player keeps, `correctGuess` and `incorrectGuess` record an "
     "answer for a word set and `autoLevel` moves its level after a run of answers. Every port sees the same players."},
};

// One command becomes one line of a Markdown table, so its texts must hold no line break and no
// bare vertical bar.
struct CommandRow {
  const char* name;
  // An empty text is fine and leaves the arguments cell blank.
  const char* args;
  const char* about;
};

// Keep the rows sorted by name in byte order: writeDoc compares them as they stand with a sorted
// list of the registered commands. "InstallCursors" comes before "IntersectTest" because 's' is
// below 't'. A row in the wrong place fails the run just as a missing one does.
const CommandRow kCommands[] = {
    {"CloseFile", "", "Closes the file opened by `OpenFile`."},
    {"EndTransition", "", "Ends a scene change: the wait cursor goes, the cursors of the stage and its objects show again."},
    {"InstallCursors", "", "Loads the set's cursors (\"ASEQ\" 4061-4076) and hands them to the display objects."},
    {"IntersectTest", "NAME1 NAME2", "`RESULT` is 1 when the display objects held by the two named variables overlap, else 0."},
    {"KillSound", "HANDLE", "Stops and frees the sound that `PlaySound` started with that handle."},
    {"MessageBox", "TEXT", "Shows TEXT in a message box and waits for the player to close it."},
    {"OpenFile", "NAME APPEND", "Opens NAME for `WriteToFile`: in the data folder, or in the set's own folders for a name under scripts\\ or RSC\\; APPEND 1 keeps what the file holds."},
    {"PauseSound", "HANDLE", "Pauses the sound with that handle."},
    {"PlaySound", "ID LOOP [VOLUME]",
     "Plays the \"WAVE\" resource ID (LOOP 1: over and over; VOLUME 0-100); `RESULT` is its handle, -1 when it "
     "could not start."},
    {"RandomNumber", "LOW HIGH [EXCLUDE]", "`RESULT` is a random whole number from LOW to HIGH, never EXCLUDE."},
    {"RestorePalette", "", "Puts back the palette that the current movie replaced."},
    {"ResumeSound", "HANDLE", "Goes on with a paused sound."},
    {"SetAnswerGoHomeSound", "ID", "The \"WAVE\" resource an answer plays when it goes back to its home place."},
    {"SetAnswerPickUpSound", "ID", "The \"WAVE\" resource an answer plays when it is picked up."},
    {"SetAnswerSnapSound", "ID", "The \"WAVE\" resource an answer plays when a container takes it."},
    {"SetCorralTrinketNormalization", "ON", "1 (the start): a display object that is dragged stays inside its corral; 0: it may leave it."},
    {"SetDoubleClicksEnabled", "ON", "0: two quick clicks are two clicks, never a double click."},
    {"SetUseEmbeddedAnimationCoordinates", "ON",
     "1 (the start): animations stand at their resource's registration point; 0: at the X and Y they are given."},
    {"StartTransition", "", "Begins a scene change: the wait cursor shows, the player data is saved, sounds stop."},
    {"SubstituteFont", "FROM... TO...", "Draws text asked for in one font with another (by NFNT id or by name, style and size)."},
    {"WriteToFile", "TEXT [LINE]", "Writes TEXT to the file of `OpenFile`; with any second argument a line end follows it."},
};

// Makes the link target of a class: "RText" becomes "rtext", the form Markdown renderers commonly
// give a heading's anchor. Only A to Z change, by adding 32 ('R' is 82, 'r' is 114), so the result
// does not depend on the locale.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// Gives the words for the "kind" column. Events and methods are told by the member's kind;
// whatever is left counts as a property and is described by the functors it has.
std::string kindOf(const RMember& m) {
  if (m.kind() == kMemberEvent) return "event";
  if (m.kind() == kMemberMethod) return m.name() == "default" ? "method (what `play OBJ` calls)" : "method";
  // Functor A stands for setting and functor B for getting. A member with only B is "property,
  // read only", one with only A is "property, set only", and one with neither is "property (no
  // value)".
  const bool set = m.functorA() != nullptr, get = m.functorB() != nullptr;
  return set && get ? "property" : set ? "property, set only" : get ? "property, read only" : "property (no value)";
}

// Writes one class's section by making a real object and reading its member list. When the object
// cannot be made, it fills why and returns false before anything of this section has gone to out.
bool describeClass(const ClassRow& row, std::ostream& out, std::string& why) {
  // Copies the pointers because the row is const and the list needs one more entry. The strings
  // themselves are literals and outlive the call.
  std::vector<const char*> args = row.example;
  // The closing null is not part of the count passed below: RSndWave gives five pointers and a
  // count of 4. For a class without arguments it also means that data() points at a real element,
  // the null, with a count of 0.
  args.push_back(nullptr);
  RObject* o = RObject::createWith(row.name, args.data(), row.example.size());
  if (!o) {
    why = std::string("classdoc: cannot make a ") + row.name + " to read its members";
    return false;
  }
  // These pointers come from the object's own list, so they are used up before the object is
  // deleted at the end.
  std::vector<const RMember*> members;
  for (auto* n = o->members().firstNode(); n; n = n->next) members.push_back(n->item);
  // Sorting by name keeps the output independent of the order in which a class adds its members.
  std::sort(members.begin(), members.end(), [](const RMember* a, const RMember* b) { return a->name() < b->name(); });
  out << "## " << row.name << "\n\n" << row.about << "\n\n";
  // The create text is wrapped in a std::string so that its characters are compared, not its
  // address. RPuzzle gives just "name=RPuzzle", while RText gets a space and its argument forms
  // after the name.
  out << "Made with `name=" << row.name << (std::string(row.create) == "(none)" ? "" : std::string(" ") + row.create)
      << "`.\n\n| member | kind |\n|---|---|\n";
  for (const RMember* m : members) out << "| `" << m->name() << "` | " << kindOf(*m) << " |\n";
  // The blank line ends the table; the next heading follows directly after it.
  out << "\n";
  // Deleted before the next row is handled, so the objects made here never stand in the world
  // together.
  delete o;
  return true;
}

// Runs all the table checks first and then writes the introduction, the table of classes, their
// sections and the commands. Each failing check uses a comma expression: it stores the message in
// why and then yields false as the return value. Only the first problem found is reported.
bool writeDoc(std::ostream& out, std::string& why) {
  // Sets make the comparison independent of the order of registration and of the table. They also
  // iterate in sorted order, so with several mismatches the same one is named each time.
  std::set<std::string> registered, described;
  for (int32_t i = 0; i < RClass::classCount(); ++i) registered.insert(RClass::classAt(i)->name());
  // insert reports false in second when the name is already there. Without this test a doubled row
  // would vanish in the set, pass the checks below and give the class two sections.
  for (const ClassRow& r : kClasses)
    if (!described.insert(r.name).second) return why = std::string("classdoc: the class ") + r.name + " has two rows", false;
  // This direction catches a class that was registered without getting a row.
  for (const std::string& n : registered)
    if (!described.count(n)) return why = "classdoc: the class " + n + " has no row in the table", false;
  // The other direction catches a row left behind after its class was removed or renamed, before
  // describeClass would try to make one.
  for (const std::string& n : described)
    if (!registered.count(n)) return why = "classdoc: the table's class " + n + " is not registered", false;

  std::vector<std::string> commands;
  // nextCommand takes no argument, so the position of the walk is kept outside this loop; do not
  // start a second walk inside it. The names are copied into strings, and a null ends the list.
  for (const char* c = VXScriptCommand::firstCommand(); c; c = VXScriptCommand::nextCommand()) commands.push_back(c);
  // Only the registered side is sorted. The table side keeps its own order, which is what makes
  // the order of kCommands matter.
  std::sort(commands.begin(), commands.end());
  std::vector<std::string> rows;
  for (const CommandRow& r : kCommands) rows.push_back(r.name);
  // A single comparison covers missing, extra, doubled and misplaced rows. The message is the same
  // for all of them, so check the sorting too when every command seems to have its row.
  if (rows != commands) return why = "classdoc: the command table differs from the registered commands", false;

  // These words are part of the document that the text itself says a test compares, so a change
  // here calls for writing docs/classes.md again.
  out << "# Script classes and global commands\n\n"
         "<!-- Written by tools/cli/classdoc from the program's own registration; a test\n"
         "     compares it with the program. Regenerate: build/classdoc docs/classes.md -->\n\n"
         "The classes a script can make with `name=Class arguments` and the commands a\n"
         "statement can call by name, as this build registers them. Members are\n"
         "reached with `set`, `get` and `play` (see [authoring.md](authoring.md)); every\n"
         "class also has the event `born`. Names of members and commands are matched\n"
         "exactly, class names without regard to case.\n\n";
  out << "| class | made with |\n|---|---|\n";
  // The link uses the lower-case name and must lead to the "## " heading that describeClass writes
  // for the same row.
  for (const ClassRow& r : kClasses) out << "| [" << r.name << "](#" << lower(r.name) << ") | `" << r.create << "` |\n";
  out << "\n";
  // A failure here leaves the introduction and the earlier sections in out, so the caller has to
  // discard the stream's text when this returns false.
  for (const ClassRow& r : kClasses)
    if (!describeClass(r, out, why)) return false;
  out << "## Global commands\n\nA command's result, when it has one, is in the variable `RESULT`.\n\n"
         "| command | arguments | what it does |\n|---|---|---|\n";
  // The arguments stand without backticks, unlike in the table of classes, because an empty pair
  // would show up as stray characters for commands that take none.
  for (const CommandRow& r : kCommands) out << "| `" << r.name << "` | " << r.args << " | " << r.about << " |\n";
  return true;
}

}  // namespace

// Returns 0 for success or a request for help, 1 when the world, the checks or the writing fail,
// and 2 for too many arguments.
int main(int argc, char** argv) {
  // argv[1] is looked at only when argc is 2. Any single argument other than the two help forms is
  // taken as the output path, even one that starts with a dash.
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    (argc > 2 ? std::cerr : std::cout) << "usage: classdoc [OUT.md]   writes the list of script classes and commands\n";
    // Help that was asked for goes to standard output and succeeds; the same text after a wrong
    // call goes to the error stream and gives 2.
    return argc > 2 ? 2 : 0;
  }
  // Every class the program has, the activities' included, as the program wires them.
  app::installModules();
  // Like the modules above, this has to run before writeDoc, which compares the tables with
  // whatever is registered at that moment.
  registerLeafActions();   // the action groups, as the game's start-up keeps them
  // An empty result means that the world did not start, and without it there is nothing to create
  // the example objects in.
  if (qvtools::gameWorldSetUp().empty()) {
    std::cerr << "classdoc: cannot start the headless game\n";
    return 1;
  }
  // Collecting the text in memory means that OUT.md is not touched until the document is complete;
  // a failed check leaves an existing file as it was.
  std::ostringstream doc;
  std::string why;
  bool written;
  {
    // The variable is never used by name; what counts is its lifetime. It lasts until the closing
    // brace, so the objects are made, read and deleted while it exists. The stream, the message
    // and the result are declared outside the block because they are needed after it.
    qvtools::InGameWorld here;
    written = writeDoc(doc, why);
  }
  // Tested before any output, since the stream may hold part of a document at this point.
  if (!written) {
    std::cerr << why << "\n";
    return 1;
  }
  // Without a path only the document goes to standard output; the error messages use the other
  // stream, so redirected output stays free of them.
  if (argc == 1) {
    std::cout << doc.str();
    return 0;
  }
  // str() returns a new string on each call, so a named copy makes sure that data() and size()
  // below refer to the same one and that it lives through the write.
  const std::string text = doc.str();
  if (!host::writeWholeFile(argv[1], text.data(), text.size())) {
    std::cerr << "classdoc: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
