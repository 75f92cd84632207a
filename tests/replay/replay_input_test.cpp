/*
 * Checks the script language and the run that executes it, from single lines up to whole scripts.
 * The parser tests look at the kind, echo, command or error that ParseLine returns, and the
 * FormatCommand tests close the loop by parsing what was written. The run tests go through
 * RunScript, which hands RunReplay in-memory streams and returns status, trace and error text
 * together. Several of them build their expectation on kConstruction, so a change in what the
 * program shows at its start fails them together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "script/recording_view.h"
#include "script/replay_line.h"
#include "script/replay_run.h"

namespace velmoria::replay {
namespace {

// Echo is the form the parser must give back: fields joined by one blank, outer blanks gone,
// digits kept as written, so 0042 keeps its zeros.
struct TGoodLine {
  const char* Line;
  const char* Echo;
  TCommandKind Kind;
};

// Quoted turns tabs into visible escapes, so rows that differ only in blanks can be told apart in
// a failure.
void PrintTo(const TGoodLine& good, std::ostream* out) {
  *out << Quoted(good.Line);
}

// The echo as a test name: "click -7 0042 middle" becomes click_minus7_0042_middle.
std::string GoodLineName(const ::testing::TestParamInfo<TGoodLine>& info) {
  // Built from the echo and not from the raw line, so two rows with the same echo would clash even
  // if their blanks differ; GoogleTest needs each name to be unique.
  std::string name;
  for (const char c : std::string_view(info.param.Echo)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
            : c == '-'                                  ? std::string("minus")
                                                        : std::string("_");
  }
  return name;
}

class GoodLineTest : public ::testing::TestWithParam<TGoodLine> {};

TEST_P(GoodLineTest, IsReadAndEchoedWithSingleBlanks) {
  const TParsedLine parsed = ParseLine(GetParam().Line);
  ASSERT_EQ(parsed.Kind, TLineKind::Command) << parsed.Error;
  EXPECT_EQ(parsed.Echo, GetParam().Echo);
  EXPECT_EQ(parsed.Command.Kind, GetParam().Kind);
}

// The third row takes both ends of the signed 32-bit range; RejectsEveryOtherLine goes one past
// each of them.
INSTANTIATE_TEST_SUITE_P(
    Commands, GoodLineTest,
    ::testing::Values(TGoodLine{"click 621 351 left", "click 621 351 left", TCommandKind::Click},
                      TGoodLine{" \tclick\t\t-7   0042 middle \t", "click -7 0042 middle",
                                TCommandKind::Click},
                      TGoodLine{"click 2147483647 -2147483648 right",
                                "click 2147483647 -2147483648 right", TCommandKind::Click},
                      TGoodLine{"paint", "paint", TCommandKind::Paint},
                      TGoodLine{"menu new", "menu new", TCommandKind::MenuNew},
                      TGoodLine{"menu  strict", "menu strict", TCommandKind::MenuStrict},
                      TGoodLine{"menu random", "menu random", TCommandKind::MenuRandom},
                      TGoodLine{"menu undo", "menu undo", TCommandKind::MenuUndo},
                      TGoodLine{"menu rules", "menu rules", TCommandKind::MenuRules},
                      TGoodLine{"menu author", "menu author", TCommandKind::MenuAuthor},
                      TGoodLine{"menu exit", "menu exit", TCommandKind::MenuExit},
                      // Lines of a script with CR LF line breaks.
                      TGoodLine{"click 655 398 left\r", "click 655 398 left", TCommandKind::Click},
                      TGoodLine{"click -1 2 right \t\r", "click -1 2 right", TCommandKind::Click}),
    GoodLineName);

TEST(ReplayLine, ReadsClickFields) {
  const TParsedLine parsed = ParseLine("click -12 345 middle");
  EXPECT_EQ(parsed.Command.X, -12);
  EXPECT_EQ(parsed.Command.Y, 345);
  EXPECT_EQ(parsed.Command.Button, TMouseButton::mbMiddle);
}

TEST(ReplayLine, SkipsBlankLinesAndComments) {
  // Blanks may stand before the #, and none is needed after it: #click is a comment, not a
  // misspelt command.
  for (const char* line : {"", "   ", "\t \t", "# a comment", "  \t# menu new", "#click"}) {
    EXPECT_EQ(ParseLine(line).Kind, TLineKind::Skip) << "'" << line << "'";
  }
}

TEST(ReplayLine, RejectsEveryOtherLine) {
  for (const char* line :
       {"clik 1 2 left", "Click 1 2 left", "click 1 2", "click 1 2 left extra", "click 1 left",
        "click x 2 left", "click 1 2 up", "click 1 2 LEFT", "click 2147483648 0 left",
        "click 0 -2147483649 left", "click 1.5 2 left", "click 1e3 2 left", "click +1 2 left",
        "click 12a 2 left", "click - 2 left", "click 0x10 2 left", "paint now", "menu",
        "menu new game", "menu quit", "menu New",
        // One CR before the line break is its; any other is a field's.
        "paint\r\r", "\rpaint", "paint \r\r", "menu new;", "draw"}) {
    const TParsedLine parsed = ParseLine(line);
    EXPECT_EQ(parsed.Kind, TLineKind::Error) << "'" << line << "'";
    EXPECT_FALSE(parsed.Error.empty());
    // The run reports a bad line as a single line on the error stream, so the parser's text must
    // not bring a line break of its own.
    EXPECT_EQ(parsed.Error.find('\n'), std::string::npos);
  }
}

TEST(ReplayLine, QuotesACarriageReturnInsideTheLineEscaped) {
  // The CR at the end goes with the line break, while the one after 655 stays in its field and
  // spoils the number. In the next check one of the two final CRs is dropped and the other stays
  // on the button.
  EXPECT_EQ(ParseLine("click 655\r 398 left\r").Error, "X '655\\r' is not a signed 32-bit decimal");
  EXPECT_EQ(ParseLine("click 655 398 left\r\r").Error,
            "unknown button 'left\\r': use left, middle or right");
}

TEST(ReplayLine, QuotesABadFieldAsOneLineOfWholeCharacters) {
  // 38 bytes, then letters of two bytes: the third would end past the 40 bytes quoted.
  const std::string field = "\x1B[31m\r" + std::string(32, 'x') + "йй";
  const TParsedLine parsed = ParseLine("menu " + field);
  ASSERT_EQ(parsed.Kind, TLineKind::Error);
  // The limit counts the field's raw bytes, not the longer escapes: the colour sequence has 5, the
  // CR 1 and the x's 32, which makes 38, and the first й fills it to 40. The dots after the
  // closing quote mark the cut.
  EXPECT_EQ(parsed.Error, "unknown menu item '\\x1B[31m\\r" + std::string(32, 'x') + "й'...");
}

TEST(FormatCommand, WritesALineThatReadsBackAsTheSameCommand) {
  const TCommand commands[] = {
      {TCommandKind::Click, TMouseButton::mbLeft, 621, 351},
      {TCommandKind::Click, TMouseButton::mbMiddle, -1, 0},
      {TCommandKind::Click, TMouseButton::mbRight, std::numeric_limits<std::int32_t>::min(),
       std::numeric_limits<std::int32_t>::max()},
      {TCommandKind::Paint},
      {TCommandKind::MenuNew},
      {TCommandKind::MenuStrict},
      {TCommandKind::MenuRandom},
      {TCommandKind::MenuUndo},
      {TCommandKind::MenuRules},
      {TCommandKind::MenuAuthor},
      {TCommandKind::MenuExit},
  };
  for (const TCommand& command : commands) {
    const std::string line = FormatCommand(command);
    SCOPED_TRACE(line);
    const TParsedLine parsed = ParseLine(line);
    ASSERT_EQ(parsed.Kind, TLineKind::Command) << parsed.Error;
    EXPECT_EQ(parsed.Command.Kind, command.Kind);
    // The written line must already have the echo's form, with single blanks and none at the ends.
    EXPECT_EQ(parsed.Echo, line);
    // Paint and menu commands carry no button or position, so only clicks have these to compare.
    if (command.Kind == TCommandKind::Click) {
      EXPECT_EQ(parsed.Command.Button, command.Button);
      EXPECT_EQ(parsed.Command.X, command.X);
      EXPECT_EQ(parsed.Command.Y, command.Y);
    }
  }
}

// The round trip alone would still pass if writer and parser changed a word together; this pins
// the words themselves.
TEST(FormatCommand, WritesTheWordsOfTheScript) {
  EXPECT_EQ(FormatCommand({TCommandKind::Click, TMouseButton::mbRight, -5, 7}), "click -5 7 right");
  EXPECT_EQ(FormatCommand({TCommandKind::MenuAuthor}), "menu author");
  EXPECT_EQ(FormatCommand({TCommandKind::Paint}), "paint");
}

TEST(Quoted, EscapesBackslashQuoteLineBreakAndTab) {
  // The result includes the outer quotes, and the two-byte ё passes through unescaped.
  EXPECT_EQ(Quoted("a\\b\"c\nd\te ё"), "\"a\\\\b\\\"c\\nd\\te ё\"");
}

struct TRun {
  TReplayEnd Status;
  std::string Out;
  std::string Err;
};

TRun RunScript(const std::string& script, std::uint32_t seed = 0) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const TReplayEnd status = RunReplay(in, out, err, seed, "velmoria-replay");
  return {status, out.str(), err.str()};
}

// What a run writes before it echoes its first command. The tests that compare with it all use the
// default seed 0.
const std::string kConstruction =
    "panel 3 \"Строгая раздача\"\n"
    "checks 1 0\n"
    "undo 0\n"
    "settings 1\n"
    "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 38 52\n"
    "panel 0 \"Осталось раздач: 2\"\n"
    "panel 1 \"Карт в колоде: 87\"\n"
    "panel 2 \"Карт в складе: 1\"\n"
    "panel 3 \"Строгая раздача\"\n";

TEST(ReplayRun, AnEmptyScriptShowsTheConstructionOnly) {
  const TRun run = RunScript("");
  EXPECT_EQ(run.Status, TReplayEnd::Finished);
  EXPECT_EQ(run.Out, kConstruction);
  EXPECT_TRUE(run.Err.empty());
}

TEST(ReplayRun, AMalformedLineStopsWithItsNumberAndNothingMore) {
  const TRun run = RunScript("# start\nclick 10 10 left\n\nclick 10 10 sideways\nmenu new\n");
  EXPECT_EQ(run.Status, TReplayEnd::BadLine);
  EXPECT_EQ(run.Out, kConstruction + "> click 10 10 left\n");
  EXPECT_EQ(run.Err.rfind("velmoria-replay: line 4: ", 0), 0u) << run.Err;
  EXPECT_EQ(run.Err.back(), '\n');
  // The first line break is also the last byte, so the message is exactly one line.
  EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1);
}

TEST(ReplayRun, ExitPrintsTerminateAndReadsNoFurther) {
  // The second line is no valid command, so reading it would end the run with BadLine instead of
  // Finished.
  const TRun run = RunScript("menu exit\nthis line is never read\n");
  EXPECT_EQ(run.Status, TReplayEnd::Finished);
  EXPECT_EQ(run.Out, kConstruction + "> menu exit\nterminate\n");
  EXPECT_TRUE(run.Err.empty());
}

TEST(ReplayRun, GreyedMenuCommandsAreEchoedAndDoNothing) {
  const TRun run = RunScript("menu undo\nclick 655 398 left\nmenu strict\nmenu random\n");
  EXPECT_EQ(run.Status, TReplayEnd::Finished);
  const std::string tail = run.Out.substr(kConstruction.size());
  // The echo of the click follows that of menu undo directly, which shows that undo wrote nothing.
  // What the click itself writes is left open; only the start and the end of the trace are pinned.
  EXPECT_EQ(tail.rfind("> menu undo\n> click 655 398 left\n", 0), 0u) << tail;
  const std::string end = "settings 0\n> menu strict\n> menu random\n";
  // Guards the subtraction below, which is unsigned and would wrap around on a shorter trace.
  ASSERT_GE(tail.size(), end.size());
  EXPECT_EQ(tail.substr(tail.size() - end.size()), end);
}

TEST(ReplayRun, TheLastLineNeedsNoLineBreak) {
  const TRun run = RunScript("paint");
  // Paint repeats the draw line of the construction, as no command has changed the table in
  // between.
  EXPECT_EQ(run.Out,
            kConstruction + "> paint\ndraw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 38 52\n");
}

TEST(ReplayRun, AScriptWithCrLfLineBreaksGivesTheTraceOfItsLfForm) {
  const TRun crlf = RunScript("# a deal\r\nclick 655 398 left\r\n\r\nmenu new\r\npaint\r\n", 5);
  EXPECT_EQ(crlf.Status, TReplayEnd::Finished) << crlf.Err;
  // Echoes are part of the output compared, so a CR left on a command would show here, and the
  // line holding only CR LF must count as blank.
  EXPECT_EQ(crlf.Out, RunScript("# a deal\nclick 655 398 left\n\nmenu new\npaint\n", 5).Out);
}

TEST(ReplayRun, TheSameSeedGivesTheSameTrace) {
  const std::string script = "click 655 398 left\nmenu new\nclick 655 398 left\n";
  EXPECT_EQ(RunScript(script, 77).Out, RunScript(script, 77).Out);
  // Without this check a run that ignored its seed would pass the one above.
  EXPECT_NE(RunScript(script, 77).Out, RunScript(script, 78).Out);
}

}  // namespace
}  // namespace velmoria::replay
