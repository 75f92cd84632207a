#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::solver {
namespace {

// A deal whose search takes far more than a thousand states.
constexpr std::uint32_t kLongSearch = 13547;

// A run stopped by a signal must not wait for the slowest deal's search to end.
TEST(StoppedSolver, GivesUpWithoutAnAnswerOnceStoppedAndSearchesAsBeforeOtherwise) {
  const TDeal deal = ReadDeal(kLongSearch);
  TSolver unstopped;
  const bool winnable = unstopped.Solve(deal);
  ASSERT_GT(unstopped.Nodes(), 100000);

  std::atomic<bool> stop{true};
  TSolver solver;
  solver.SetStop(&stop);
  EXPECT_FALSE(solver.Solve(deal));
  EXPECT_TRUE(solver.OutOfTime());
  EXPECT_LE(solver.Nodes(), 2048);

  // Not set, the flag changes neither the answer nor the search.
  stop = false;
  EXPECT_EQ(solver.Solve(deal), winnable);
  EXPECT_FALSE(solver.OutOfTime());
  EXPECT_EQ(solver.Nodes(), unstopped.Nodes());
}

}  // namespace
}  // namespace velmoria::solver
