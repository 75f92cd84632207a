#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tools/stats/checkpoint.h"
#include "tools/stats/period.h"
#include "tools/stats/progress_line.h"

namespace velmoria::stats {
namespace {

using std::chrono::milliseconds;

struct TProgressCase {
  const char* What;
  TProgress Progress;
  const char* Text;
};

TEST(ProgressText, SaysDealsRateWinsAndTheTimeLeftAtThatRate) {
  const TProgressCase cases[] = {
      {"nothing done yet: no rate to tell the time left by",
       {"solver", 0, 5000, 0, 0.5},
       "solver 0/5000 deals (0%), 0 deals/s, 0 won, ETA ?"},
      {"a quarter in a second",
       {"greedy", 250, 1000, 3, 1.0},
       "greedy 250/1000 deals (25%), 250 deals/s, 3 won, ETA 0:00:03"},
      // 7262 s left: hours, minutes and seconds each carried.
      {"hours left",
       {"solver", 2, 7264, 1, 2.0},
       "solver 2/7264 deals (0%), 1 deals/s, 1 won, ETA 2:01:02"},
      // A part of a second left is a second, never 0 before the end.
      {"under a second left",
       {"greedy", 999, 1000, 9, 1.0},
       "greedy 999/1000 deals (99%), 999 deals/s, 9 won, ETA 0:00:01"},
      {"the end",
       {"greedy", 1000, 1000, 9, 2.0},
       "greedy 1000/1000 deals (100%), 500 deals/s, 9 won, ETA 0:00:00"},
      // The hours' carry at its edge.
      {"an hour less a second left",
       {"greedy", 1, 3600, 0, 1.0},
       "greedy 1/3600 deals (0%), 1 deals/s, 0 won, ETA 0:59:59"},
      {"an hour left",
       {"greedy", 1, 3601, 0, 1.0},
       "greedy 1/3601 deals (0%), 1 deals/s, 0 won, ETA 1:00:00"},
      {"deals done in no time yet: no rate",
       {"greedy", 5, 1000, 1, 0.0},
       "greedy 5/1000 deals (0%), 0 deals/s, 1 won, ETA ?"},
      {"nothing done in no time",
       {"greedy", 0, 1, 0, 0.0},
       "greedy 0/1 deals (0%), 0 deals/s, 0 won, ETA ?"},
      {"a run of no deals is done",
       {"solver", 0, 0, 0, 0.0},
       "solver 0/0 deals (100%), 0 deals/s, 0 won, ETA ?"},
  };
  for (const TProgressCase& c : cases) {
    EXPECT_EQ(ProgressText(c.Progress), c.Text) << c.What;
  }
}

// 76 characters whole; each row the most characters allowed, at and just below each form.
TEST(ProgressText, ShortensTheLeastUsefulPartsFirstAndKeepsTheTimeLeft) {
  const TProgress progress{"greedy", 2500000, 10000000, 12345, 2.0};
  const std::string whole =
      "greedy 2500000/10000000 deals (25%), 1250000 deals/s, 12345 won, ETA 0:00:06";
  const std::string noRate = "greedy 2500000/10000000 deals (25%), 12345 won, ETA 0:00:06";
  const std::string noWins = "greedy 2500000/10000000 deals (25%), ETA 0:00:06";
  const std::string noCounts = "greedy 25%, ETA 0:00:06";
  const std::string noPlayer = "25%, ETA 0:00:06";
  const std::string timeLeft = "ETA 0:00:06";
  const struct {
    std::size_t Most;
    std::string Text;
  } cases[] = {
      {std::string::npos, whole},
      {200, whole},
      {76, whole},
      {75, noRate},
      {59, noRate},
      {58, noWins},
      {48, noWins},
      {47, noCounts},
      {23, noCounts},
      {22, noPlayer},
      {16, noPlayer},
      {15, timeLeft},
      {11, timeLeft},
      {10, "ETA 0:00:0"},
      {1, "E"},
      {0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressText(progress, c.Most), c.Text) << "at most " << c.Most;
  }
}

// A clock the test moves, and what the line wrote.
class ProgressLineTest : public ::testing::Test {
 protected:
  TProgressLine Line(bool terminal, std::size_t columns = 80) {
    TProgressOutput output;
    output.Terminal = terminal;
    output.Columns = [this] { return Columns; };
    output.Put = [this](std::string_view text) { Written.emplace_back(text); };
    Columns = columns;
    return TProgressLine(output, [this] { return Now; });
  }
  void At(milliseconds sinceStart) { Now = kStart + sinceStart; }

