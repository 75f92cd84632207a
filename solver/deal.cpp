#include "solver/deal.h"

#include <memory>

#include "game/game.h"
#include "greedy/quiet_view.h"

namespace velmoria::solver {

TDeal ReadDeal(std::uint32_t seed) {
  greedy::TQuietView view;
  // The game is too large for a thread's stack to hold comfortably.
  auto game = std::make_unique<TGame>(view, seed);
  return ReadDeal(*game, seed);
}

TDeal ReadDeal(const TGame& g, std::uint32_t seed) {
  TDeal deal;
  deal.Seed = seed;
  // The deck deals its slots in order; the fives and sixes have left theirs, and the first
  // of the others is the card on the waste. The piles say where each pair's two columns are:
  // by suit in the strict deal, in the order the fives and sixes came in the random one.
  int dealt = 0;
  for (const TCard& slot : g.GetDeck().Cards) {
    if (IsFoundingRank(slot.Rank)) continue;
    deal.Order[dealt++] = TCard(slot.Suit, slot.Rank);
  }
  std::array<int, kPairCount> seen{};
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      const int pair = row * kSuitCount + g.PileCards(row, column).front().Suit;
      deal.Columns[pair][seen[pair]++] = column;
    }
  }
  return deal;
}

}  // namespace velmoria::solver
