#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/stats/checkpoint.h"

namespace velmoria::stats {

inline constexpr int kExitOk = 0;
// A won line that did not win in the game, a failed write, a run that could not finish.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadArguments = 2;

extern const std::string kUsage;

struct TOptions {
  std::int64_t Deals = 100000;
  std::uint32_t Seed = 0;
  bool SeedGiven = false;
  // 0: all cores.
  int Threads = 0;
  // The memory the solver may take, shared by all threads.
  std::int64_t MemoryMiB = 1024;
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
  bool Help = false;
};

// Reads the command line (without the program's name). On a bad argument, or options that
// mean nothing together, returns false and says why in `error`, one line.
bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error);

}  // namespace velmoria::stats
