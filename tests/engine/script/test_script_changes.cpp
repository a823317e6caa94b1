// Script changes with the script stack, safe script names, a change to a
// script that cannot be read (the program ends), and the guards that keep a
// script from running away (name loops, stray "+N", deep nesting).
#include <gtest/gtest.h>

#include "engine/script/VXScriptCommand.h"
#include "script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Drives scripts that change to one another with call, relay, exit and quit, and checks the say
// lines, script stack, alerts and exit status that follow. A change is served at the end of a
// main-loop pass, so tests advance the loop before looking at the result. The counters here are
// C++ globals outside the script variable table, so they survive a change of script and can tell a
// first load from a reload. SetUp resets them for each test.
int gCount = 0;
int32_t countCommand(VXWord) {
  VXScript::setResultInt(++gCount);
  return 0;
}
int gEnded = 0, gStarted = 0;
int32_t ended(VXWord) { return ++gEnded; }
int32_t started(VXWord) { return ++gStarted; }

class ChangeTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    gCount = gEnded = gStarted = 0;
    VXStaticFunctor f(countCommand);
    VXScript::registerCommand("Count", &f);
    // RESULT is 1 on the first load, so A calls B. When B exits, A runs again from its first line,
    // gets 2 and goes on to wait instead of calling B for ever.
    file("A.mps", "Count\nx=5\nsay A RESULT\nif RESULT=1\ncall B.mps\nwait");
    file("B.mps", "say B x\nexit");
  }
  void hooks() {
    // Called after start, because start creates the interpreter; the first script's own start is
    // therefore not counted.
    VXStaticFunctor e(ended), s(started);
    script->setEndedHook(&e);
    script->setStartedHook(&s);
  }
};

TEST_F(ChangeTest, CallAndExitReloadTheCallerFromItsStart) {
  start("A.mps");
  hooks();
  passes(5);
  EXPECT_EQ(lines, (Lines{"A 1"}));
  passes(1);  // call B.mps: served at the end of the pass
  EXPECT_EQ(VXScript::scriptStack(), (std::vector<std::string>{"A.mps"}));
  EXPECT_EQ(script->scriptName(), "B.mps");
  passes(10);
  EXPECT_EQ(lines, (Lines{"A 1", "B x", "A 2"}));  // B starts with a fresh table
  EXPECT_TRUE(VXScript::scriptStack().empty());
  // The two starts are B and the reloaded A, and the two ends are the first A and B.
  EXPECT_EQ(gStarted, 2);
  EXPECT_EQ(gEnded, 2);
}

TEST_F(ChangeTest, RelayReplacesWithoutPushing) {
  file("B.mps", "say B\nrelay \"C.mps\"");
  file("C.mps", "say C\nexit");
  start("A.mps");
  passes(30);
  // C's exit goes back to A and not to B, because relay left just A on the stack.
  EXPECT_EQ(lines, (Lines{"A 1", "B", "C", "A 2"}));
}

TEST_F(ChangeTest, RelayThroughAVariableKeepsTheName) {
  // The variable n belongs to B's table, which does not last into C, so the name must be worked
  // out before the change.
  file("B.mps", "n=\"C.mps\"\nrelay n");
  file("C.mps", "say C\nexit");
  start("A.mps");
  passes(30);
  EXPECT_EQ(lines, (Lines{"A 1", "C", "A 2"}));
}

TEST_F(ChangeTest, ExitWithAnEmptyStackUnloads) {
  file("Main.mps", "say a\nexit\nsay never");
  start("Main.mps");
  hooks();
  passes(10);
  EXPECT_EQ(lines, (Lines{"a"}));
  EXPECT_FALSE(script->loaded());
  EXPECT_FALSE(script->running());
  EXPECT_EQ(gEnded, 1);
  // Exit unloads the script but keeps the interpreter object, which still counts.
  EXPECT_EQ(VXScript::interpreterCount(), 1);
  EXPECT_EQ(table().count(), 3);
}

TEST_F(ChangeTest, QuitEndsTheMainLoop) {
  file("Main.mps", "say a\nquit");
  start("Main.mps");
  app->run();  // returns once the script quits
  EXPECT_EQ(lines, (Lines{"a"}));
  EXPECT_FALSE(script->loaded());
}

