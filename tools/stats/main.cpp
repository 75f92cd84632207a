// velmoria-stats: how often the patience comes out, for a player who lays every card at once
// and for perfect play.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/number.h"
#include "script/message_text.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "toolkit/tool_main.h"
#include "toolkit/usable_cpus.h"
#include "toolkit/whole_file.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/done_check.h"
#include "tools/stats/line_writer.h"
#include "tools/stats/merge.h"
#include "tools/stats/options.h"
#include "tools/stats/period.h"
#include "tools/stats/progress_line.h"
#include "tools/stats/report.h"
#include "tools/stats/solve_script.h"
#include "tools/stats/stats_run.h"
#include "tools/stats/stop_signals.h"
#include "tools/stats/won_seed.h"

namespace {

using namespace velmoria::stats;
using namespace velmoria::solver;

// A line on standard error, where nothing can be done if it fails.
void Say(const std::string& text) {
  velmoria::toolkit::SayLine("velmoria-stats", text);
}

// Standard output in whole lines, with every write checked: a run whose results were not
// written whole ends in failure, never in success.
class TResults {
 public:
  // Known at once when standard output is closed, before a long run.
  bool Open() {
    Out.StopWith(StopDescriptor());
    return Out.Open();
  }
  // A deal's line or a whole report.
  void Write(std::string_view text) { Out.WriteRecord(text); }
  // No write has failed yet.
  bool Writing() const { return Out.Reason().empty(); }
  // Whether a stop dropped what a slow reader had no room for.
  bool Cut() const { return Out.Cut(); }
  // The deals' lines or reports that went out whole.
  std::int64_t RecordsOut() const { return Out.RecordsOut(); }
  // Writes what is left; false, with the reason said, when anything was lost.
  bool Finish() {
    if (!Out.Finish()) Say("cannot write the results: " + Out.Reason());
    return Out.Reason().empty();
  }

