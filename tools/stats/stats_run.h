#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/stats/tally.h"

namespace velmoria::stats {

struct TRunOptions {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
  int Threads = 1;
  // Shared by the solver's tables on all threads.
  std::int64_t MemoryMiB = 1024;
  bool Greedy = true;
  bool Solver = true;
  // Called from the calling thread a few times a second while a player's deals run.
  std::function<void(std::string_view player, std::int64_t done, std::int64_t total,
                     double seconds)>
      Progress;
};

struct TPlayerRun {
  TTally Tally;
  double Seconds = 0;
};

struct TRunResult {
  TPlayerRun Greedy;
  TPlayerRun Solver;
  // The solver's winning lines, each played through the real game.
  std::int64_t LinesChecked = 0;
  std::vector<std::uint32_t> LinesFailed;
  std::int64_t SolverNodes = 0;
};

// Plays one deal per seed, FirstSeed, FirstSeed + 1, ... (the first game of a window built
// with that seed), with each player asked for. The result does not depend on Threads: every
// deal is played on its own and the tallies are added up in seed order.
TRunResult RunStats(const TRunOptions& options);

}  // namespace velmoria::stats
