#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/seed.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/part.h"
#include "tools/stats/stats_run.h"

namespace velmoria::stats {

using cli::kExitBadArguments;
using cli::kExitFailure;
using cli::kExitOk;

inline constexpr std::int64_t kDefaultDeals = 100000;
// One deal a seed: a run plays each seed at most once.
inline constexpr std::int64_t kMostDeals = std::int64_t{cli::kMostSeed} + 1;
inline constexpr int kMostThreads = 1024;
inline constexpr std::int64_t kLeastMemoryMiB = 64;
inline constexpr std::int64_t kMostMemoryMiB = 1048576;
inline constexpr int kMostCheckpointSeconds = 86400;

// What --help prints.
std::string Usage();

struct TOptions {
  std::int64_t Deals = kDefaultDeals;
  cli::TSeed Seed = 0;
  bool SeedGiven = false;
  // 0: one a CPU the program may use (its affinity mask and cgroup quota).
  int Threads = 0;
  // The memory the solver may take, shared by all threads.
  std::int64_t MemoryMiB = kDefaultMemoryMiB;
  bool Json = false;
  // One JSON line per deal instead of the figures.
  bool List = false;
  bool Solve = false;
  bool Greedy = true;
  bool Solver = true;
  // The reports to add up, with --merge.
  std::vector<std::string> MergeFiles;
  bool Merge = false;
  // Where the tally so far is kept, every CheckpointSeconds and when a signal stops the run.
  std::string Checkpoint;
  int CheckpointSeconds = kCheckpointSeconds;
  // A checkpoint of this run to go on from.
  std::string Resume;
  // The progress on standard error even when it is no terminal.
  bool Progress = false;
  // With --part, Seed and Deals are those of the slice this run plays.
  std::optional<TPart> Part;
  // Only read the command line: play nothing.
  bool CheckOnly = false;
  // A report to check against this run instead of playing it.
  std::string Done;
  bool Help = false;
};

// Reads the command line (without the program's name). On a bad argument, or options that
// mean nothing together, returns false and says why in `error`, one line.
bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error);

}  // namespace velmoria::stats
