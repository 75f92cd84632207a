#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cards/card.h"
#include "cards/card_kind.h"
#include "cards/deck.h"
#include "cards/shuffled_slots.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/rules.h"
#include "greedy/greedy_rule.h"

namespace velmoria::greedy {

// The model's piles as bits, and the kinds their piles take next.
namespace compact {

// Where a pile's bits go once it takes no more.
inline constexpr std::uint8_t kSpareKind = kKindRankMask;

// The piles as bits, the top row's below the bottom row's, as the rule reads them.
using TPileBits = std::uint16_t;
static_assert(kRowCount * kColumnCount <= 16, "every pile has a bit");
inline constexpr TColumnBits kRowBits = (1u << kColumnCount) - 1;

// The kind a pile of the row takes once a card of this kind is on it: the next rank of the
// row in the same suit, kSpareKind once its last rank is up.
inline constexpr std::array<std::array<std::uint8_t, kCardKindCount>, kRowCount> kNextKind = [] {
  std::array<std::array<std::uint8_t, kCardKindCount>, kRowCount> next{};
  for (std::int32_t row = 0; row < kRowCount; ++row) {
    const TRowRule& rule = kRowRules[row];
    for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
      for (std::int32_t rank = 0; rank <= kKindRankMask; ++rank) {
        const bool card = rank < kRankCount && rank != rule.Last;
        next[row][CardKind(suit, rank)] = card ? CardKind(suit, NextRank(rule, rank)) : kSpareKind;
      }
    }
  }
  return next;
}();

// The same by the pile a card is laid on, row * 8 + column, so that a move reads it without
// working out the row; for kNoPile, whose bit is none, the kind itself.
inline constexpr std::array<std::array<std::uint8_t, kCardKindCount>, kNoPile + 1> kNextKindOnPile =
    [] {
      std::array<std::array<std::uint8_t, kCardKindCount>, kNoPile + 1> next{};
      for (int pile = 0; pile < kNoPile; ++pile) next[pile] = kNextKind[pile / kColumnCount];
      for (int kind = 0; kind < kCardKindCount; ++kind) {
        next[kNoPile][kind] = static_cast<std::uint8_t>(kind);
      }
      return next;
    }();

}  // namespace compact

// The first game of a seed reduced to what the greedy player looks at, one byte a card: the
// pass's order, the waste and, for each card, the row piles that take it now. The engine's
// game clears 17 × 9 × 104 slots for every new deal and scans its deck on every click; this
// one plays the same game in a few microseconds. The engine stays the judge: the statistics
// replay each won deal through it, and a test plays thousands of seeds both ways.
class TCompactGame {
 public:
  using TPileBits = compact::TPileBits;

  // Shuffles the deck as a window built with this seed does for its first game, lays the
  // fives and sixes out in the strict deal's columns and the first card on the waste.
  explicit TCompactGame(std::uint32_t seed);
  // The same game from the deck's slots as that shuffle leaves them (ShuffledSlots).
  explicit TCompactGame(const TDeckBytes& slots);

  // What the greedy rule reads; inline, since it asks them for every card it deals.
  bool WasteTop(TCard& card) const { return TTable{Cards, Counters}.WasteTop(card); }
  // One load, the piles that take each card kept up to date as cards are laid.
  TColumnBits ColumnsTaking(std::int32_t row, TCard card) const {
    return TTable{Cards, Counters}.ColumnsTaking(row, card);
  }

  // The rule's move: the waste's top card onto pile `first` (FirstPileTaking), or with
  // kNoPile the next card of the pass onto the waste. False when there was none: the pass is
  // over.
  bool Move(int first) { return Move(Cards, Counters, first); }
  // Moves the waste's top card onto a row pile that takes it.
  void Lay(TRowPile pile) { Move(pile.Row * kColumnCount + pile.Column); }
  // Deals the next card of the pass onto the waste; false when the pass has none left.
  bool Deal() { return Move(kNoPile); }
  // Turns the waste over for the second pass; false after it.
  bool TurnOver() { return TurnOver(Cards, Counters); }
  int CardsLaid() const { return static_cast<int>(Counters.Laid); }

  // Plays the game to its end by the greedy rule; `record(first)` hears each move's pile
  // (FirstPileTaking's answer).
  template <typename TRecord>
  void PlayGreedy(TRecord&& record) {
    // The counters in a local of their own, apart from the cards: no store of a card byte
    // can then reach them, and they stay in registers from one move to the next.
    TCounters counters = Counters;
    for (;;) {
      const int first = FirstPileTaking(TTable{Cards, counters});
      record(first);
      if (!Move(Cards, counters, first) && !TurnOver(Cards, counters)) break;
    }
    Counters = counters;
  }
  // Two games played so, a move of each in turn: the processor overlaps their chains of
  // moves, each of which waits on the last.
  static void PlayGreedyPair(TCompactGame& one, TCompactGame& other) {
    TCounters oneCounters = one.Counters;
    TCounters otherCounters = other.Counters;
    bool onePlays = true;
    bool otherPlays = true;
    while (onePlays && otherPlays) {
      onePlays = Step(one.Cards, oneCounters);
      otherPlays = Step(other.Cards, otherCounters);
    }
    while (onePlays) onePlays = Step(one.Cards, oneCounters);
    while (otherPlays) otherPlays = Step(other.Cards, otherCounters);
    one.Counters = oneCounters;
    other.Counters = otherCounters;
  }

