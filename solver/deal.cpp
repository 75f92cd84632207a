#include "solver/deal.h"

#include "cards/shuffled_slots.h"
#include "game/game.h"
#include "game/rules.h"

namespace velmoria::solver {

namespace {

// The columns of each pair in the strict deal, the left one first: the same in every game.
constexpr std::array<std::array<std::int32_t, 2>, kPairCount> kStrictColumns = [] {
  std::array<std::array<std::int32_t, 2>, kPairCount> columns{};
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
      columns[row * kSuitCount + suit] = {StrictColumn(suit, 0), StrictColumn(suit, 1)};
    }
  }
  return columns;
}();
static_assert(kSecondCopyShift > 0, "a suit's second column lies right of its first");

}  // namespace

TDeal ReadDeal(std::uint32_t seed) {
  // The deck's shuffle alone: building the whole game for each deal cost a fifth of the
  // solver's set-up. The deck deals its slots in order, the fives and sixes left out.
  TDeal deal;
  deal.Seed = seed;
  int dealt = 0;
  for (const std::uint8_t kind : ShuffledSlots(seed)) {
    const TCard card = KindCard(kind);
    if (!IsFoundingRank(card.Rank)) deal.Order[dealt++] = card;
  }
  deal.Columns = kStrictColumns;
  return deal;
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
