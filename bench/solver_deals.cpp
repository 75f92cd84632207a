// velmoria-solver-deals: the solver's work deal by deal, on one thread. Solves the first game
// of each seed from SEED on and prints one line a deal: seed, verdict, states of the first
// pass, turn-overs whose last pass was searched, all states, milliseconds. With --seeds the
// seeds are read from standard input instead, one a line (to time the hardest deals of a long
// run again). Usage: velmoria-solver-deals [--deals N] [--seed SEED] [--seeds]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/deal_range_arguments.h"
#include "solver/deal.h"
#include "solver/solver.h"

int main(int argc, char** argv) {
  using namespace velmoria::solver;
  velmoria::bench::TDealRange range;
  range.Deals = 1000;
  const velmoria::bench::TDealRangeCommand command{
      "velmoria-solver-deals", "seeds", 100000000,
      "velmoria-solver-deals [--deals N] [--seed SEED] [--seeds]"};
  if (const auto status = velmoria::bench::ReadDealRange(
          std::vector<std::string>(argv + 1, argv + argc), command, range)) {
    return *status;
  }
  const bool fromInput = range.Flag;
  std::vector<std::uint32_t> seeds;
  if (fromInput) {
    unsigned long value = 0;
    while (std::scanf("%lu", &value) == 1) seeds.push_back(static_cast<std::uint32_t>(value));
    if (!std::feof(stdin) || std::ferror(stdin)) {
      std::fprintf(stderr, "velmoria-solver-deals: standard input holds something not a seed\n");
      return 2;
    }
  } else {
    for (std::int64_t i = 0; i < range.Deals; ++i)
      seeds.push_back(range.Seed + static_cast<std::uint32_t>(i));
  }
  TSolver solver;
  double total = 0;
  int won = 0;
  for (std::uint32_t s : seeds) {
    const TDeal deal = ReadDeal(s);
    const auto start = std::chrono::steady_clock::now();
    const bool winnable = solver.Solve(deal);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    won += winnable ? 1 : 0;
    if (std::printf("%u %d %lld %lld %lld %.3f\n", s, winnable ? 1 : 0,
                    static_cast<long long>(solver.FirstPassNodes()),
                    static_cast<long long>(solver.LastPassesSearched()),
                    static_cast<long long>(solver.Nodes()), ms) < 0) {
      return 1;
    }
  }
  std::fprintf(stderr, "%zu deals, %d won, %.1f ms solving\n", seeds.size(), won, total);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