TEST_F(ChangeTest, NamesResolveOnlyThroughTheScriptSearchPath) {
  file("sub/Other.mps", "say other");
  struct Case {
    const char* target;
    const char* alert;  // none: loads
  };
  // Case and backslashes do not matter when a name is looked up, so SUB\OTHER.MPS finds
  // sub/Other.mps. Names that climb out with "..", start at the root or carry a drive letter are
  // refused, and the alert repeats them as the script wrote them.
  const Case cases[] = {
      {"\"SUB\\OTHER.MPS\"", nullptr},
      {"\"../Other.mps\"", "can't find ../Other.mps"},
      {"\"sub/../../x.mps\"", "can't find sub/../../x.mps"},
      {"\"/etc/passwd\"", "can't find /etc/passwd"},
      {"\"C:\\x.mps\"", "can't find C:\\x.mps"},
      {"Missing.mps", "can't find Missing.mps"},
  };
  for (const Case& c : cases) {
    lines.clear();
    alerts.clear();
    run(std::string("call ") + c.target, 5);
    if (!c.alert) {
      EXPECT_EQ(lines, (Lines{"other"})) << c.target;
      EXPECT_TRUE(alerts.empty()) << c.target;
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u) << c.target;
    EXPECT_EQ(alerts[0], c.alert);
    EXPECT_FALSE(script->loaded()) << c.target;
    EXPECT_FALSE(script->running());
    EXPECT_EQ(VXScript::interpreterCount(), 1);
  }
}

TEST_F(ChangeTest, AScriptThatChangesToItselfForeverKeepsItsSize) {
  for (const char* change : {"relay", "call"}) {
    file("Loop.mps", std::string("a=RActor\nset a value 7\nsay loop\n") + change + " \"Loop.mps\"");
    lines.clear();
    start("Loop.mps");
    passes(50);
    // Measured once the loop is under way; after 2000 more passes the table must have exactly this
    // size, so a single entry left behind per change would show.
    const int32_t entries = table().count();
    for (int round = 0; round < 20; ++round) passes(100);
    EXPECT_GT(lines.size(), 400u) << change;  // it did go round and round
    EXPECT_EQ(table().count(), entries) << change;
    // Each round creates an RActor, so the one from the round before has to be freed by the
    // change.
    EXPECT_LE(RActor::live, 1) << change;
    EXPECT_EQ(VXScript::interpreterCount(), 1) << change;
    // Every call remembers its caller, but only the latest 256.
    EXPECT_LE(VXScript::scriptStack().size(), 256u) << change;
    EXPECT_TRUE(alerts.empty()) << change;
    VXScript::clearScriptStack();
  }
}

TEST_F(ChangeTest, CallsRememberTheLatest256Callers) {
  std::string names;
  for (int i = 1; i <= 300; ++i) names += "S" + std::to_string(i) + ".mps ";
  VXScript::loadScriptStack(names);
  file("Main.mps", "call \"Next.mps\"");
  file("Next.mps", "say next");
  start("Main.mps");
  passes(5);
  ASSERT_EQ(VXScript::scriptStack().size(), 256u);
  // 300 loaded names and Main.mps make 301, so the oldest 45 are dropped: S46 is at index 0, S300
  // at 254 and Main.mps at 255.
  EXPECT_EQ(VXScript::scriptStack().front(), "S46.mps");  // the oldest went first
  EXPECT_EQ(VXScript::scriptStack()[254], "S300.mps");
  EXPECT_EQ(VXScript::scriptStack().back(), "Main.mps");
}

