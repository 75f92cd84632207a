// velmoria-stats: how often the patience comes out, for a player who lays every card at once
// and for perfect play.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/bad_argument.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/line_writer.h"
#include "tools/stats/merge.h"
#include "tools/stats/options.h"
#include "tools/stats/period.h"
#include "tools/stats/progress_line.h"
#include "tools/stats/report.h"
#include "tools/stats/solve_script.h"
#include "tools/stats/stats_run.h"

namespace {

using namespace velmoria::stats;
using namespace velmoria::solver;

// Set by SIGINT or SIGTERM: the run ends after the deals in hand, and reports those finished.
std::atomic<bool> gStop{false};
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) {
  gStopSignal = signal;
  gStop.store(true);
}

// A second signal of the same kind ends the program at once, as it would without these.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The status of a program a signal ended, as the shell gives it.
int StoppedStatus() {
  return 128 + gStopSignal;
}

std::string SignalName() {
  return gStopSignal == SIGINT ? "SIGINT" : "SIGTERM";
}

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

// The figures of the deals finished: the `played` this run played from `first` on, added to
// those of the checkpoint it went on from. None when no deal was finished.
std::optional<TReport> DoneReport(const std::optional<TReport>& before, const TOptions& options,
                                  std::uint32_t first, std::int64_t played, int threads,
                                  const TRunResult& result) {
  if (played == 0) return before;
  TReport part;
  part.Runs.push_back({first, played, threads});
  part.Greedy = result.Greedy;
  part.Solver = result.Solver;
  if (!before) return part;
  TReport done;
  std::string error;
  // Separate seeds of the same players, checked as the checkpoint was read; only sums past
  // what fits, from a checkpoint made up by hand, fail here.
  if (!MergeReports({*before, part}, {options.Resume, "this run"}, done, error)) {
    throw std::runtime_error(
        fmt::format("{}: this run does not add up with the checkpoint: {}", options.Resume, error));
  }
  return done;
}

// Keeps the figures so far in the checkpoint file, saying why when it cannot.
bool Checkpointed(const TOptions& options, const TReport& done) {
  std::string error;
  if (options.Checkpoint.empty()) return true;
  const TCheckpointPlan plan{options.Seed, options.Deals, options.Greedy, options.Solver};
  if (WriteCheckpoint(options.Checkpoint, done, plan, error)) return true;
  Say(error);
  return false;
}

int Run(const TOptions& options, TResults& results) {
  std::optional<TReport> before;
  if (!options.Resume.empty()) {
    const TCheckpointPlan plan{options.Seed, options.Deals, options.Greedy, options.Solver};
    TReport read;
    std::string error;
    if (!ReadCheckpoint(options.Resume, plan, read, error)) {
      Say(error);
      return Finished(results, kExitFailure);
    }
    before = std::move(read);
  }
  const std::int64_t resumed = before ? before->Deals() : 0;
  TRunOptions run;
  run.FirstSeed = static_cast<std::uint32_t>(options.Seed + static_cast<std::uint64_t>(resumed));
  run.Deals = options.Deals - resumed;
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
  if (!options.Checkpoint.empty()) {
    TPeriod due(SteadyNow, std::chrono::seconds(options.CheckpointSeconds));
    run.WindowDone = [&, due](const TRunResult& sofar) mutable {
      if (!due.Due()) return true;
      const std::optional<TReport> done = DoneReport(
          before, options, run.FirstSeed, sofar.DealsPlayed, std::max(1, sofar.Threads), sofar);
      return !done || Checkpointed(options, *done);
    };
  }
  TProgressOutput standardError = StandardError();
  const bool terminal = standardError.Terminal;
  TProgressLine progress(std::move(standardError), SteadyNow);
  if (terminal || options.Progress) {
    run.Progress = [&progress](const TProgress& now) { progress.Show(now); };
  }
  run.Stop = &gStop;
  // A checkpoint of the whole run leaves nothing to play.
  const TRunResult result = run.Deals > 0 ? RunStats(run) : TRunResult{};
  progress.End();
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

  const int threads = std::max(1, result.Threads);
  const std::int64_t played = run.Deals > 0 ? result.DealsPlayed : 0;
  const std::optional<TReport> done =
      DoneReport(before, options, run.FirstSeed, played, threads, result);
  const bool kept = !done || Checkpointed(options, *done);
  if (result.Interrupted) {
    const std::int64_t finished = resumed + played;
    Say(fmt::format(
        "stopped by {}: {} of {} deals finished{}", SignalName(), finished, options.Deals,
        finished == 0  ? ""
        : options.List ? fmt::format(", seeds {} ... {} listed", run.FirstSeed,
                                     static_cast<std::uint32_t>(run.FirstSeed + played - 1))
                       : ", their figures written as a partial report"));
    // A report of no deals would not read back: there is nothing to write.
    if (done && !options.List) {
      TReport report = *done;
      report.Interrupted = TInterruption{SignalName(), {options.Seed, options.Deals, threads}};
      results.Write(options.Json ? ReportJson(report).dump() + "\n" : ReportText(report));
    }
    return Finished(results, StoppedStatus());
  }

  if (!options.List) {
    results.Write(options.Json ? ReportJson(*done).dump() + "\n" : ReportText(*done));
  }
  const int status = Reported(results, *done);
  return kept ? status : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the limit on file sizes (ulimit -f) fails with EFBIG and is reported, rather
  // than the signal ending the program halfway through its output.
  std::signal(SIGXFSZ, SIG_IGN);
  CatchStopSignals();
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
  } catch (const std::runtime_error& error) {
    Say(error.what());
    return Finished(results, kExitFailure);
  }
}
