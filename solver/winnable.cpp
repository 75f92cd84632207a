#include "solver/winnable.h"

#include <memory>

#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::solver {

namespace {

// The window's question needs far less than a whole run of statistics.
constexpr std::size_t kWinnableBytes = std::size_t{256} << 20;

// A table as NewDeal leaves it: one card on the waste, the rest in the deck, the first pass
// still to be counted off. Any other table would be read as a deal it is not.
bool JustDealt(const TGame& game) {
  return game.GetWasteCount() == kCardsPerDeal &&
         game.GetDeckCount() == kDealtCards - kCardsPerDeal &&
         game.GetDealsLeft() == kPassesPerGame && !game.GetDeckRunOut();
}

}  // namespace

TWinnable ProveWinnable(const TGame& game, std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  if (!JustDealt(game)) return TWinnable::Unknown;
  const TDeal deal = ReadDeal(game, 0);
  TMemoryBudget memory(kWinnableBytes);
  // The solver's tables are too large for a thread's stack.
  auto solver = std::make_unique<TSolver>(memory);
  solver->SetDeadline(deadline);
  if (solver->Solve(deal)) return TWinnable::Yes;
  return solver->OutOfTime() ? TWinnable::Unknown : TWinnable::No;
}

}  // namespace velmoria::solver
