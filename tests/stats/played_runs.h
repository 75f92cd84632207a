#pragma once

// Runs and reports made up for the report tests: seeds whose number is a multiple of 7 are won,
// in the order of the run, and the greedy player lays 60 to 79 cards of a lost deal.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/geometry.h"
#include "tools/stats/report.h"

namespace velmoria::stats {

// With `failSomeLines`, the won seeds that are multiples of 3 did not win in the game.
inline TPlayerRun Played(std::uint32_t first, std::int64_t deals, bool solver,
                         bool failSomeLines = false) {
  TPlayerRun run;
  for (std::int64_t i = 0; i < deals; ++i) {
    const auto seed = static_cast<std::uint32_t>(first + i);
    const bool won = seed % 7 == 0;
    run.Tally.Add(seed, won, won ? kDealtCards : solver ? -1 : static_cast<int>(60 + seed % 20));
    run.LinesChecked += won ? 1 : 0;
    if (failSomeLines && won && seed % 3 == 0) run.LinesFailed.push_back(seed);
  }
  run.Seconds = 1.5;
  run.StatesSearched = solver ? 100 * deals : 0;
  return run;
}

inline TReport Report(std::uint32_t first, std::int64_t deals, bool greedy, bool solver,
                      bool failSomeLines = false) {
  TReport report;
  report.Runs.push_back({first, deals, 4});
  if (greedy) report.Greedy = Played(first, deals, false, failSomeLines);
  if (solver) report.Solver = Played(first, deals, true, failSomeLines);
  // Both win the same seeds.
  if (greedy && solver) report.GreedyOnly.emplace();
  return report;
}

inline void ExpectSamePlayer(const TPlayerRun& a, const TPlayerRun& b) {
  EXPECT_EQ(a.Tally.Games(), b.Tally.Games());
  EXPECT_EQ(a.Tally.Wins(), b.Tally.Wins());
  EXPECT_EQ(a.Tally.CardsNotLaid(), b.Tally.CardsNotLaid());
  EXPECT_EQ(a.Tally.FirstWins(), b.Tally.FirstWins());
  EXPECT_EQ(a.LinesChecked, b.LinesChecked);
  EXPECT_EQ(a.LinesFailed, b.LinesFailed);
  EXPECT_EQ(a.StatesSearched, b.StatesSearched);
}

}  // namespace velmoria::stats
