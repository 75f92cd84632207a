// velmoria-stats: how often the patience comes out, for a player who lays every card at once
// and for perfect play.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/bad_argument.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "tools/stats/line_writer.h"
#include "tools/stats/merge.h"
#include "tools/stats/options.h"
#include "tools/stats/report.h"
#include "tools/stats/solve_script.h"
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

// Standard output in whole lines, with every write checked: a run whose results were not
// written whole ends in failure, never in success.
class TResults {
 public:
  // Known at once when standard output is closed, before a long run.
  bool Open() { return Out.Open(); }
  void Write(std::string_view text) { Out.Write(text); }
  // No write has failed yet.
  bool Writing() const { return Out.Reason().empty(); }
  // Writes what is left; false, with the reason said, when anything was lost.
  bool Finish() {
    if (!Out.Finish()) Say("cannot write the results: " + Out.Reason());
    return Out.Reason().empty();
  }

 private:
  TLineWriter Out{STDOUT_FILENO};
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

// Where the solver's tables are the memory that ran out, --memory can make them smaller.
std::string OutOfMemory(const TOptions& options) {
  if (options.Merge || (!options.Solve && !options.Solver)) return "out of memory";
  return fmt::format("out of memory (the solver's tables may take --memory {} MiB; try less)",
                     options.MemoryMiB);
}

int Finished(TResults& results, int status) {
  return results.Finish() ? status : kExitFailure;
}

// A report is written whole even when a won line did not win in the game; the status says it
// failed, and standard error why.
int Reported(TResults& results, const TReport& report) {
  const int status = Finished(results, report.LineFailed() ? kExitFailure : kExitOk);
  std::size_t failed = 0;
  for (const auto* player : {&report.Greedy, &report.Solver}) {
    if (player->has_value()) failed += (*player)->LinesFailed.size();
  }
  if (failed > 0) Say(fmt::format("{} won lines did not win when played through the game", failed));
  return status;
}

int SolveOne(const TOptions& options, TResults& results) {
  const std::uint32_t seed = options.Seed;
  const TDeal deal = ReadDeal(seed);
  TMemoryBudget budget(static_cast<std::size_t>(options.MemoryMiB) << 20);
  TSolver solver(budget);
  std::vector<TMove> line;
  std::optional<std::string> script;
  if (solver.Solve(deal, &line)) script = DescribedScript(deal, line);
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
  return Reported(results, report);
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
  if (options.List) {
    // Each deal goes out as soon as the deals before it are played.
    run.ListDeals = [&](const std::vector<TDealRecord>& deals) {
      for (const TDealRecord& deal : deals) {
        results.Write(DealJson(deal, run.Greedy, run.Solver).dump() + "\n");
      }
      return results.Writing();
    };
  }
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
  // The write that failed is said as the run ends.
  if (result.ListStopped) return Finished(results, kExitFailure);
  if (!result.Failure.empty()) {
    Say(result.OutOfMemory ? OutOfMemory(options)
                           : "the run stopped before its end: " + result.Failure);
    // The deals listed so far go out, whole.
    return Finished(results, kExitFailure);
  }

  TReport report;
  report.Runs.push_back({run.FirstSeed, run.Deals, std::max(1, result.Threads)});
  report.Greedy = result.Greedy;
  report.Solver = result.Solver;
  if (!options.List) {
    results.Write(options.Json ? ReportJson(report).dump() + "\n" : ReportText(report));
  }
  return Reported(results, report);
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the limit on file sizes (ulimit -f) fails with EFBIG and is reported, rather
  // than the signal ending the program halfway through its output.
  std::signal(SIGXFSZ, SIG_IGN);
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
  try {
    if (options.Merge) return Merge(options, results);
    if (!options.SeedGiven) options.Seed = velmoria::cli::ClockSeed();
    if (options.Solve) return SolveOne(options, results);
    return Run(options, results);
  } catch (const std::bad_alloc&) {
    Say(OutOfMemory(options));
    return Finished(results, kExitFailure);
  }
}
