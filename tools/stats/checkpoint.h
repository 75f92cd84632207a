#pragma once

#include <cstdint>
#include <string>

#include "tools/stats/report.h"
#include "tools/stats/report_format.h"

namespace velmoria::stats {

// How often a long run writes its checkpoint unless told otherwise.
inline constexpr int kCheckpointSeconds = 60;
// The checkpoint's own layout: 2 ends in a checksum.
inline constexpr int kCheckpointFormat = 2;

// The run a checkpoint belongs to: the seeds and players asked for.
struct TCheckpointPlan {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
  bool Greedy = true;
  bool Solver = true;
};

// Writes the report of the deals finished so far, with the run they belong to, to `path`
// whole: under a temporary name beside it, then renamed over it. False, with a one-line
// reason naming the file, when any step fails; the file is then as it was.
bool WriteCheckpoint(const std::string& path, const TReport& done, const TCheckpointPlan& plan,
                     std::string& error);

// Reads a checkpoint that WriteCheckpoint wrote for `plan`: the report of the seeds from
// plan.FirstSeed on that were finished. Refuses, with a one-line reason naming the file, a
// file that is no checkpoint, one of another format, of other players or of another run, and
// one changed after it was written (it ends in a checksum of the rest). With `won`, each of
// its first won seeds is played again and must win.
bool ReadCheckpoint(const std::string& path, const TCheckpointPlan& plan, TReport& done,
                    std::string& error, const TWonCheck& won = {});

}  // namespace velmoria::stats
