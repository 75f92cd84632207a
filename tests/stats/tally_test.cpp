#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stats/tally.h"

namespace velmoria::stats {
namespace {

struct TIntervalCase {
  std::int64_t Successes;
  std::int64_t Trials;
  double Low;
  double High;
};

// Wilson's interval worked out apart from the program: centre (p + z^2/2n) / (1 + z^2/n),
// half-width z sqrt(p(1-p)/n + z^2/4n^2) / (1 + z^2/n), z = 1.95996.
TEST(WilsonInterval, MatchesTheFormulaWorkedOutByHand) {
  const std::vector<TIntervalCase> cases = {
      {0, 10, 0.0, 0.277533},       {5, 10, 0.236593, 0.763407},     {10, 10, 0.722467, 1.0},
      {1, 100, 0.001767, 0.054486}, {79, 10000, 0.006344, 0.009834}, {1, 1, 0.206549, 1.0},
  };
  for (const TIntervalCase& c : cases) {
    const TInterval interval = WilsonInterval(c.Successes, c.Trials);
    EXPECT_NEAR(interval.Low, c.Low, 1e-6) << c.Successes << " of " << c.Trials;
    EXPECT_NEAR(interval.High, c.High, 1e-6) << c.Successes << " of " << c.Trials;
  }
}

TEST(WilsonInterval, NoTrialsTellNothing) {
  const TInterval interval = WilsonInterval(0, 0);
  EXPECT_EQ(interval.Low, 0);
  EXPECT_EQ(interval.High, 1);
}

// Seven games with known counts: two won, one left 1 card, one 10, one 11, one 45, one 88.
TPlayerTally SevenGames() {
  TPlayerTally tally;
  const int laid[] = {88, 87, 78, 88, 77, 43, 0};
  for (std::uint32_t seed = 0; seed < 7; ++seed) {
    tally.Add(100 + seed, laid[seed] == 88, laid[seed]);
  }
  return tally;
}

TEST(Tally, CountsWinsCardsAndTheFirstWonSeeds) {
  const TPlayerTally tally = SevenGames();
  EXPECT_EQ(tally.Games(), 7);
  EXPECT_EQ(tally.Wins(), 2);
  EXPECT_DOUBLE_EQ(tally.WinFraction(), 2.0 / 7);
  EXPECT_DOUBLE_EQ(tally.MeanLaid(), (88 + 87 + 78 + 88 + 77 + 43 + 0) / 7.0);
  EXPECT_EQ(tally.FirstWins(), (std::vector<std::uint32_t>{100, 103}));
  EXPECT_TRUE(tally.CountsCards());
}

TEST(Tally, HistogramPutsEachGameInTheRowOfItsCardsNotLaid) {
  const std::vector<THistogramRow> rows = SevenGames().Histogram();
  // 0, then 1-10, 11-20, ... 81-88.
  ASSERT_EQ(rows.size(), 10u);
  const std::vector<std::int64_t> expected = {2, 2, 1, 0, 0, 1, 0, 0, 0, 1};
  std::int64_t total = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Count, expected[i]) << rows[i].From << " - " << rows[i].To;
    total += rows[i].Count;
  }
  EXPECT_EQ(total, 7);
  EXPECT_EQ(rows[0].From, 0);
  EXPECT_EQ(rows[0].To, 0);
  EXPECT_EQ(rows[1].From, 1);
  EXPECT_EQ(rows[1].To, 10);
  EXPECT_EQ(rows[9].From, 81);
  EXPECT_EQ(rows[9].To, 88);
}

TEST(Tally, UnknownCountsStayOutOfTheCardFigures) {
  TPlayerTally tally;
  tally.Add(1, true, 88);
  tally.Add(2, false, -1);
  EXPECT_EQ(tally.Games(), 2);
  EXPECT_EQ(tally.Wins(), 1);
  EXPECT_FALSE(tally.CountsCards());
}

