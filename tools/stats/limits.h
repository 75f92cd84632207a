#pragma once

// The limits of velmoria-stats' options, which its usage and its manual page are written from.
#include <cstdint>

#include "cli/seed.h"

namespace velmoria::stats {

inline constexpr std::int64_t kDefaultDeals = 100000;
// One deal a seed: a run plays each seed at most once.
inline constexpr std::int64_t kMostDeals = std::int64_t{cli::kMostSeed} + 1;
// With the solver each deal keeps a few bytes of outcome until the end of the run.
inline constexpr std::int64_t kMostSolverDeals = 100000000;
inline constexpr int kMostThreads = 1024;
inline constexpr std::int64_t kLeastMemoryMiB = 64;
inline constexpr std::int64_t kMostMemoryMiB = 1048576;
inline constexpr int kMostCheckpointSeconds = 86400;
// A run a signal stopped ends with 128 + the signal's number, as the shell gives it.
inline constexpr int kStoppedStatusBase = 128;

}  // namespace velmoria::stats
