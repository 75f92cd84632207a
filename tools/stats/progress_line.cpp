#include "tools/stats/progress_line.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace velmoria::stats {

namespace {

// The run's first second shows nothing: a short run needs no progress.
constexpr double kQuietSeconds = 1.0;

void Put(const std::string& text) {
  // Standard error: nothing can be done when it fails.
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string ProgressText(const TProgress& progress) {
  const double rate = progress.Seconds > 0 ? progress.Done / progress.Seconds : 0;
  std::string eta = "?";
  if (rate > 0) {
    const auto left = static_cast<std::int64_t>(std::ceil((progress.Total - progress.Done) / rate));
    eta = fmt::format("{}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
  }
  const std::int64_t percent = progress.Total > 0 ? progress.Done * 100 / progress.Total : 100;
  return fmt::format("{} {}/{} deals ({}%), {:.0f} deals/s, {} won, ETA {}", progress.Player,
                     progress.Done, progress.Total, percent, rate, progress.Wins, eta);
}

void TProgressLine::Show(const TProgress& progress) {
  const bool ended = progress.Done == progress.Total;
  if (Terminal && ended) {
    End();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  const bool quiet = progress.Seconds < kQuietSeconds ||
                     now - Last < std::chrono::milliseconds(1000 / kTimesPerSecond);
  if (quiet && !(ended && !Terminal)) return;
  Last = now;
  const std::string text = ProgressText(progress);
  if (!Terminal) {
    Put(text + "\n");
    return;
  }
  // Spaces over what is left of a longer line before.
  Put(fmt::format("\r{:<{}}", text, std::max(Shown, text.size())));
  Shown = text.size();
}

void TProgressLine::End() {
  if (!Terminal || Shown == 0) return;
  Put(fmt::format("\r{:{}}\r", "", Shown));
  Shown = 0;
}

}  // namespace velmoria::stats
