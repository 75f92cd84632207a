// velmoria-stats: how often the patience comes out, for a player who lays every card at once
// and for perfect play.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "solver/deal.h"
#include "solver/line_play.h"
#include "solver/solver.h"
#include "tools/stats/options.h"
#include "tools/stats/report.h"
#include "tools/stats/stats_run.h"

namespace {

using namespace velmoria::stats;
using namespace velmoria::solver;

constexpr double kQuietSeconds = 1.0;
constexpr int kProgressWidth = 40;

// A bar on standard error, only for a person watching a terminal and only once the run has
// taken long enough to want one.
void ShowProgress(std::string_view player, std::int64_t done, std::int64_t total, double seconds) {
  static bool shown = false;
  if (done == total) {
    // The bar goes away before the figures are printed.
    if (shown) std::fprintf(stderr, "\r%*s\r", kProgressWidth + 40, "");
    shown = false;
    return;
  }
  if (seconds < kQuietSeconds) return;
  const int filled = static_cast<int>(done * kProgressWidth / total);
  std::fprintf(stderr, "\r%-6.*s [%s%s] %3d%% %lld/%lld", static_cast<int>(player.size()),
               player.data(), std::string(filled, '#').c_str(),
               std::string(kProgressWidth - filled, '.').c_str(),
               static_cast<int>(done * 100 / total), static_cast<long long>(done),
               static_cast<long long>(total));
  std::fflush(stderr);
  shown = true;
}

int SolveOne(std::uint32_t seed, std::int64_t memoryMiB) {
  const TDeal deal = ReadDeal(seed);
  TMemoryBudget budget(static_cast<std::size_t>(memoryMiB) << 20);
  TSolver solver(budget);
  std::vector<TMove> line;
  if (!solver.Solve(deal, &line)) {
    std::cout << "# seed " << seed << ": the first deal cannot be won\n";
    return kExitOk;
  }
  std::cout << "# seed " << seed << ": the first deal can be won; velmoria-replay --seed " << seed
            << " plays this line to the win\n"
            << LineScript(deal, line);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  TOptions options;
  std::string error;
  if (!ParseOptions(arguments, options, error)) {
    std::cerr << "velmoria-stats: " << error << "\n" << kUsage;
    return kExitBadArguments;
  }
  if (options.Help) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (!options.SeedGiven) options.Seed = static_cast<std::uint32_t>(std::time(nullptr));
  if (options.Solve) return SolveOne(options.Seed, options.MemoryMiB);

  TRunOptions run;
  run.FirstSeed = options.Seed;
  run.Deals = options.Deals;
  run.Threads = options.Threads > 0
                    ? options.Threads
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  run.MemoryMiB = options.MemoryMiB;
  run.Greedy = options.Greedy;
  run.Solver = options.Solver;
  if (isatty(STDERR_FILENO)) run.Progress = ShowProgress;
  const TRunResult result = RunStats(run);

  const TReportHeader header{run.FirstSeed, run.Deals, run.Threads};
  std::cout << (options.Json ? ReportJson(header, result, run.Greedy, run.Solver)
                             : ReportText(header, result, run.Greedy, run.Solver));
  return result.LinesFailed.empty() ? kExitOk : 1;
}
