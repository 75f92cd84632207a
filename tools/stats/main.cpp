// velmoria-stats: how often the patience comes out, for a player who lays every card at once
// and for perfect play.
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/bad_argument.h"
#include "solver/deal.h"
#include "solver/line_play.h"
#include "solver/solver.h"
#include "tools/stats/merge.h"
#include "tools/stats/options.h"
#include "tools/stats/report.h"
#include "tools/stats/stats_run.h"

namespace {

using namespace velmoria::stats;
using namespace velmoria::solver;

constexpr double kQuietSeconds = 1.0;
constexpr int kProgressWidth = 40;

// A line on standard error, where nothing can be done if it fails.
void Say(const std::string& text) {
  std::fputs(("velmoria-stats: " + text + "\n").c_str(), stderr);
}

// Standard output with every write checked: a run whose results were not written whole ends
// in failure, never in success.
class TResults {
 public:
  // Known at once when standard output is closed, before a long run.
  bool Open() {
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) Fail();
    return Reason.empty();
  }
  void Write(std::string_view text) {
    if (!Reason.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Fail();
  }
  // Flushes what is left; false, with the reason said, when anything was lost.
  bool Finish() {
    if (Reason.empty() && std::fflush(stdout) != 0) Fail();
    if (Reason.empty() && std::ferror(stdout)) Reason = "an error on standard output";
    if (!Reason.empty()) Say("cannot write the results: " + Reason);
    return Reason.empty();
  }

 private:
  void Fail() {
    if (Reason.empty()) Reason = std::strerror(errno);
  }
  std::string Reason;
};

// A bar on standard error, only for a person watching a terminal and only once the run has
// taken long enough to want one.
void ShowProgress(std::string_view player, std::int64_t done, std::int64_t total, double seconds) {
  static bool shown = false;
  if (done == total) {
    // The bar goes away before the figures are printed.
    if (shown) std::fputs(fmt::format("\r{:{}}\r", "", kProgressWidth + 40).c_str(), stderr);
    shown = false;
    return;
  }
  if (seconds < kQuietSeconds) return;
  const auto filled = static_cast<std::size_t>(done * kProgressWidth / total);
  std::fputs(fmt::format("\r{:6.6} [{}{}] {:3}% {}/{}", player, std::string(filled, '#'),
                         std::string(kProgressWidth - filled, '.'), done * 100 / total, done, total)
                 .c_str(),
             stderr);
  std::fflush(stderr);
  shown = true;
}

int Finished(TResults& results, int status) {
  return results.Finish() ? status : kExitFailure;
}

int SolveOne(const TOptions& options, TResults& results) {
  const std::uint32_t seed = options.Seed;
  const TDeal deal = ReadDeal(seed);
  TMemoryBudget budget(static_cast<std::size_t>(options.MemoryMiB) << 20);
  TSolver solver(budget);
  std::vector<TMove> line;
  std::optional<std::string> script;
  if (solver.Solve(deal, &line)) script = LineScript(deal, line);
  if (options.Json) {
    results.Write(SolveJson(seed, script).dump() + "\n");
  } else if (script) {
    results.Write(fmt::format(
        "# seed {0}: the first deal can be won; velmoria-replay --seed {0} plays this line to "
        "the win\n{1}",
        seed, *script));
  } else {
    results.Write(fmt::format("# seed {}: the first deal cannot be won\n", seed));
  }
  return Finished(results, kExitOk);
}

int Merge(const TOptions& options, TResults& results) {
  TReport report;
  std::string error;
  if (!MergeReportFiles(options.MergeFiles, report, error)) {
    Say(error);
    return kExitFailure;
  }
  results.Write(options.Json ? ReportJson(report).dump() + "\n" : ReportText(report));
  return Finished(results, report.LineFailed() ? kExitFailure : kExitOk);
}

int Run(const TOptions& options, TResults& results) {
  TRunOptions run;
  run.FirstSeed = options.Seed;
  run.Deals = options.Deals;
  run.Threads = options.Threads > 0
                    ? options.Threads
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  run.MemoryMiB = options.MemoryMiB;
  run.Greedy = options.Greedy;
  run.Solver = options.Solver;
  run.List = options.List;
  if (isatty(STDERR_FILENO)) run.Progress = ShowProgress;
  const TRunResult result = RunStats(run);
  if (!result.ThreadsShort.empty()) {
    Say(result.Threads == 0
            ? fmt::format("no thread of {} could be started ({}); the calling thread played "
                          "every deal",
                          run.Threads, result.ThreadsShort)
            : fmt::format("only {} of {} threads could be started ({}); the deals were played "
                          "on those",
                          result.Threads, run.Threads, result.ThreadsShort));
  }
  if (!result.Failure.empty()) {
    Say("the run stopped before its end: " + result.Failure);
    return kExitFailure;
  }

  TReport report;
  report.Runs.push_back({run.FirstSeed, run.Deals, std::max(1, result.Threads)});
  report.Greedy = result.Greedy;
  report.Solver = result.Solver;
  if (options.List) {
    for (const TDealRecord& deal : result.Deals) {
      results.Write(DealJson(deal, run.Greedy, run.Solver).dump() + "\n");
    }
  } else {
    results.Write(options.Json ? ReportJson(report).dump() + "\n" : ReportText(report));
  }
  return Finished(results, report.LineFailed() ? kExitFailure : kExitOk);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  TOptions options;
  std::string error;
  if (!ParseOptions(arguments, options, error)) {
    std::fputs(velmoria::cli::BadArgumentLine("velmoria-stats", error).c_str(), stderr);
    return kExitBadArguments;
  }
  TResults results;
  if (!results.Open()) return Finished(results, kExitFailure);
  if (options.Help) {
    results.Write(Usage());
    return Finished(results, kExitOk);
  }
  if (options.Merge) return Merge(options, results);
  if (!options.SeedGiven) options.Seed = velmoria::cli::ClockSeed();
  if (options.Solve) return SolveOne(options, results);
  return Run(options, results);
}
