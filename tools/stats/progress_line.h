#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tools/stats/period.h"
#include "tools/stats/stats_run.h"

namespace velmoria::stats {

// How far a player has gone, for a person: deals done of the run, the rate, the wins so far
// and the time left at that rate ("ETA 1:02:03"; "ETA ?" before any deal is done). Where the
// whole text is longer than `most` characters, the parts a person needs least go first: the
// rate, the wins, the counts, the player, the share done; the time left stays to the last.
std::string ProgressText(const TProgress& progress, std::size_t most = std::string::npos);

// Where the progress line goes: standard error in the program, a test's record in its tests.
// Both functions are given.
struct TProgressOutput {
  bool Terminal = false;
  // The terminal's width in columns, 0 when it is not known; asked each time a line is
  // written, so that the line follows a terminal that is made narrower.
  std::function<std::size_t()> Columns;
  std::function<void(std::string_view text)> Put;
};

// Standard error, a terminal or not.
TProgressOutput StandardError();

// The progress of a run: on a terminal one line written over at most kTimesPerSecond times a
// second, within the terminal's width, and taken away as the player ends; elsewhere a line each
// time, and the last line of each player as it ends. Nothing in the first kQuiet after the line
// is made, by the clock `now`.
class TProgressLine {
 public:
  static constexpr int kTimesPerSecond = 4;
  // A short run needs no progress.
  static constexpr std::chrono::seconds kQuiet{1};

  TProgressLine(TProgressOutput output, TNow now);
  void Show(const TProgress& progress);
  // Takes the line away from a terminal, before other messages.
  void End();

 private:
  // The longest line the terminal holds on one row.
  std::size_t Most() const;

  TProgressOutput Output;
  TNow Now;
  TClock::time_point Start;
  TPeriod Cadence;
  // The length of the line on the terminal.
  std::size_t Shown = 0;
};

}  // namespace velmoria::stats
