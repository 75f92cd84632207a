// Fills in velmoria-stats' manual page: every @NAME@ in it becomes the version or the limit of
// that name, taken from the constants the tool itself is built from, so that the page cannot
// say another limit than the tool keeps. A name it does not know fails the build.
// velmoria-stats-man-page TEMPLATE OUTPUT VERSION
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cli/seed.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/options.h"
#include "tools/stats/progress_line.h"
#include "tools/stats/report_fields.h"
#include "tools/stats/report_format.h"
#include "tools/stats/stats_run.h"
#include "tools/stats/stop_signals.h"

namespace {

using namespace velmoria::stats;

// Maps the text between two @ signs to what replaces it. A key must hold only capital letters and
// underscores, because main leaves any other spelling in the page as it stands: a key with a digit
// would be listed here and not be filled in.
std::map<std::string, std::string> Values(const std::string& version) {
  // The three windows come from default-made options, so the page gives what a run has before
  // anything sets them.
  const TRunOptions run;
  return {
      {"PROJECT_VERSION", version},
      {"DEFAULT_DEALS", fmt::format("{}", kDefaultDeals)},
      {"MOST_DEALS", fmt::format("{}", kMostDeals)},
      {"MOST_SEED", fmt::format("{}", velmoria::cli::kMostSeed)},
      {"MOST_THREADS", fmt::format("{}", kMostThreads)},
      {"LEAST_MEMORY_MIB", fmt::format("{}", kLeastMemoryMiB)},
      {"MOST_MEMORY_MIB", fmt::format("{}", kMostMemoryMiB)},
      {"DEFAULT_MEMORY_MIB", fmt::format("{}", kDefaultMemoryMiB)},
      {"GREEDY_WINDOW", fmt::format("{}", run.GreedyWindow)},
      {"LIST_WINDOW", fmt::format("{}", run.ListWindow)},
      {"SOLVER_WINDOW", fmt::format("{}", run.SolverWindow)},
      {"PROGRAM", std::string(kProgram)},
      {"REPORT_FORMAT", fmt::format("{}", kReportFormat)},
      {"CHECKPOINT_FORMAT", fmt::format("{}", kCheckpointFormat)},
      {"NOT_LAID_COUNTS", fmt::format("{}", velmoria::kDealtCards + 1)},
      {"DEALT_CARDS", fmt::format("{}", velmoria::kDealtCards)},
      {"MOST_SECONDS", fmt::format("{:g}", fields::kMostSeconds)},
      {"MOST_REPORT_MIB", fmt::format("{}", kMostReportBytes >> 20)},
      {"MOST_RUNS", fmt::format("{}", kMostRuns)},
      {"MOST_FAILED_LINES", fmt::format("{}", kMostFailedLines)},
      {"SHOWN_WINS", fmt::format("{}", TPlayerTally::kShownWins)},
      {"CHECKPOINT_SECONDS", fmt::format("{}", kCheckpointSeconds)},
      {"MOST_CHECKPOINT_SECONDS", fmt::format("{}", kMostCheckpointSeconds)},
      {"PROGRESS_TIMES_PER_SECOND", fmt::format("{}", TProgressLine::kTimesPerSecond)},
      {"SIGHUP_STATUS", fmt::format("{}", kStoppedStatusBase + SIGHUP)},
      {"SIGINT_STATUS", fmt::format("{}", kStoppedStatusBase + SIGINT)},
      {"SIGTERM_STATUS", fmt::format("{}", kStoppedStatusBase + SIGTERM)},
  };
}

}  // namespace

// Returns 2 for a wrong number of arguments and 1 for a failure. The whole page is filled in
// memory before OUTPUT is opened, so an unknown name leaves an earlier output file as it was.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: velmoria-stats-man-page TEMPLATE OUTPUT VERSION\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A template that does not open puts `in` into its failed state. An empty one marks only `text`,
  // so it passes and gives an empty page.
  if (!in) {
    std::fprintf(stderr, "velmoria-stats-man-page: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::map<std::string, std::string> values = Values(argv[3]);
  const std::string page = text.str();
  std::string filled;
  for (std::size_t at = 0; at < page.size();) {
    const std::size_t open = page.find('@', at);
    // Without an opening @ there is no search for a closing one; both cases end with the rest
    // copied unchanged.
    const std::size_t close = open == std::string::npos ? open : page.find('@', open + 1);
    if (close == std::string::npos) {
      filled.append(page, at);
      break;
    }
    const std::string name = page.substr(open + 1, close - open - 1);
    const bool isName =
        !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos;
    if (!isName) {
      // Not a name: the first @ stays as it is, and the second may open one.
      filled.append(page, at, close - at);
      at = close;
      continue;
    }
    const auto value = values.find(name);
    if (value == values.end()) {
      std::fprintf(stderr, "velmoria-stats-man-page: %s: no value for @%s@\n", argv[1],
                   name.c_str());
      return 1;
    }
    filled.append(page, at, open - at);
    // The value goes straight to the output and is not searched again, so an @ in VERSION cannot
    // open a name.
    filled += value->second;
    at = close + 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << filled;
  // Closing writes out what is still buffered, so the test has to come after it to notice a full
  // disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "velmoria-stats-man-page: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
