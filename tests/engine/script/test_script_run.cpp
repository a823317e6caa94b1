// Statements as the debug log shows them: flow, loops, procedures, values,
// objects, commands, yield and the run loops.
#include <gtest/gtest.h>

#include "engine/object/RArgList.h"
#include "engine/script/VXScriptCommand.h"
#include "host/clock.h"
#include "host/files.h"
#include "host/headless/headless.h"
#include "script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The suite adds nothing of its own; the separate name only groups these tests apart from the loop
// tests further down, which use the same base.
class RunTest : public ScriptTest {};

// Table test: each text runs as its own script, and the say output must match line for line with
// no alert raised. A new statement form needs only a new row.
TEST_F(RunTest, StatementsWriteTheExpectedLines) {
  struct Case {
    const char* name;
    const char* text;
    Lines lines;
  };
  // Results that surprise: call p 9 prints 9 2 because b keeps the 2 of the call before, and a
  // third argument is dropped. A counter ends one step past its limit, hence after 4. 70000 wraps
  // to 70000 - 65536 = 4464. With s = hello, s|2|3 takes three characters from the second, s||2
  // the last two, and s|9|2 is empty. Spaces around = make x a command name instead of an
  // assignment.
  const Case cases[] = {
      {"procedures are skipped in the normal flow",
       "say a\nprocedure p\n[\nsay in p\n]\nsay b", {"a", "b"}},
      {"call binds arguments", "procedure p a b\n[\nsay a b\n]\ncall p 7 8\ncall p 1 2 3\ncall p 9\nsay end",
       {"7 8", "1 2", "9 2", "end"}},
      {"for runs to its limit inclusive", "for i 1 3\nsay i\nsay after i", {"1", "2", "3", "after 4"}},
      {"for counts down", "for i 3 1 -1\nsay i", {"3", "2", "1"}},
      {"for without a limit ends at 0", "for i 5\nsay i", {"5", "4", "3", "2", "1", "0"}},
      {"for once", "for i 2 2\nsay i", {"2"}},
      {"for counters are 16-bit", "for i 70000 70002\nsay i", {"4464", "4465", "4466"}},
      {"break and continue", "for i 1 5\n[\nif i=2\ncontinue\nif i=4\nbreak\nsay i\n]\nsay out",
       {"1", "3", "out"}},
      {"nested loops", "for i 1 2\n[\nfor j 1 2\nsay i j\n]", {"1 1", "1 2", "2 1", "2 2"}},
      {"if and else", "x=1\nif x\nsay yes\nelse\nsay no\nif 0\nsay yes\nelse\n[\nsay no\nsay again\n]",
       {"yes", "no", "again"}},
      {"truth of texts", "e=\"\"\nif e\nsay empty\nif 0.5\nsay half\nif 00\nsay zeros\nif x\nsay name",
       {"empty", "name"}},
      {"arrays", "x=[4 5 6\ni=2\nsay x.1 x.i x.3\nx.i=9\nsay x.2", {"4 5 6", "9"}},
      {"substrings", "s=\"hello\"\nsay s|2|3 s||2 s|4 s|9|2 end", {"ell lo lo  end"}},
      {"expressions", "a=5\nb=3\nsay a+b 7-10 7\\2 7%2 7/2 (a*b)\\2 ~hello", {"8 -3 3 1 3.5 7 5"}},
      {"assignment copies text", "a=hello\nb=a\na=other\nsay b a", {"hello other"}},
      {"an empty assignment clears", "a=5\na=\nsay a", {"a"}},
      {"a command that is not registered does nothing", "x = 5\nsay x", {"x"}},
      {"debug does nothing", "debug a b\nsay ok", {"ok"}},
      {"drop clears a variable", "a=5\ndrop a\nsay a", {"a"}},
      {"drop [ clears one level of elements", "x=[1 2\nx.1.1=7\ndrop [ x\nsay x.1 x.2 x.1.1", {"x.1 x.2 7"}},
      {"drop trinkets deletes every owned object", "b=RActor\nc=RActor\ndrop trinkets\nsay b c", {"b c"}},
      {"drop var", "a=5\nn=\"a\"\ndrop var n\nsay a", {"a"}},
  };
  for (const Case& c : cases) {
    lines.clear();
    // A pass runs one record unless a yield changes that, so 80 has to cover the loops' repeated
    // records too; a longer case would need more.
    run(c.text, 80);
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(alerts.empty()) << c.name;
  }
}

