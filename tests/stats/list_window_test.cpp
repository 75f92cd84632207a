// A listed run goes in windows of deals: what it lists and what it counts are those of the
// run played at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/stats/played_runs.h"
#include "tools/stats/stats_run.h"

namespace velmoria::stats {
namespace {

struct TListed {
  TRunResult Result;
  std::vector<std::vector<TDealRecord>> Windows;
};

// Takes the options by value, so the caller's stay those of a run without a list.
TListed Listed(TRunOptions options, std::int64_t window) {
  TListed listed;
  options.List = true;
  options.ListWindow = window;
  // Copies each window, and returns true so that the run goes on.
  options.ListDeals = [&](const std::vector<TDealRecord>& deals) {
    listed.Windows.push_back(deals);
    return true;
  };
  listed.Result = RunStats(options);
  return listed;
}

TEST(ListWindows, ListEveryDealOnceInSeedOrderAndCountAsTheWholeRun) {
  struct TCase {
    const char* What;
    std::uint32_t FirstSeed;
    std::int64_t Deals;
    bool Solver;
    std::int64_t Window;
  };
  // 11 deals in windows of at most 4 can't come out even, and 5 deals don't fill one of 100.
  const TCase cases[] = {
      // Past the last seed: the first won seeds are those of 4294967000 on, then of 0 on.
      {"greedy past the last seed", 4294967000u, 3000, false, 128},
      {"both players, a window that does not divide the run", 130, 11, true, 4},
      {"one window larger than the run", 130, 5, true, 100},
  };
  for (const TCase& c : cases) {
    TRunOptions options;
    options.FirstSeed = c.FirstSeed;
    options.Deals = c.Deals;
    options.Threads = 3;
    options.Solver = c.Solver;
    const TRunResult whole = RunStats(options);
    const TListed listed = Listed(options, c.Window);
    ASSERT_TRUE(listed.Result.Failure.empty()) << c.What;
    EXPECT_TRUE(listed.Result.Deals.empty()) << c.What << ": handed on, not kept";
    // Counts on through all windows and wraps from 4294967295 to 0 as the seeds do. A deal
    // missing, repeated or out of order breaks the match.
    std::uint32_t next = c.FirstSeed;
    for (const std::vector<TDealRecord>& window : listed.Windows) {
      EXPECT_LE(static_cast<std::int64_t>(window.size()), c.Window) << c.What;
      for (const TDealRecord& deal : window) EXPECT_EQ(deal.Seed, next++) << c.What;
    }
    // The cast wraps the 64-bit sum: 4294967000 + 3000 ends at 2704.
    EXPECT_EQ(next, static_cast<std::uint32_t>(c.FirstSeed + c.Deals)) << c.What;
    ExpectSamePlayer(*listed.Result.Greedy, *whole.Greedy);
    if (c.Solver) ExpectSamePlayer(*listed.Result.Solver, *whole.Solver);
  }
}

TEST(ListWindows, AListThatCannotBeWrittenStopsTheRunAfterItsWindow) {
  TRunOptions options;
  options.FirstSeed = 1;
  options.Deals = 1000;
  options.Solver = false;
  options.List = true;
  options.ListWindow = 100;
  int windows = 0;
  // True for the first two windows and false for the third, so the run must end after 300 of its
  // 1000 deals.
  options.ListDeals = [&](const std::vector<TDealRecord>&) { return ++windows < 3; };
  const TRunResult result = RunStats(options);
  EXPECT_EQ(windows, 3);
  EXPECT_TRUE(result.ListStopped);
  // The deals already played must not pass for the figures of the whole run, so there is no result
  // at all.
  EXPECT_FALSE(result.Greedy) << "no figures of a run cut short";
}

}  // namespace
}  // namespace velmoria::stats
