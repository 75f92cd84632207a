#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/quiet_view.h"
#include "greedy/greedy_player.h"
#include "solver/solver.h"
#include "tests/stats/played_runs.h"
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

void ExpectSameTally(const TPlayerTally& a, const TPlayerTally& b) {
  EXPECT_EQ(a.Games(), b.Games());
  EXPECT_EQ(a.Wins(), b.Wins());
  EXPECT_EQ(a.MeanLaid(), b.MeanLaid());
  EXPECT_EQ(a.FirstWins(), b.FirstWins());
  EXPECT_EQ(a.CardsNotLaid(), b.CardsNotLaid());
}

TEST(StatsRun, GreedyFiguresDoNotDependOnTheThreadCount) {
  const TRunResult one = RunStats(Deals(1, 3000, 1, true, false));
  const TRunResult five = RunStats(Deals(1, 3000, 5, true, false));
  ASSERT_TRUE(one.Greedy && five.Greedy);
  EXPECT_FALSE(one.Solver);
  ExpectSameTally(one.Greedy->Tally, five.Greedy->Tally);
  EXPECT_EQ(one.Greedy->Tally.Games(), 3000);
  EXPECT_EQ(five.Threads, 5);
  EXPECT_TRUE(five.ThreadsShort.empty());
}

// The progress goes through the whole run, windows and players, in order, and its last word
// for each player is all the deals and all the wins; the calling thread then sees the threads
// end, however few deals a window holds.
TEST(StatsRun, TellsTheProgressOfEachPlayerToItsEnd) {
  for (const bool windows : {false, true}) {
    TRunOptions options = Deals(1, 2000, 4, true, !windows);
    options.GreedyWindow = 300;
    options.ListWindow = 700;
    std::vector<TProgress> told;
    options.Progress = [&told](const TProgress& progress) { told.push_back(progress); };
    const TRunResult result = RunStats(options);
    ASSERT_TRUE(result.Greedy);
    ASSERT_FALSE(told.empty());
    std::int64_t greedyWins = -1;
    for (std::size_t i = 0; i < told.size(); ++i) {
      const TProgress& now = told[i];
      EXPECT_EQ(now.Total, 2000) << i;
      if (i > 0 && now.Player == told[i - 1].Player) {
        EXPECT_GE(now.Done, told[i - 1].Done) << i;
      }
      if (now.Player == "greedy" && now.Done == now.Total) greedyWins = now.Wins;
    }
    EXPECT_EQ(greedyWins, result.Greedy->Tally.Wins()) << "windows " << windows;
    EXPECT_EQ(told.back().Done, 2000);
    EXPECT_EQ(told.back().Player, windows ? "greedy" : "solver");
    if (!windows) {
      EXPECT_EQ(told.back().Wins, result.Solver->Tally.Wins());
    }
  }
}

TEST(StatsRun, SolverFiguresDoNotDependOnTheThreadCount) {
  // Seeds whose deals the solver settles quickly; 134 can be won.
  const TRunResult one = RunStats(Deals(132, 9, 1, false, true));
  const TRunResult four = RunStats(Deals(132, 9, 4, false, true));
  ASSERT_TRUE(one.Solver && four.Solver);
  EXPECT_FALSE(one.Greedy);
  ExpectSameTally(one.Solver->Tally, four.Solver->Tally);
  EXPECT_EQ(one.Solver->StatesSearched, four.Solver->StatesSearched);
  EXPECT_GT(one.Solver->StatesSearched, 0);
  EXPECT_EQ(one.Solver->Tally.FirstWins(), (std::vector<std::uint32_t>{134}));
  EXPECT_EQ(one.Solver->LinesChecked, 1);
  EXPECT_TRUE(one.Solver->LinesFailed.empty());
}

// The run's greedy figures, played on the compact model, are those of the real game's greedy
// player on each seed's first deal, and every win was played again there.
TEST(StatsRun, GreedyFiguresAreThoseOfTheGamePlayedDealByDeal) {
  const TRunResult result = RunStats(Deals(50, 400, 3, true, false));
  ASSERT_TRUE(result.Greedy);
  TPlayerTally expected;
  TQuietView view;
  for (std::uint32_t seed = 50; seed < 450; ++seed) {
    const auto game = std::make_unique<TGame>(view, seed);
    const greedy::TGreedyResult played = greedy::PlayGreedyGame(*game, view);
    expected.Add(seed, played.Won, played.CardsLaid);
  }
  ExpectSameTally(result.Greedy->Tally, expected);
  // Seeds 60 and 81 come out first.
  ASSERT_GE(result.Greedy->Tally.FirstWins().size(), 2u);
  EXPECT_EQ(result.Greedy->Tally.FirstWins()[0], 60u);
  EXPECT_EQ(result.Greedy->Tally.FirstWins()[1], 81u);
  EXPECT_EQ(result.Greedy->LinesChecked, expected.Wins());
  EXPECT_TRUE(result.Greedy->LinesFailed.empty());
}