// Scripts and the files they include run alike whatever their line ends; a
// compile error names the same line in each.
TEST_F(RunTest, CrCrLfAndLfLineEndsRunAlike) {
  struct Ends {
    const char* name;
    const char* end;
  } kinds[] = {{"CR", "\r"}, {"CR LF", "\r\n"}, {"LF", "\n"}};
  for (const Ends& k : kinds) {
    // Puts the line end after each line, the last included, so the three variants of a file differ
    // in nothing but their ends.
    auto joined = [&](std::initializer_list<const char*> list) {
      std::string text;
      for (const char* l : list) text += std::string(l) + k.end;
      return text;
    };
    files.add("Part.mps", joined({"say \"in part\""}));
    files.add("Main.mps", joined({"; a comment", "say a", "x=2+3", "say x", "include Part.mps", "if x", "[",
                                 "say yes", "]"}));
    files.add("Bad.mps", joined({"say a", "", "say (b"}));
    lines.clear();
    alerts.clear();
    start("Main.mps");
    passes(30);
    EXPECT_EQ(lines, (Lines{"a", "5", "in part", "yes"})) << k.name;
    EXPECT_TRUE(alerts.empty()) << k.name;
    // No passes follow, since the alert must already come from compiling at start.
    start("Bad.mps");
    ASSERT_FALSE(alerts.empty()) << k.name;
    EXPECT_EQ(alerts.back(), "3: say (b") << k.name;
  }
}

// A value too long for the output line is left out whole, not cut, and the values after it are
// still written. a holds 2046 characters and disappears, while b and c, being unset, print as
// their own names.
TEST_F(RunTest, SayLeavesOutWhatWouldNotFit) {
  VXStaticFunctor f([](VXWord) -> int32_t {
    VXScript::setResultText(std::string(2046, 'x').c_str());
    return 0;
  });
  VXScript::registerCommand("Long", &f);
  run("Long\na=RESULT\nsay b a c");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "b c");
}

