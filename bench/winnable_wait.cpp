// velmoria-winnable-wait: how long a player waits for a new game with --winnable. Deals DEALS
// games in one deal mode as the window does, the solver searching every candidate deal, and
// prints each game's wait and candidates searched, then the median, 90th percentile and worst.
// Usage: velmoria-winnable-wait [--deals N] [--seed S] [--random]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/deal_range_arguments.h"
#include "game/game.h"
#include "game/quiet_view.h"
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
    return solver::ProveWinnable(game, solver::kWinnableBudget) == solver::TWinnable::Yes;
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
  bench::TDealRange range;
  range.Deals = 1000;
  const bench::TDealRangeCommand command{
      "velmoria-winnable-wait", "random", 1000000,
      "velmoria-winnable-wait [--deals N] [--seed S] [--random]"};
  if (const auto status =
          bench::ReadDealRange(std::vector<std::string>(argv + 1, argv + argc), command, range)) {
    return *status;
  }
  const bool strict = !range.Flag;
  const std::uint32_t seed = range.Seed;
  TQuietView view;
  TCountingCheck check;
  std::unique_ptr<TGame> game;
  std::vector<double> waits, candidates;
  for (std::int64_t deal = 0; deal < range.Deals; ++deal) {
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
      "%s deal, %lld deals: wait median %.1f ms, 90%% %.1f ms, worst %.1f ms; candidates "
      "median %.0f, worst %.0f\n",
      strict ? "strict" : "random", static_cast<long long>(range.Deals), Percentile(waits, 0.5),
      Percentile(waits, 0.9), Percentile(waits, 1.0), Percentile(candidates, 0.5),
      Percentile(candidates, 1.0));
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("velmoria-winnable-wait: cannot write the figures");
    return 1;
  }
  return 0;
}