TEST_F(ChangeTest, AChangeToAScriptThatCannotBeReadEndsTheProgram) {
  file("Huge.mps", std::string(65536, ';'));
  file("Broken.mps", "say \"open");
  struct Case {
    const char* text;
    const char* stack;  // names already on the script stack
    const char* alert;
    int32_t status;     // the application's exit status afterwards
  };
  const Case cases[] = {
      {"call Missing.mps", "", "can't find Missing.mps", 1},
      {"relay \"Missing.mps\"", "", "can't find Missing.mps", 1},
      {"call \"../Other.mps\"", "", "can't find ../Other.mps", 1},
      {"exit", "Gone.mps", "can't find Gone.mps", 1},  // back to a caller that went away
      {"relay \"Huge.mps\"", "", "Script too long", 1},
      // A script that is there but does not compile is not the end.
      {"relay \"Broken.mps\"", "", nullptr, 0},
  };
  for (const Case& c : cases) {
    // The exit status belongs to the application, so each case gets a new one; the interpreter
    // goes first, as in TearDown.
    delete script;
    script = nullptr;
    delete app;
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    alerts.clear();
    VXScript::clearScriptStack();
    VXScript::loadScriptStack(c.stack);
    run(c.text, 5);
    // The script that does not compile has no alert to compare; for it the status stays 0,
    // although the script is not running either.
    if (c.alert) {
      ASSERT_EQ(alerts.size(), 1u) << c.text;
      EXPECT_EQ(alerts[0], c.alert);
    }
    EXPECT_EQ(app->exitStatus(), c.status) << c.text;
    EXPECT_FALSE(script->running()) << c.text;
  }
  // The loop really ends: run returns.
  delete script;
  // start deletes the old interpreter itself, so the pointer must be null here or it would be
  // deleted twice.
  script = nullptr;
  file("Main.mps", "say start\ncall Missing.mps\nsay never");
  start("Main.mps");
  // Returns only if the failed change ends the loop. The application is the one from the last
  // case, whose status was 0, so the 1 below comes from this run.
  app->run();
  EXPECT_EQ(app->exitStatus(), 1);
}

std::string gOpened;
VXIStream* noStream(const char* name) {
  gOpened = name;
  return nullptr;
}

TEST_F(ChangeTest, OpenerGetsTheCheckedNameAndANullStreamFailsTheLoad) {
  file("Main.mps", "say a\ncall \"Sub\\Gone.mps\"\nsay never");
  start("Main.mps");
  // Set after start, so Main.mps still comes from the memory files and the opener serves just the
  // called script.
  script->setOpener(noStream);
  passes(5);
  // The opener receives the name with its backslash already turned into a slash, and the alert
  // uses that form too.
  EXPECT_EQ(gOpened, "Sub/Gone.mps");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Sub/Gone.mps not found");
  EXPECT_EQ(app->exitStatus(), 1);
  EXPECT_FALSE(script->loaded());
  EXPECT_EQ(lines, (Lines{"a"}));
}

TEST_F(ChangeTest, ScriptStackSavesAndLoadsAsLines) {
  VXScript::loadScriptStack("A.mps  B.mps\nC.mps\n");
  std::string saved;
  VXScript::saveScriptStack(saved);
  // Blanks and line ends both separate names on loading, while saving writes one name per line.
  EXPECT_EQ(saved, "A.mps\nB.mps\nC.mps\n");
  run("drop script stack\nsay done", 5);
  EXPECT_TRUE(VXScript::scriptStack().empty());
}

TEST_F(ChangeTest, LoadWithoutANameFails) {
  VXScript s(nullptr, nullptr, &files);
  EXPECT_FALSE(s.loaded());
  // An interpreter that never loaded is not counted, unlike one whose script was unloaded by exit.
  EXPECT_EQ(VXScript::interpreterCount(), 0);
}

TEST_F(ChangeTest, CallFollowingNamesStopsAtTheFirstRepeat) {
  // The name is followed from a to "b" and from b to "a", where it repeats; the search ends there
  // and the alert names a.
  run("a=\"b\"\nb=\"a\"\ncall a\nsay never", 10);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "can't find a");
}

TEST_F(ChangeTest, PlusTextIsAProcedureOnlyWhenItNamesOne) {
  run("x=\"+1\"\nsay before\ncall x\nschedule 1 x\nsay after", 10);
  // Neither call nor schedule treats the text "+1" as a procedure here, and both let the script go
  // on to its next line.
  EXPECT_EQ(lines, (Lines{"before", "after"}));
}

TEST_F(ChangeTest, RunawayRecursionHaltsTheScript) {
  struct Case {
    const char* text;
    const char* line;
  };
  // The first case nests calls alone; the second opens a loop in every call, so the limit on loops
  // is reached before the one on calls.
  const Case cases[] = {
      {"yield 1\nprocedure p\n[\ncall p\n]\ncall p\nsay never", "script halted: procedure calls nested too deeply"},
      {"yield 1\nprocedure p\n[\nfor i 1 2\ncall p\n]\ncall p\nsay never", "script halted: loops nested too deeply"},
  };
  for (const Case& c : cases) {
    lines.clear();
    run(c.text, 10);
    // The halt message arrives as a say line, and it is the only one: "say never" is not reached.
    EXPECT_EQ(lines, (Lines{c.line})) << c.text;
    EXPECT_FALSE(script->running());
  }
}

}  // namespace