// Two runs added up are the run over both seeds; the first won seeds the lowest of both.
TEST(Tally, AddsUpTheTalliesOfSeparateSeeds) {
  const int laid[] = {88, 87, 78, 88, 77, 43, 0, 88, 88, 88, 88, 88, 88, 88, 88, 60};
  TPlayerTally whole;
  TPlayerTally low;
  TPlayerTally high;
  for (std::uint32_t i = 0; i < 16; ++i) {
    whole.Add(i, laid[i] == 88, laid[i]);
    (i < 5 ? low : high).Add(i, laid[i] == 88, laid[i]);
  }
  TPlayerTally sum = high;
  sum.Add(low);
  EXPECT_EQ(sum.Games(), whole.Games());
  EXPECT_EQ(sum.Wins(), whole.Wins());
  EXPECT_EQ(sum.MeanLaid(), whole.MeanLaid());
  EXPECT_EQ(sum.CardsNotLaid(), whole.CardsNotLaid());
  EXPECT_EQ(sum.FirstWins(), whole.FirstWins());
  ASSERT_EQ(sum.FirstWins().size(), 10u) << "no more than the ten shown";
  EXPECT_EQ(sum.FirstWins().front(), 0u);

  // Read back from its counts, a tally is the same again.
  const TPlayerTally read(whole.Games(), whole.Wins(), whole.CardsNotLaid(), whole.FirstWins());
  EXPECT_EQ(read.MeanLaid(), whole.MeanLaid());
  EXPECT_TRUE(read.CountsCards());
}

// The largest row gets the whole width, a row with any game at least one mark, an empty
// row none.
// Only a deal the greedy player won and perfect play did not counts; the first seeds are
// kept in the order of the run, past the last seed on from 0, when tallies are added up.
TEST(GreedyOnlyWins, CountsOnlyWhatTheGreedyPlayerWonAndPerfectPlayLost) {
  struct TCase {
    bool GreedyWon;
    bool SolverWon;
    std::int64_t Counted;
  };
  for (const TCase& c : {TCase{true, false, 1}, TCase{true, true, 0}, TCase{false, true, 0},
                         TCase{false, false, 0}}) {
    TGreedyOnlyWins wins;
    wins.Add(5, c.GreedyWon, c.SolverWon);
    EXPECT_EQ(wins.Deals(), c.Counted) << c.GreedyWon << c.SolverWon;
    EXPECT_EQ(wins.FirstSeeds().size(), static_cast<std::size_t>(c.Counted));
  }
  TGreedyOnlyWins late;
  TGreedyOnlyWins early;
  for (std::uint32_t seed = 0; seed < 12; ++seed) early.Add(seed, true, false);
  for (std::uint32_t seed = 4294967290u; seed != 0; ++seed) late.Add(seed, true, false);
  EXPECT_EQ(early.FirstSeeds().size(), std::size_t{TGreedyOnlyWins::kShownSeeds});
  early.Add(late, 4294967290u);
  EXPECT_EQ(early.Deals(), 18);
  EXPECT_EQ(early.FirstSeeds(),
            (std::vector<std::uint32_t>{4294967290u, 4294967291u, 4294967292u, 4294967293u,
                                        4294967294u, 4294967295u, 0, 1, 2, 3}));
}

TEST(HistogramText, BarsAreScaledToTheLargestRow) {
  const std::vector<THistogramRow> rows = {{0, 0, 1}, {1, 10, 1000}, {11, 20, 0}, {21, 30, 500}};
  std::istringstream text(HistogramText(rows, 20));
  std::vector<std::size_t> marks;
  for (std::string line; std::getline(text, line);) {
    const std::size_t open = line.find('|');
    const std::size_t close = line.find('|', open + 1);
    ASSERT_NE(close, std::string::npos) << line;
    EXPECT_EQ(close - open - 1, 20u) << "every bar is padded to the same width: " << line;
    marks.push_back(
        static_cast<std::size_t>(std::count(line.begin() + open, line.begin() + close, '#')));
  }
  EXPECT_EQ(marks, (std::vector<std::size_t>{1, 20, 0, 10}));
}

}  // namespace
}  // namespace velmoria::stats
