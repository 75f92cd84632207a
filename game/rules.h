#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "cards/card.h"
#include "game/pile_groups.h"

namespace velmoria {

// The rules of the patience, each written here once; the engine, its checker and the models
// of the greedy player and the solver all read them from here.

// How a row is built: the rank its piles are founded with (the deal lays these out), the step
// from each card to the next one it takes, and the last rank it takes. Going down, the king
// comes after the ace.
struct TRowRule {
  std::int32_t Founding;
  std::int32_t Step;
  std::int32_t Last;
};

// Indexed by row (kTopRow, kBottomRow): the top row 5, 4, 3, 2, A, K; the bottom row 6, 7 ... Q.
inline constexpr auto kRowRules = std::to_array<TRowRule>({
    {kFive, -1, kKing},
    {kSix, +1, kQueen},
});
inline constexpr auto kRowCount = static_cast<std::int32_t>(kRowRules.size());
static_assert(kTopRow == 0, "the row rules are indexed by row");
static_assert(kBottomRow == 1, "the row rules are indexed by row");

// The rank a pile of the row takes on a card of this rank; it takes nothing on its last rank.
constexpr std::int32_t NextRank(const TRowRule& rule, std::int32_t rank) {
  if (rule.Step == -1 && rank == kAce) return kKing;
  return rank + rule.Step;
}

// The ranks of a row's pile from its founding card up, and how many they are.
struct TRowRanks {
  std::array<std::int32_t, kRankCount> Ranks{};
  std::int32_t Count = 0;
  constexpr const std::int32_t* begin() const { return Ranks.data(); }
  constexpr const std::int32_t* end() const { return Ranks.data() + Count; }
};

// Worked out once from the rules, since the solver reads them in its inner loops.
inline constexpr std::array<TRowRanks, kRowCount> kRowRanks = [] {
  std::array<TRowRanks, kRowCount> rows{};
  for (std::int32_t row = 0; row < kRowCount; ++row) {
    const TRowRule& rule = kRowRules[row];
    TRowRanks& ranks = rows[row];
    for (std::int32_t rank = rule.Founding;; rank = NextRank(rule, rank)) {
      ranks.Ranks[ranks.Count++] = rank;
      if (rank == rule.Last) break;
    }
  }
  return rows;
}();

constexpr const TRowRanks& RowRanks(std::int32_t row) {
  return kRowRanks[row];
}

// How high a card of this rank stands on a pile of the row (0 for its founding card), or -1
// when the row never takes it.
constexpr std::int32_t HeightOnRow(std::int32_t row, std::int32_t rank) {
  const TRowRanks& ranks = RowRanks(row);
  for (std::int32_t height = 0; height < ranks.Count; ++height) {
    if (ranks.Ranks[height] == rank) return height;
  }
  return -1;
}

// Where a rank goes: the row whose piles take it (founding cards included), and how high it
// stands there.
struct TRankPlace {
  std::int32_t Row;
  std::int32_t Height;
};

// For each rank 0 ... 12; looked up, since the models ask it for every card they deal.
inline constexpr std::array<TRankPlace, kRankCount> kRankPlaces = [] {
  std::array<TRankPlace, kRankCount> places{};
  for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
    const std::int32_t row = HeightOnRow(kTopRow, rank) >= 0 ? kTopRow : kBottomRow;
    places[rank] = {row, HeightOnRow(row, rank)};
  }
  return places;
}();

// The fives and sixes are laid out by the deal; every other card is dealt.
constexpr bool IsFoundingRank(std::int32_t rank) {
  return rank == kRowRules[kTopRow].Founding || rank == kRowRules[kBottomRow].Founding;
}

// Cards a pile of the row takes after its founding card: 5 on the top row, 6 on the bottom one.
constexpr std::int32_t CardsToLay(std::int32_t row) {
  return RowRanks(row).Count - 1;
}
inline constexpr std::int32_t kMostCardsToLay =
    std::max(CardsToLay(kTopRow), CardsToLay(kBottomRow));

// The strict deal lays each row's founding cards by suit in the columns clubs, diamonds,
// spades, hearts, twice over: a suit's second card goes four columns further right.
inline constexpr auto kStrictColumn = std::to_array<std::int32_t>({0, 1, 3, 2});
inline constexpr std::int32_t kSecondCopyShift = kSuitCount;
static_assert(kStrictColumn.size() == kSuitCount, "every suit has its column");
// The column of a suit's first (copy 0) or second (copy 1) founding card in the strict deal.
constexpr std::int32_t StrictColumn(std::int32_t suit, std::int32_t copy) {
  return kStrictColumn[suit] + copy * kSecondCopyShift;
}

// The deck is dealt through twice: the first pass, and one more after the waste is turned over.
inline constexpr std::int32_t kPassesPerGame = 2;

// A click on the deck deals this many cards onto the waste, and the new deal turns as many.
inline constexpr std::int32_t kCardsPerDeal = 1;

// When a pass is over the waste is turned over: each of its cards goes back into the lowest
// empty deck slot of its own suit and rank, and the deck deals its slots in order. So the next
// pass keeps the order the cards were first dealt in, and a card left once comes where the
// first of its two copies came. `firstPass` lists the cards of the first pass as kinds
// (0 ... kinds-1), `left[kind]` how many of each the waste still holds; `keep(position)` is
// called for the positions of the first pass that the next pass deals again, in order.
// MarkDealtAgain tells it for every position, `mark(position, kept)`: a caller can then
// write each card and count the kept ones, without a branch that would guess wrong at
// nearly every other card.
template <typename TKind, typename TLeft, typename TMark>
constexpr void MarkDealtAgain(std::span<const TKind> firstPass, const TLeft& left, TMark&& mark) {
  TLeft seen{};
  for (std::size_t position = 0; position < firstPass.size(); ++position) {
    const TKind kind = firstPass[position];
    mark(static_cast<std::int32_t>(position), ++seen[kind] <= left[kind]);
  }
}
template <typename TKind, typename TLeft, typename TKeep>
constexpr void DealtAgain(std::span<const TKind> firstPass, const TLeft& left, TKeep&& keep) {
  MarkDealtAgain(firstPass, left, [&keep](std::int32_t position, bool kept) {
    if (kept) keep(position);
  });
}

}  // namespace velmoria
