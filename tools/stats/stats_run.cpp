#include "tools/stats/stats_run.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "game/game.h"
#include "solver/line_play.h"
#include "solver/solver.h"
#include "tools/autoplay/greedy_player.h"
#include "tools/autoplay/quiet_view.h"

namespace velmoria::stats {

namespace {

using solver::kDealtCards;
using solver::ReadDeal;
using solver::TDeal;
using solver::TLinePlay;
using solver::TMemoryBudget;
using solver::TMove;
using solver::TSolver;

// Deals a thread takes at a time: few enough to share out the slow deals, many enough that
// the threads seldom meet at the counter.
constexpr std::int64_t kChunk = 16;

struct TDealOutcome {
  bool Won = false;
  std::int8_t CardsLaid = -1;
  bool LineFailed = false;
};

// One thread's means of playing deals, built once: the game is too large to build per deal
// on the heap and too large for a thread's stack.
class TPlayer {
 public:
  explicit TPlayer(TMemoryBudget& budget)
      : Game(std::make_unique<std::optional<TGame>>()), Solver(budget) {}

  TDealOutcome Greedy(std::uint32_t seed) {
    Game->emplace(View, seed);
    const autoplay::TGreedyResult result = autoplay::PlayGreedyGame(**Game, View);
    return {result.Won, static_cast<std::int8_t>(result.CardsLaid), false};
  }

  TDealOutcome Solve(std::uint32_t seed) {
    Game->emplace(View, seed);
    const TDeal deal = ReadDeal(**Game, seed);
    TDealOutcome outcome;
    outcome.Won = Solver.Solve(deal, &Line);
    Nodes += Solver.Nodes();
    if (outcome.Won) {
      outcome.CardsLaid = kDealtCards;
      const TLinePlay play = PlayLine(deal, Line);
      outcome.LineFailed = !(play.Won && play.VerdictAtLastClick && play.EveryLayTook);
    }
    return outcome;
  }

  // States the solver searched on this thread.
  std::int64_t Nodes = 0;

 private:
  autoplay::TQuietView View;
  std::unique_ptr<std::optional<TGame>> Game;
  TSolver Solver;
  std::vector<TMove> Line;
};

// Plays every deal with one player on all threads; returns the outcomes in seed order.
std::vector<TDealOutcome> PlayAll(const TRunOptions& options, bool solver, std::string_view name,
                                  double& seconds, std::int64_t& nodes) {
  std::vector<TDealOutcome> outcomes(static_cast<std::size_t>(options.Deals));
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> done{0};
  std::atomic<std::int64_t> searched{0};
  const auto start = std::chrono::steady_clock::now();
  TMemoryBudget budget(static_cast<std::size_t>(options.MemoryMiB) << 20);
  auto work = [&] {
    // What a thread holds whatever the deal: its game, and the two more that reading a deal
    // and playing a line through the game build for a moment.
    constexpr std::size_t kThreadBytes = 3 * sizeof(TGame);
    budget.Charge(kThreadBytes);
    TPlayer player(budget);
    for (;;) {
      const std::int64_t first = next.fetch_add(kChunk);
      if (first >= options.Deals) break;
      const std::int64_t last = std::min(first + kChunk, options.Deals);
      for (std::int64_t i = first; i < last; ++i) {
        const auto seed =
            static_cast<std::uint32_t>(options.FirstSeed + static_cast<std::uint64_t>(i));
        outcomes[static_cast<std::size_t>(i)] = solver ? player.Solve(seed) : player.Greedy(seed);
      }
      done.fetch_add(last - first);
    }
    searched.fetch_add(player.Nodes);
    budget.Give(kThreadBytes);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < options.Threads; ++t) threads.emplace_back(work);
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  if (options.Progress) {
    for (std::int64_t now = done.load(); now < options.Deals; now = done.load()) {
      options.Progress(name, now, options.Deals, elapsed());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (options.Progress) options.Progress(name, options.Deals, options.Deals, elapsed());
  for (std::thread& thread : threads) thread.join();
  seconds = elapsed();
  nodes = searched.load();
  return outcomes;
}

}  // namespace

TRunResult RunStats(const TRunOptions& options) {
  TRunResult result;
  if (options.Greedy) {
    std::int64_t nodes = 0;
    const auto outcomes = PlayAll(options, false, "greedy", result.Greedy.Seconds, nodes);
    for (std::int64_t i = 0; i < options.Deals; ++i) {
      const TDealOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
      result.Greedy.Tally.Add(
          static_cast<std::uint32_t>(options.FirstSeed + static_cast<std::uint64_t>(i)),
          outcome.Won, outcome.CardsLaid);
    }
  }
  if (options.Solver) {
    const auto outcomes =
        PlayAll(options, true, "solver", result.Solver.Seconds, result.SolverNodes);
    for (std::int64_t i = 0; i < options.Deals; ++i) {
      const TDealOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
      const auto seed =
          static_cast<std::uint32_t>(options.FirstSeed + static_cast<std::uint64_t>(i));
      // The solver tells only whether a deal can be won, not how far a lost one gets.
      result.Solver.Tally.Add(seed, outcome.Won, outcome.Won ? kDealtCards : -1);
      if (outcome.Won) ++result.LinesChecked;
      if (outcome.LineFailed) result.LinesFailed.push_back(seed);
    }
  }
  return result;
}

}  // namespace velmoria::stats
