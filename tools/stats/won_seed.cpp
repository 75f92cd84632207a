#include "tools/stats/won_seed.h"

#include <memory>

#include "game/game.h"
#include "game/quiet_view.h"
#include "greedy/greedy_player.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "tools/stats/options.h"

namespace velmoria::stats {

bool WonAgain(std::uint32_t seed, bool solver) {
  if (solver) {
    // A won deal is settled in a small part of the least memory a run may take.
    solver::TMemoryBudget budget(static_cast<std::size_t>(kLeastMemoryMiB) << 20);
    solver::TSolver search(budget);
    return search.Solve(solver::ReadDeal(seed), nullptr);
  }
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, seed);
  return greedy::PlayGreedyGame(*game, view).Won;
}

}  // namespace velmoria::stats