  static constexpr TClock::time_point kStart{std::chrono::hours(5)};
  TClock::time_point Now = kStart;
  std::size_t Columns = 80;
  std::vector<std::string> Written;
};

TProgress Progress(std::int64_t done, double seconds = 1.0) {
  return {"greedy", done, 1000, done / 10, seconds};
}

// To a pipe: a line each time, none in the first second, at most four a second, and the
// whole run's last line whenever it ends.
TEST_F(ProgressLineTest, QuietForASecondThenAtMostFourTimesASecond) {
  const struct {
    int Milliseconds;
    std::int64_t Done;
    bool Shown;
  } steps[] = {
      {0, 10, false},
      {999, 20, false},
      {1000, 30, true},
      {1001, 31, false},
      {1249, 40, false},
      {1250, 50, true},
      {1400, 60, false},
      {2000, 70, true},
      // Asked late at 2 s: the next one is due a quarter of a second after it.
      {2249, 80, false},
      {2250, 90, true},
      {2251, 95, false},
      {2260, 1000, true},  // the end
  };
  TProgressLine line = Line(false);
  for (const auto& step : steps) {
    At(milliseconds(step.Milliseconds));
    const std::size_t before = Written.size();
    line.Show(Progress(step.Done));
    ASSERT_EQ(Written.size(), before + (step.Shown ? 1 : 0)) << "at " << step.Milliseconds << " ms";
    if (step.Shown) {
      EXPECT_EQ(Written.back(), ProgressText(Progress(step.Done)) + "\n");
    }
  }
}

TEST_F(ProgressLineTest, AShortRunEndsWithItsLastLineOnAPipeAndNothingOnATerminal) {
  for (const bool terminal : {false, true}) {
    Written.clear();
    At(milliseconds(0));
    TProgressLine line = Line(terminal);
    At(milliseconds(300));
    line.Show(Progress(400));
    At(milliseconds(600));
    line.Show(Progress(1000));
    line.End();
    const std::vector<std::string> wanted =
        terminal ? std::vector<std::string>{}
                 : std::vector<std::string>{ProgressText(Progress(1000)) + "\n"};
    EXPECT_EQ(Written, wanted) << (terminal ? "terminal" : "pipe");
  }
}

// One row of a terminal `Width` columns wide, as the line's writes leave it: a terminal that
// goes to a new row as soon as its last column is filled.
struct TRow {
  explicit TRow(std::size_t width) : Width(width) {}
  // Fails on a new row: a line break, or a character in the last column.
  void Apply(const std::string& text) {
    for (const char c : text) {
      if (c == '\r') {
        Column = 0;
        continue;
      }
      ASSERT_NE(c, '\n') << "a new row";
      ASSERT_LT(Column + 1, Width) << "wrapped to a new row at " << Text;
      if (Text.size() <= Column) Text.resize(Column + 1, ' ');
      Text[Column++] = c;
    }
  }
  std::string Shown() const { return Text.substr(0, Text.find_last_not_of(' ') + 1); }

