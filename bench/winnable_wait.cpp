// velmoria-winnable-wait: how long a player waits for a new game with --winnable. Deals DEALS
// games in one deal mode as the window does, the solver searching every candidate deal, and
// prints each game's wait and candidates searched, then the median, 90th percentile and worst.
// Usage: velmoria-winnable-wait [--deals N] [--seed S] [--random]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "game/game.h"
#include "greedy/quiet_view.h"
#include "solver/winnable.h"
#include "solver/winnable_deals.h"

namespace velmoria {
namespace {

using TClock = std::chrono::steady_clock;
using TMs = std::chrono::duration<double, std::milli>;

class TCountingCheck final : public TDealCheck {
 public:
  bool Accepts(const TGame& game) override {
    ++Candidates;
    return solver::ProveWinnable(game, kWinnableBudget) == solver::TWinnable::Yes;
  }
  int Candidates = 0;
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
  using namespace velmoria;
  int deals = 1000;
  std::uint32_t seed = 1;
  bool strict = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) {
      deals = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--random") == 0) {
      strict = false;
    } else {
      std::fprintf(stderr, "usage: velmoria-winnable-wait [--deals N] [--seed S] [--random]\n");
      return 2;
    }
  }
  if (deals < 1) return 2;
  greedy::TQuietView view;
  TCountingCheck check;
  std::unique_ptr<TGame> game;
  std::vector<double> waits, candidates;
  for (int deal = 0; deal < deals; ++deal) {
    auto start = TClock::now();
    check.Candidates = 0;
    if (!game) {
      game = std::make_unique<TGame>(view, seed, &check);
      // The window's first game is strict; the random mode is chosen from the menu.
      if (!strict) {
        start = TClock::now();
        check.Candidates = 0;
        game->ChooseRandomDeal();
      }
    } else {
      game->NewGame();
    }
    const double wait = TMs(TClock::now() - start).count();
    waits.push_back(wait);
    candidates.push_back(check.Candidates);
    std::printf("wait %.2f ms candidates %d\n", wait, check.Candidates);
  }
  std::printf(
      "%s deal, %d deals: wait median %.1f ms, 90%% %.1f ms, worst %.1f ms; candidates "
      "median %.0f, worst %.0f\n",
      strict ? "strict" : "random", deals, Percentile(waits, 0.5), Percentile(waits, 0.9),
      Percentile(waits, 1.0), Percentile(candidates, 0.5), Percentile(candidates, 1.0));
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("velmoria-winnable-wait: cannot write the figures");
    return 1;
  }
  return 0;
}
