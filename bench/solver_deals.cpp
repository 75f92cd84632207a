// velmoria-solver-deals: the solver's work deal by deal, on one thread. Solves the first game
// of each seed from SEED on and prints one line a deal: seed, verdict, states of the first
// pass, turn-overs whose last pass was searched, all states, milliseconds. With --seeds the
// seeds are read from standard input instead, one a line (to time the hardest deals of a long
// run again). Usage: velmoria-solver-deals [--deals N] [--seed SEED] [--seeds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "solver/deal.h"
#include "solver/solver.h"

int main(int argc, char** argv) {
  using namespace velmoria::solver;
  long long deals = 1000;
  std::uint32_t seed = 1;
  bool fromInput = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) {
      deals = std::atoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--seeds") == 0) {
      fromInput = true;
    } else {
      std::fprintf(stderr, "usage: velmoria-solver-deals [--deals N] [--seed SEED] [--seeds]\n");
      return 2;
    }
  }
  std::vector<std::uint32_t> seeds;
  if (fromInput) {
    unsigned long value = 0;
    while (std::scanf("%lu", &value) == 1) seeds.push_back(static_cast<std::uint32_t>(value));
    if (!std::feof(stdin) || std::ferror(stdin)) {
      std::fprintf(stderr, "velmoria-solver-deals: standard input holds something not a seed\n");
      return 2;
    }
  } else {
    for (long long i = 0; i < deals; ++i) seeds.push_back(seed + static_cast<std::uint32_t>(i));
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
