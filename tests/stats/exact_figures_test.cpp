// Which figures of a run are exact: every count is the same at any thread count and any
// memory for the solver's tables; the states searched measure how the search went.
#include <gtest/gtest.h>

#include <string>

#include "tools/stats/stats_run.h"

namespace velmoria::stats {
namespace {

TRunResult SolverRun(int threads, std::int64_t memoryMiB) {
  TRunOptions options;
  options.FirstSeed = 13543;
  options.Deals = 5;
  options.Threads = threads;
  options.MemoryMiB = memoryMiB;
  options.Greedy = false;
  return RunStats(options);
}

TEST(ExactFigures, TheSolversCountsHoldWhenItsTablesShareTooLittleMemory) {
  // Seed 13547's search wants far more than 8 MiB of tables; 13543 is won. Threads take
  // from the budget in whatever order they come to it.
  const TRunResult ample = SolverRun(1, 1024);
  for (const int threads : {1, 4}) {
    const TRunResult tight = SolverRun(threads, 8);
    ASSERT_TRUE(tight.Solver) << tight.Failure;
    ASSERT_GT(ample.Solver->Tally.Wins(), 0);
    EXPECT_EQ(tight.Solver->Tally.Wins(), ample.Solver->Tally.Wins()) << threads;
    EXPECT_EQ(tight.Solver->Tally.FirstWins(), ample.Solver->Tally.FirstWins()) << threads;
    EXPECT_EQ(tight.Solver->Tally.CardsNotLaid(), ample.Solver->Tally.CardsNotLaid()) << threads;
    EXPECT_EQ(tight.Solver->LinesChecked, ample.Solver->LinesChecked) << threads;
    EXPECT_TRUE(tight.Solver->LinesFailed.empty()) << threads;
    // The budget did hold the search back: it went another way than with room to spare.
    EXPECT_NE(tight.Solver->StatesSearched, ample.Solver->StatesSearched) << threads;
  }
}

}  // namespace
}  // namespace velmoria::stats
