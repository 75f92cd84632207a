#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "greedy/greedy_player.h"
#include "greedy/quiet_view.h"
#include "tools/stats/solver.h"
#include "tools/stats/stats_run.h"

namespace velmoria::stats {
namespace {

TRunOptions Deals(std::uint32_t seed, std::int64_t deals, int threads, bool greedy, bool solver) {
  TRunOptions options;
  options.FirstSeed = seed;
  options.Deals = deals;
  options.Threads = threads;
  options.Greedy = greedy;
  options.Solver = solver;
  return options;
}

void ExpectSameTally(const TTally& a, const TTally& b) {
  EXPECT_EQ(a.Games(), b.Games());
  EXPECT_EQ(a.Wins(), b.Wins());
  EXPECT_EQ(a.MeanLaid(), b.MeanLaid());
  EXPECT_EQ(a.FirstWins(), b.FirstWins());
  const auto rowsA = a.Histogram();
  const auto rowsB = b.Histogram();
  ASSERT_EQ(rowsA.size(), rowsB.size());
  for (std::size_t i = 0; i < rowsA.size(); ++i) EXPECT_EQ(rowsA[i].Count, rowsB[i].Count);
}

TEST(StatsRun, GreedyFiguresDoNotDependOnTheThreadCount) {
  const TRunResult one = RunStats(Deals(1, 3000, 1, true, false));
  const TRunResult five = RunStats(Deals(1, 3000, 5, true, false));
  ExpectSameTally(one.Greedy.Tally, five.Greedy.Tally);
  EXPECT_EQ(one.Greedy.Tally.Games(), 3000);
}

TEST(StatsRun, SolverFiguresDoNotDependOnTheThreadCount) {
  // Seeds whose deals the solver settles quickly; 134 can be won.
  const TRunResult one = RunStats(Deals(132, 9, 1, false, true));
  const TRunResult four = RunStats(Deals(132, 9, 4, false, true));
  ExpectSameTally(one.Solver.Tally, four.Solver.Tally);
  EXPECT_EQ(one.SolverNodes, four.SolverNodes);
  EXPECT_EQ(one.Solver.Tally.FirstWins(), (std::vector<std::uint32_t>{134}));
  EXPECT_EQ(one.LinesChecked, 1);
  EXPECT_TRUE(one.LinesFailed.empty());
}

// The run's greedy figures are those of the greedy player on each seed's first deal.
TEST(StatsRun, GreedyFiguresAreThoseOfEachDealPlayedAlone) {
  const TRunResult result = RunStats(Deals(50, 40, 3, true, false));
  TTally expected;
  for (std::uint32_t seed = 50; seed < 90; ++seed) {
    greedy::TQuietView view;
    auto game = std::make_unique<std::optional<TGame>>();
    game->emplace(view, seed);
    const greedy::TGreedyResult played = greedy::PlayGreedyGame(**game, view);
    expected.Add(seed, played.Won, played.CardsLaid);
  }
  ExpectSameTally(result.Greedy.Tally, expected);
  // Seeds 60 and 81 come out.
  EXPECT_EQ(result.Greedy.Tally.FirstWins(), (std::vector<std::uint32_t>{60, 81}));
}

}  // namespace
}  // namespace velmoria::stats