  std::size_t Width;
  std::size_t Column = 0;
  std::string Text;
};

// Each line is written over the one before, a longer one too, on one row of the terminal
// that never wraps, and the row is left blank at the end.
TEST_F(ProgressLineTest, WritesOverTheLineBeforeWithinTheTerminalsWidth) {
  const TProgress longer{"greedy", 2500000, 10000000, 12345, 2.0};
  const TProgress shorter{"greedy", 2600000, 10000000, 12400, 200.0};
  const TProgress shortest{"greedy", 2700000, 10000000, 12500, 1e6};
  for (const std::size_t width : {200, 80, 77, 76, 60, 49, 30, 12, 5, 1}) {
    Written.clear();
    At(milliseconds(0));
    TRow row(width);
    TProgressLine line = Line(true, width);
    std::size_t applied = 0;
    int ms = 1000;
    for (const TProgress& progress : {longer, shorter, shortest, longer}) {
      At(milliseconds(ms += 250));
      line.Show(progress);
      ASSERT_EQ(Written.size(), applied + 1) << "width " << width;
      row.Apply(Written[applied++]);
      if (HasFatalFailure()) return;
      EXPECT_EQ(row.Shown(), ProgressText(progress, width - 1)) << "width " << width;
    }
    // The player's last deal takes the line away.
    At(milliseconds(ms += 10));
    line.Show({"greedy", 10000000, 10000000, 13000, 3.0});
    for (; applied < Written.size(); ++applied) row.Apply(Written[applied]);
    EXPECT_EQ(row.Shown(), "") << "width " << width;
    EXPECT_EQ(row.Column, 0u) << "width " << width;
    // Taken away once: the run's end takes it away again, before its messages.
    line.End();
    EXPECT_EQ(Written.size(), applied) << "width " << width;
  }
}

// The terminal made narrower under a long line: the next is cut to the new width, spaces too.
TEST_F(ProgressLineTest, FollowsATerminalMadeNarrower) {
  TProgressLine line = Line(true, 200);
  At(milliseconds(1000));
  line.Show({"greedy", 2500000, 10000000, 12345, 2.0});
  Columns = 30;
  At(milliseconds(1250));
  line.Show({"greedy", 2600000, 10000000, 12400, 2.0});
  ASSERT_EQ(Written.size(), 2u);
  EXPECT_LE(Written[1].size(), 1 + 29u) << Written[1];
  line.End();
  EXPECT_LE(Written.back().size(), 2 + 29u);
  // Made narrower after the last line: the spaces that take it away fit the new width.
  Written.clear();
  Columns = 200;
  At(milliseconds(1500));
  line.Show({"greedy", 2700000, 10000000, 12500, 2.0});
  Columns = 30;
  line.End();
  ASSERT_EQ(Written.size(), 2u);
  EXPECT_EQ(Written[1], "\r" + std::string(29, ' ') + "\r");
}

// A checkpoint after the window in which its period has gone by since the run began or since
// the last checkpoint; the period runs from the checkpoint written, however late.
TEST(CheckpointPeriod, DueOnceEachPeriodFromTheLastTimeItWasDue) {
  for (const int periodSeconds : {1, kCheckpointSeconds}) {
    const milliseconds period = std::chrono::seconds(periodSeconds);
    TClock::time_point now{};
    TPeriod due([&now] { return now; }, period);
    const struct {
      milliseconds At;
      bool Due;
    } steps[] = {
        {milliseconds(0), false},
        {period - milliseconds(1), false},
        {period, true},
        {period + milliseconds(1), false},
        {2 * period - milliseconds(1), false},
        {2 * period, true},
        {3 * period + period / 2, true},
        {4 * period, false},
        {4 * period + period / 2 - milliseconds(1), false},
        {4 * period + period / 2, true},
    };
    for (const auto& step : steps) {
      now = TClock::time_point{} + step.At;
      EXPECT_EQ(due.Due(), step.Due)
          << "every " << periodSeconds << " s, at " << step.At.count() << " ms";
    }
  }
}

}  // namespace
}  // namespace velmoria::stats
