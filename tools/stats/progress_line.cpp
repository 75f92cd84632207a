#include "tools/stats/progress_line.h"

#include <fmt/format.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace velmoria::stats {

std::string ProgressText(const TProgress& progress, std::size_t most) {
  const double rate = progress.Seconds > 0 ? progress.Done / progress.Seconds : 0;
  std::string eta = "?";
  if (rate > 0) {
    const auto left = static_cast<std::int64_t>(std::ceil((progress.Total - progress.Done) / rate));
    eta = fmt::format("{}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
  }
  const std::int64_t percent = progress.Total > 0 ? progress.Done * 100 / progress.Total : 100;
  const std::string counts =
      fmt::format("{}/{} deals ({}%)", progress.Done, progress.Total, percent);
  // From the whole line to the time left alone, each a part shorter.
  const std::string forms[] = {
      fmt::format("{} {}, {:.0f} deals/s, {} won, ETA {}", progress.Player, counts, rate,
                  progress.Wins, eta),
      fmt::format("{} {}, {} won, ETA {}", progress.Player, counts, progress.Wins, eta),
      fmt::format("{} {}, ETA {}", progress.Player, counts, eta),
      fmt::format("{} {}%, ETA {}", progress.Player, percent, eta),
      fmt::format("{}%, ETA {}", percent, eta),
      fmt::format("ETA {}", eta),
  };
  for (const std::string& form : forms) {
    if (form.size() <= most) return form;
  }
  // Too narrow even for the time left: as much of it as fits, without a space at the end.
  std::string cut = forms[std::size(forms) - 1].substr(0, most);
  cut.erase(cut.find_last_not_of(' ') + 1);
  return cut;
}

TProgressOutput StandardError() {
  TProgressOutput output;
  output.Terminal = ::isatty(STDERR_FILENO) == 1;
  output.Columns = [] {
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? std::size_t{size.ws_col} : 0;
  };
  output.Put = [](std::string_view text) {
    // Standard error: nothing can be done when it fails.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  return output;
}

TProgressLine::TProgressLine(TProgressOutput output, TNow now)
    : Output(std::move(output)),
      Now(std::move(now)),
      Start(Now()),
      Cadence(Now, std::chrono::milliseconds(1000 / kTimesPerSecond)) {}

std::size_t TProgressLine::Most() const {
  // A column short of the width: the cursor never waits past the edge, where a terminal
  // would wrap the next character to a new row.
  const std::size_t columns = Output.Columns();
  return columns == 0 ? std::string::npos : columns - 1;
}

void TProgressLine::Show(const TProgress& progress) {
  const bool ended = progress.Done == progress.Total;
  if (Output.Terminal && ended) {
    End();
    return;
  }
  // The last line to a pipe or a file is the whole run's, at any time.
  if (!ended && (Now() - Start < kQuiet || !Cadence.Due())) return;
  if (!Output.Terminal) {
    Output.Put(ProgressText(progress) + "\n");
    return;
  }
  const std::size_t most = Most();
  const std::string text = ProgressText(progress, most);
  // Spaces over what is left of a longer line before.
  Output.Put(fmt::format("\r{:<{}}", text, std::min(std::max(Shown, text.size()), most)));
  Shown = text.size();
}

void TProgressLine::End() {
  if (!Output.Terminal || Shown == 0) return;
  Output.Put(fmt::format("\r{:{}}\r", "", std::min(Shown, Most())));
  Shown = 0;
}

}  // namespace velmoria::stats