 private:
  // Card kinds; Pass and Waste have a spare slot for the card Move writes either way.
  struct TCards {
    std::array<std::uint8_t, kDealtCards> FirstPass{};
    std::array<std::uint8_t, kDealtCards + 1> Pass{};
    // From Waste[1] up; Waste[0] is below an empty waste.
    std::array<std::uint8_t, kDealtCards + 2> Waste{};
    // By card kind, the piles that take it.
    std::array<TPileBits, kCardKindCount> Taking{};
  };
  // Unsigned, so that they index the cards without a widening at each move.
  struct TCounters {
    std::uint32_t PassLength = 0;
    std::uint32_t Dealt = 0;
    std::uint32_t WasteSize = 0;
    std::uint32_t Laid = 0;
    bool SecondPass = false;
  };
  // The game as the rule reads it.
  struct TTable {
    const TCards& Cards;
    const TCounters& Counters;
    bool WasteTop(TCard& card) const {
      if (Counters.WasteSize == 0) return false;
      card = KindCard(Cards.Waste[Counters.WasteSize]);
      return true;
    }
    TColumnBits ColumnsTaking(std::int32_t row, TCard card) const {
      return (Cards.Taking[CardKind(card)] >> (row * kColumnCount)) & compact::kRowBits;
    }
  };

  // Written without a branch on whether the move lays or deals, since that is the game's
  // coin toss at nearly every card.
  [[gnu::always_inline]] static bool Move(TCards& cards, TCounters& counters, int first) {
    // No pile's bit (kNoPile) is above the piles' 16.
    const auto pileBit = static_cast<TPileBits>(std::uint32_t{1} << first);
    const std::uint32_t lays = first < kNoPile ? 1 : 0;
    const std::uint32_t deals = (counters.Dealt < counters.PassLength ? 1 : 0) & (lays ^ 1);
    const std::uint8_t laid = cards.Waste[counters.WasteSize];
    // The pile no longer takes this card, and takes the next of its row (a spare kind once
    // its last rank is up).
    cards.Taking[laid] &= static_cast<TPileBits>(~pileBit);
    cards.Taking[compact::kNextKindOnPile[static_cast<std::uint32_t>(first)][laid]] |= pileBit;
    // Written either way: above the waste's top it is kept only when it was dealt.
    cards.Waste[counters.WasteSize + 1] = cards.Pass[counters.Dealt];
    counters.WasteSize += deals - lays;
    counters.Dealt += deals;
    counters.Laid += lays;
    return (lays | deals) != 0;
  }
  // One move of the rule; false once the game is over.
  [[gnu::always_inline]] static bool Step(TCards& cards, TCounters& counters) {
    return Move(cards, counters, FirstPileTaking(TTable{cards, counters})) ||
           TurnOver(cards, counters);
  }
  [[gnu::always_inline]] static bool TurnOver(TCards& cards, TCounters& counters) {
    if (counters.SecondPass) return false;
    std::array<std::uint8_t, kCardKindCount> left{};
    for (std::uint32_t i = 1; i <= counters.WasteSize; ++i) ++left[cards.Waste[i]];
    // Each card written over the next free slot (Pass has a spare one), which only a kept
    // card takes.
    std::uint32_t length = 0;
    MarkDealtAgain(std::span<const std::uint8_t>(cards.FirstPass.data(), kDealtCards), left,
                   [&](std::int32_t position, bool kept) {
                     cards.Pass[length] = cards.FirstPass[position];
                     length += kept ? 1 : 0;
                   });
    counters.PassLength = length;
    counters.Dealt = 0;
    counters.WasteSize = 0;
    counters.SecondPass = true;
    return true;
  }

  TCards Cards;
  TCounters Counters;
};

// The greedy player's game on the compact model; with `lays`, the piles it laid on, in order.
TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays = nullptr);
TGreedyResult PlayCompactGreedy(TCompactGame& game, std::vector<TRowPile>* lays = nullptr);
// Two games played to their ends side by side, each as PlayCompactGreedy plays it.
std::array<TGreedyResult, 2> PlayCompactGreedyPair(TCompactGame& one, TCompactGame& other);

}  // namespace velmoria::greedy