 private:
  TLineWriter Out{STDOUT_FILENO};
};

// What ran out, in one line. Threads that could not start are the cause where there were
// any; else, where the solver's tables are the memory that ran out, --memory can make them
// smaller, down to its least.
std::string OutOfMemory(const TOptions& options, const std::string& threadsShort) {
  if (!threadsShort.empty()) return "out of memory: " + threadsShort + "; try fewer --threads";
  if (options.Merge || (!options.Solve && !options.Solver)) return "out of memory";
  if (options.MemoryMiB > kLeastMemoryMiB) {
    return fmt::format("out of memory (the solver's tables may take --memory {} MiB; try less)",
                       options.MemoryMiB);
  }
  return fmt::format(
      "out of memory (the solver's tables take --memory {} MiB, the least, and "
      "the limit leaves less)",
      options.MemoryMiB);
}

int Finished(TResults& results, int status) {
  return results.Finish() ? status : kExitFailure;
}

// A report is written whole even when a won line did not win in the game, or the greedy
// player won a deal that perfect play lost; the status says it failed, and standard error why.
int Reported(TResults& results, const TReport& report) {
  const bool faulty = report.LineFailed() || report.GreedyBeatSolver();
  const int status = Finished(results, faulty ? kExitFailure : kExitOk);
  std::size_t failed = 0;
  for (const auto* player : {&report.Greedy, &report.Solver}) {
    if (player->has_value()) failed += (*player)->LinesFailed.size();
  }
  if (failed > 0) Say(fmt::format("{} won lines did not win when played through the game", failed));
  if (report.GreedyBeatSolver()) {
    Say(
        fmt::format("the greedy player won {} deals that perfect play lost (seeds {}): the "
                    "solver or the greedy player is at fault",
                    report.GreedyOnly->Deals(), fmt::join(report.GreedyOnly->FirstSeeds(), ", ")));
  }
  return status;
}

// The threads a run takes unless told: the CPUs Slurm gave the task (which task/none does not
// bind it to), else those the process may use.
int DefaultThreads() {
  if (const char* slurm = std::getenv("SLURM_CPUS_PER_TASK")) {
    if (const auto cpus = velmoria::cli::ParseNumber(std::string_view(slurm), 1, kMostThreads)) {
      return *cpus;
    }
  }
  return velmoria::toolkit::UsableCpus();
}

// Whether the report in options.Done is the whole report of the run the options ask for, the
// reason said when it is not.
int CheckDone(const TOptions& options) {
  std::string why;
  if (IsRunReport(options.Done, options, why)) return kExitOk;
  Say(why);
  return kExitFailure;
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
  if (!MergeReportFiles(options.MergeFiles, report, error, WonAgain)) {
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
  part.GreedyOnly = result.GreedyOnly;
  part.Part = options.Part;
  if (!before) return part;
  TReport done;
  std::string error;
  // Separate seeds of the same players, checked as the checkpoint was read; only sums past
  // what fits, from a checkpoint made up by hand, fail here.
  const std::string resumed = velmoria::replay::QuotedName(options.Resume);
  if (!MergeReports({*before, part}, {resumed, "this run"}, done, error)) {
    // The error names the file whose figure does not fit: the checkpoint's, this run's are true.
    throw std::runtime_error(
        fmt::format("this run does not add up with its checkpoint: {}", error));
  }
  done.Part = options.Part;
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
  // Known before a deal is played: a run must not end in a checkpoint it cannot write.
  if (!options.Checkpoint.empty()) {
    if (const std::error_code error = velmoria::toolkit::CheckReplaceable(options.Checkpoint)) {
      Say(fmt::format("cannot write the checkpoint {}: {}",
                      velmoria::replay::QuotedName(options.Checkpoint), error.message()));
      return Finished(results, kExitFailure);
    }
  }
  if (!options.Resume.empty()) {
    const TCheckpointPlan plan{options.Seed, options.Deals, options.Greedy, options.Solver};
    TReport read;
    std::string error;
    if (!ReadCheckpoint(options.Resume, plan, read, error, WonAgain)) {
      Say(error);
      return Finished(results, kExitFailure);
    }
    before = std::move(read);
  }
  const std::int64_t resumed = before ? before->Deals() : 0;
  TRunOptions run;
  run.FirstSeed = static_cast<std::uint32_t>(options.Seed + static_cast<std::uint64_t>(resumed));
  run.Deals = options.Deals - resumed;
  run.Threads = options.Threads > 0 ? options.Threads : DefaultThreads();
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
  run.Stop = &StopRequested();
  // A checkpoint of the whole run leaves nothing to play.
  const TRunResult result = run.Deals > 0 ? RunStats(run) : TRunResult{};
  progress.End();
  const std::string threadsShort =
      result.ThreadsShort.empty() ? std::string()
      : result.Threads == 0
          ? fmt::format("no thread of {} could be started ({})", run.Threads, result.ThreadsShort)
          : fmt::format("only {} of {} threads could be started ({})", result.Threads, run.Threads,
                        result.ThreadsShort);
  // A run that ran out of memory says so in one line, the threads short included.
  if (!threadsShort.empty() && !(result.OutOfMemory && !result.Failure.empty())) {
    Say(threadsShort + (result.Threads == 0 ? "; the calling thread played every deal"
                                            : "; the deals were played on those"));
  }
  // The write that failed is said as the run ends.
  if (result.ListStopped) return Finished(results, kExitFailure);
  if (!result.Failure.empty()) {
    Say(result.OutOfMemory ? OutOfMemory(options, threadsShort)
                           : "the run stopped before its end: " + result.Failure);
    // The deals listed so far go out, whole.
    return Finished(results, kExitFailure);
  }

  const int threads = std::max(1, result.Threads);
  const std::int64_t played = run.Deals > 0 ? result.DealsPlayed : 0;
  const std::optional<TReport> done =
      DoneReport(before, options, run.FirstSeed, played, threads, result);
  const bool kept = !done || Checkpointed(options, *done);
  // A stop that cut the list short for a slow reader ends the run there, whatever was played.
  if (result.Interrupted || results.Cut()) {
    // The deals' lines still pending go out before they are counted.
    if (options.List) results.Finish();
    const std::int64_t listed = results.RecordsOut();
    const std::int64_t finished = options.List ? listed : resumed + played;
    Say(fmt::format(
        "stopped by {}: {} of {} deals finished{}", StopSignalName(), finished, options.Deals,
        finished == 0  ? ""
        : options.List ? fmt::format(", seeds {} ... {} listed", run.FirstSeed,
                                     static_cast<std::uint32_t>(run.FirstSeed + listed - 1))
                       : ", their figures written as a partial report"));
    // A report of no deals would not read back: there is nothing to write.
    if (done && !options.List) {
      TReport report = *done;
      report.Interrupted = TInterruption{StopSignalName(), {options.Seed, options.Deals, threads}};
      results.Write(options.Json ? ReportJson(report).dump() + "\n" : ReportText(report));
    }
    // The signal's status, even when the report found no terminal left to go to.
    if (!options.List) results.Finish();
    return StoppedStatus();
  }

  if (!options.List) {
    results.Write(options.Json ? ReportJson(*done).dump() + "\n" : ReportText(*done));
  }
  const int status = Reported(results, *done);
  return kept ? status : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  velmoria::toolkit::StartTool();
  CatchStopSignals();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  TOptions options;
  std::string error;
  if (!ParseOptions(arguments, options, error)) {
    return velmoria::toolkit::BadArguments("velmoria-stats", error);
  }
  TResults results;
  if (!results.Open()) return Finished(results, kExitFailure);
  if (options.Help) return velmoria::toolkit::PrintUsage("velmoria-stats", Usage());
  if (options.CheckOnly) return Finished(results, kExitOk);
  try {
    if (options.Merge) return Merge(options, results);
    if (!options.SeedGiven) options.Seed = velmoria::cli::ClockSeed();
    if (!options.Done.empty()) return Finished(results, CheckDone(options));
    if (options.Solve) return SolveOne(options, results);
    return Run(options, results);
  } catch (const std::bad_alloc&) {
    Say(OutOfMemory(options, std::string()));
    return Finished(results, kExitFailure);
  } catch (const std::runtime_error& error) {
    Say(error.what());
    return Finished(results, kExitFailure);
  }
}
