// Which figures of a run are exact: every count is the same at any thread count and any
// memory for the solver's tables; the states searched measure how the search went.
#include <gtest/gtest.h>

#include <string>

#include "tools/stats/stats_run.h"

namespace velmoria::stats {
namespace {

TRunResult SolverRun(int threads, std::int64_t memoryMiB) {
  TRunOptions options;
  options.FirstSeed = 13540;
  options.Deals = 12;
  options.Threads = threads;
  options.MemoryMiB = memoryMiB;
  options.Greedy = false;
  return RunStats(options);
}

TEST(ExactFigures, TheSolversCountsHoldWhenItsTablesShareTooLittleMemory) {
  // A budget far below what the tables want: threads take from it in whatever order they come.
  const TRunResult ample = SolverRun(1, 1024);
  for (const int threads : {1, 2, 6}) {
    const TRunResult tight = SolverRun(threads, 1);
    ASSERT_TRUE(tight.Solver) << tight.Failure;
    ASSERT_GT(ample.Solver->Tally.Wins(), 0);
    EXPECT_EQ(tight.Solver->Tally.Wins(), ample.Solver->Tally.Wins()) << threads;
    EXPECT_EQ(tight.Solver->Tally.FirstWins(), ample.Solver->Tally.FirstWins()) << threads;
    EXPECT_EQ(tight.Solver->Tally.CardsNotLaid(), ample.Solver->Tally.CardsNotLaid()) << threads;
    EXPECT_EQ(tight.Solver->LinesChecked, ample.Solver->LinesChecked) << threads;
    EXPECT_TRUE(tight.Solver->LinesFailed.empty()) << threads;
  }
}

}  // namespace
}  // namespace velmoria::stats
