#pragma once

#include <chrono>
#include <string>

#include "tools/stats/stats_run.h"

namespace velmoria::stats {

// How far a player has gone, for a person: deals done of the run, the rate, the wins so far
// and the time left at that rate ("ETA 1:02:03"; "ETA ?" before any deal is done).
std::string ProgressText(const TProgress& progress);

// The progress of a run on standard error: on a terminal one line written over at most
// kTimesPerSecond times a second and taken away as the player ends; elsewhere a line each
// time, and the last line of each player as it ends. Nothing in the run's first second.
class TProgressLine {
 public:
  static constexpr int kTimesPerSecond = 4;

  explicit TProgressLine(bool terminal) : Terminal(terminal) {}
  void Show(const TProgress& progress);
  // Takes the line away from a terminal, before other messages.
  void End();

 private:
  bool Terminal;
  std::size_t Shown = 0;
  std::chrono::steady_clock::time_point Last;
};

}  // namespace velmoria::stats