// Checks the pass count of each say: single stepping first, then a continuous stretch, then single
// stepping again.
TEST_F(RunTest, OneRecordPerPassUntilYield) {
  // yield 1 starts the continuous stretch and yield on ends it, so 3, 4 and 5 arrive within one
  // pass and 6 needs a pass of its own.
  file("Main.mps", "say 1\nsay 2\nyield 1\nsay 3\nsay 4\nsay 5\nyield on\nsay 6\nsay 7");
  start("Main.mps");
  passes(1);
  EXPECT_EQ(lines, (Lines{"1"}));
  passes(1);
  EXPECT_EQ(lines, (Lines{"1", "2"}));
  passes(1);  // yield 1, then continuously up to the next yield
  EXPECT_EQ(lines, (Lines{"1", "2", "3", "4", "5"}));
  passes(1);
  EXPECT_EQ(lines, (Lines{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(RunTest, ContinuousRunStopsWhenTheScriptWaits) {
  // The run loop ends at wait (and at pause) instead of spinning forever.
  file("Main.mps", "yield 1\nsay a\nwait\nsay b");
  start("Main.mps");
  passes(3);
  EXPECT_EQ(lines, (Lines{"a"}));
  EXPECT_TRUE(script->waiting());
  file("Main.mps", "yield 1\nsay a\npause 1\nsay b");
  start("Main.mps");
  // Cleared so that the a expected below can only come from the second script.
  lines.clear();
  passes(2);
  EXPECT_EQ(lines, (Lines{"a"}));
}

// In a continuous run the end of the program has to stop the loop as well; the counter then rests
// one past the last record, which equals the record count.
TEST_F(RunTest, ContinuousRunStopsAtTheEnd) {
  run("yield 1\nsay a", 3);
  EXPECT_EQ(lines, (Lines{"a"}));
  EXPECT_EQ(script->programCounter(), script->program().recordCount());
}

TEST_F(RunTest, CommandsGetTheirArgumentsAndSetResult) {
  // Static because a lambda without captures can still reach it; the clear is needed since it
  // keeps its content if the test runs again in the same process.
  static std::vector<std::string> got;
  got.clear();
  VXStaticFunctor f([](VXWord) -> int32_t {
    got.push_back(RArgList::next());
    got.push_back(RArgList::next());
    VXScript::setResultInt(7);
    return 0;
  });
  VXScript::registerCommand("Probe", &f);
  // The variable a arrives as its value 5 and the quoted text as one argument without its quotes.
  // Command names are case-sensitive: the lower-case probe x adds nothing to got, and RESULT still
  // reads 7 from the first call.
  run("a=5\nProbe a \"two words\"\nsay RESULT\nprobe x\nsay RESULT");
  EXPECT_EQ(got, (std::vector<std::string>{"5", "two words"}));
  EXPECT_EQ(lines, (Lines{"7", "7"}));
  // Replaces the registered pointer before the local functor it points to goes out of scope.
  VXScript::registerCommand("Probe", nullptr);
}

TEST_F(RunTest, ObjectsPropertiesAndMethods) {
  // The value 42 is set before c=b, so reading 42 back through c shows that the copy carries the
  // properties along. x and y are unset and reach the method as their names.
  run("b=RActor\nset b value 42\nget b value v\nsay v\nplay b run x y\nget b name n\nsay n\nc=b\nget c value w\nsay w");
  EXPECT_EQ(lines, (Lines{"42", "b", "42"}));
  auto* b = static_cast<RActor*>(object("b"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->args, (std::vector<std::string>{"x", "y"}));
  EXPECT_NE(object("c"), b);  // an assignment between owners clones
  EXPECT_EQ(RActor::live, 2);
}

TEST_F(RunTest, SharedAssignmentDoesNotOwn) {
  // c only shares the object that b owns, yet drop c deletes it: the live count is 0 afterwards.
  // Dropping acts on the object, whichever of its variables is named.
  run("b=RActor\nc=&b\ndrop c\nsay done");
  EXPECT_EQ(RActor::live, 0);
  EXPECT_EQ(lines, (Lines{"done"}));
}

TEST_F(RunTest, ClearingAnObjectVariableDeletesItsObject) {
  // Assigning nothing deletes the owned object and b reads as its name again. A word that names no
  // known class is stored as plain text.
  run("b=RActor\nb=\nsay b\ny=RNoSuchClass\nsay y");
  EXPECT_EQ(lines, (Lines{"b", "RNoSuchClass"}));
  EXPECT_EQ(RActor::live, 0);
}

TEST_F(RunTest, RestHookRunsOnceAtTheEnd) {
  static int rests = 0;
  rests = 0;
  VXStaticFunctor f([](VXWord) -> int32_t { return ++rests; });
  file("Main.mps", "say a");
  start("Main.mps");
  script->setRestHook(&f);
  // One record needs far fewer than ten passes; the spare ones would show a hook that fires again
  // on a finished script.
  passes(10);
  EXPECT_EQ(rests, 1);
}

TEST_F(RunTest, DebugLogEndsEachLineWithLineFeed) {
  // Removes any earlier log, because the whole file is compared below.
  host::deletePath("debug.txt");
  // Without a sink, say writes to debug.txt instead of the list the other tests read.
  VXScript::setSaySink(nullptr);
  run("say one\nsay two");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(host::readWholeFile("debug.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\ntwo\n");
  host::deletePath("debug.txt");
}

}  // namespace

namespace {

// The loop as the SDL backend runs it: after each pass it sleeps as long as
// that pass asked (at least the short rest of a millisecond).
using SleepyLoopTest = ScriptTest;

TEST_F(SleepyLoopTest, RecordsRunAtOnceAndAPauseEndsOnTime) {
  file("Main.mps", "say 1\nsay 2\npause 0.05\nsay 3\nwait\nsay 4");
  start("Main.mps");
  const uint64_t start = host::nowMs();
  passes(1);  // the first pass starts the tick; one record a pass
  // Another record is ready, so the loop may not sleep at all between the two.
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 0u);
  passes(2);  // "say 2", then the pause of 45 ms
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 46u);  // it ends on the first pass after 45 ms
  sleepThenPass();
  EXPECT_EQ(lines, (Lines{"1", "2", "3"}));
  // Plain passes leave the clock alone here; the 46 ms come from the one sleep.
  EXPECT_EQ(host::nowMs(), start + 46);
  passes(1);  // "wait": nothing but the 100 ms tick is due
  // The tick began at the first pass and is due on the first pass after 100 ms, that is at 101.
  // The clock stands at 46, which leaves 55.
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 101u - 46u);
  sleepThenPass();
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 100u);  // the next tick, and the longest sleep
  EXPECT_EQ(lines, (Lines{"1", "2", "3"}));
}

TEST_F(SleepyLoopTest, ScheduledProcedureRunsOnTheSameTickAsWithoutSleeping) {
  // schedule 1: nine ticks of about 100 ms, then the procedure.
  const std::string text = "procedure later\n[\nsay later\n]\nschedule 1 later\nwait";
  uint64_t ranAt[2] = {};
  for (int sleepy = 0; sleepy < 2; ++sleepy) {
    lines.clear();
    // Both rounds start at the same clock value, which makes their finishing times directly
    // comparable.
    host::headless::setNowMs(10000);
    file("Main.mps", text);
    start("Main.mps");
    passes(1);  // the tick starts here
    // The bound keeps a procedure that is not run from hanging the test; stepping by single
    // milliseconds takes about 1010 rounds, well inside it.
    for (int i = 0; i < 3000 && lines.empty(); ++i) {
      if (sleepy) sleepThenPass();
      else passes(1, 1);
    }
    ranAt[sleepy] = host::nowMs();
    delete script;
    script = nullptr;
  }
  EXPECT_EQ(ranAt[1], ranAt[0]);
  // Ten tick periods of 101 ms each: 10000 + 1010 = 11010.
  EXPECT_EQ(ranAt[0], 10000u + 10 * 101);
}

}  // namespace
