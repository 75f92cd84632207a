#include "tools/stats/won_seed.h"

#include "greedy/compact_game.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "tools/stats/options.h"

namespace velmoria::stats {

bool WonAgain(std::uint32_t seed, bool solver) {
  if (solver) {
    // A won deal is settled in a small part of the least memory a run may take, and the
    // solver's verdict is the same at any memory.
    solver::TMemoryBudget budget(static_cast<std::size_t>(kLeastMemoryMiB) << 20);
    solver::TSolver search(budget);
    return search.Solve(solver::ReadDeal(seed), nullptr);
  }
  // The greedy player's counts are its model's: a win whose replay through the real game
  // failed is a won seed still, listed among the failed lines.
  return greedy::PlayCompactGreedy(seed).Won;
}

}  // namespace velmoria::stats