// Past the last seed the run goes on from seed 0, as --help says, each deal its own seed's.
TEST(StatsRun, SeedsWrapRoundPastTheLast) {
  const TRunResult result = RunStats(Deals(4294967290u, 12, 2, true, false));
  ASSERT_TRUE(result.Greedy);
  TPlayerTally expected;
  TQuietView view;
  for (std::uint32_t seed : {4294967290u, 4294967291u, 4294967292u, 4294967293u, 4294967294u,
                             4294967295u, 0u, 1u, 2u, 3u, 4u, 5u}) {
    const auto game = std::make_unique<TGame>(view, seed);
    const greedy::TGreedyResult played = greedy::PlayGreedyGame(*game, view);
    expected.Add(seed, played.Won, played.CardsLaid);
  }
  ExpectSameTally(result.Greedy->Tally, expected);
}

// A greedy run longer than a window goes in windows, which hold only their own deals and add
// up to the run played at once: windows that do not divide it, a last one shorter than the
// lanes of shuffles, and seeds past the last.
TEST(StatsRun, GreedyWindowsAddUpToTheRunPlayedAtOnce) {
  TRunOptions options = Deals(4294966800u, 1003, 3, true, false);
  options.GreedyWindow = options.Deals;
  const TRunResult once = RunStats(options);
  options.GreedyWindow = 100;
  const TRunResult windows = RunStats(options);
  ASSERT_TRUE(once.Greedy && windows.Greedy);
  ExpectSamePlayer(*windows.Greedy, *once.Greedy);
  EXPECT_EQ(windows.DealsPlayed, 1003);
  EXPECT_FALSE(windows.Interrupted);
  EXPECT_EQ(once.Greedy->Tally.Games(), 1003);
  EXPECT_GT(once.Greedy->Tally.Wins(), 0) << "the windows met won deals";
}

// A run with the solver longer than a window goes in windows too, which add up to the run
// played at once, the deals the greedy player alone won (none) with them; and the windows are
// seen in the figures: the run played at once has one seed range.
TEST(StatsRun, SolverWindowsAddUpToTheRunPlayedAtOnce) {
  TRunOptions options = Deals(4294967290u, 46, 3, true, true);
  const TRunResult once = RunStats(options);
  options.SolverWindow = 7;
  const TRunResult windows = RunStats(options);
  ASSERT_TRUE(once.Solver && windows.Solver && once.Greedy && windows.Greedy);
  ExpectSamePlayer(*windows.Solver, *once.Solver);
  ExpectSamePlayer(*windows.Greedy, *once.Greedy);
  EXPECT_EQ(windows.DealsPlayed, 46);
  EXPECT_GT(once.Solver->Tally.Wins(), once.Greedy->Tally.Wins()) << "perfect play won more";
  ASSERT_TRUE(once.GreedyOnly && windows.GreedyOnly);
  EXPECT_EQ(once.GreedyOnly->Deals(), 0);
  EXPECT_EQ(windows.GreedyOnly->Deals(), 0);
  EXPECT_FALSE(RunStats(Deals(1, 5, 2, false, true)).GreedyOnly) << "the solver alone";
}

// The list holds every deal in seed order, each as the figures counted it.
TEST(StatsRun, ListsEveryDealAsTheFiguresCountIt) {
  TRunOptions options = Deals(130, 8, 3, true, true);
  options.List = true;
  const TRunResult result = RunStats(options);
  ASSERT_TRUE(result.Greedy && result.Solver);
  ASSERT_EQ(result.Deals.size(), 8u);
  TPlayerTally greedy;
  TPlayerTally solver;
  std::int64_t states = 0;
  for (std::size_t i = 0; i < result.Deals.size(); ++i) {
    const TDealRecord& deal = result.Deals[i];
    EXPECT_EQ(deal.Seed, 130 + i);
    EXPECT_GE(deal.Milliseconds, 0);
    greedy.Add(deal.Seed, deal.GreedyWon, deal.GreedyCardsLaid);
    solver.Add(deal.Seed, deal.Winnable, deal.Winnable ? kDealtCards : -1);
    states += deal.SolverStates;
    // A deal won by the greedy player can be won.
    if (deal.GreedyWon) {
      EXPECT_TRUE(deal.Winnable) << deal.Seed;
    }
  }
  ExpectSameTally(greedy, result.Greedy->Tally);
  ExpectSameTally(solver, result.Solver->Tally);
  EXPECT_EQ(states, result.Solver->StatesSearched);
  EXPECT_TRUE(RunStats(Deals(130, 8, 3, true, true)).Deals.empty()) << "kept only for a list";
}

// The progress a run reports while its threads play, window after window, as the progress line
// shows it: over the whole run, never going back, and at the end every deal and every win.
TEST(StatsRun, ProgressGoesOverTheWholeRunToItsDealsAndWins) {
  TRunOptions options = Deals(1, 3000, 3, true, false);
  options.GreedyWindow = 1000;
  std::vector<TProgress> seen;
  options.Progress = [&seen](const TProgress& now) { seen.push_back(now); };
  const TRunResult result = RunStats(options);
  ASSERT_TRUE(result.Greedy);
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Total, 3000) << i;
    EXPECT_LE(seen[i].Done, 3000) << i;
    if (i > 0) {
      EXPECT_GE(seen[i].Done, seen[i - 1].Done) << i;
    }
  }
  EXPECT_EQ(seen.back().Done, 3000);
  EXPECT_EQ(seen.back().Wins, result.Greedy->Tally.Wins());
  EXPECT_GT(seen.back().Wins, 0);
}

}  // namespace
}  // namespace velmoria::stats
