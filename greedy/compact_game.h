#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cards/card.h"
#include "cards/deck.h"
#include "cards/shuffle.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/rules.h"
#include "greedy/greedy_rule.h"

namespace velmoria::greedy {

// The deck's slots after a shuffle, one byte a slot: suit * 13 + rank.
using TDeckBytes = std::array<std::uint8_t, kDeckSize>;

// The first game of a seed reduced to what the greedy player looks at, one byte a card: the
// pass's order, the waste and the rank each of the 16 row piles takes next. The engine's game
// clears 17 × 9 × 104 slots for every new deal and scans its deck on every click; this one
// plays the same game in a few microseconds. The engine stays the judge: the statistics replay
// each won deal through it, and a test plays thousands of seeds both ways.
class TCompactGame {
 public:
  // Shuffles the deck as a window built with this seed does for its first game, lays the
  // fives and sixes out in the strict deal's columns and the first card on the waste.
  explicit TCompactGame(std::uint32_t seed);
  // The same game from the deck's slots as that shuffle leaves them (ShuffledSlots).
  explicit TCompactGame(const TDeckBytes& slots);

  // What the greedy rule reads; inline, since it asks them for every card it deals.
  bool WasteTop(TCard& card) const {
    if (WasteSize == 0) return false;
    card = kByteCards[Waste[WasteSize - 1]];
    return true;
  }
  const TSuitColumns& SuitColumns(std::int32_t row, std::int32_t suit) const {
    return Layout->Columns[row][suit];
  }
  // One compare a pile of the suit, without a branch: each pile keeps the rank it takes next.
  TColumnBits ColumnsTaking(std::int32_t row, TCard card) const {
    TColumnBits taking = 0;
    for (std::int32_t column : SuitColumns(row, card.Suit)) {
      taking |= TColumnBits{Wanted[row * kColumnCount + column] == card.Rank} << column;
    }
    return taking;
  }

  // Moves the waste's top card onto a row pile that takes it.
  void Lay(TRowPile pile) {
    const std::int32_t rank = kByteCards[Waste[--WasteSize]].Rank;
    Wanted[pile.Row * kColumnCount + pile.Column] = kWantedAfter[pile.Row][rank];
    ++Laid;
  }
  // Deals the next card of the pass onto the waste; false when the pass has none left.
  bool Deal() {
    if (Dealt == PassLength) return false;
    Waste[WasteSize++] = Pass[Dealt++];
    return true;
  }
  // Turns the waste over for the second pass; false after it. Inline too, so that the game's
  // counters need not go through memory for a call.
  bool TurnOver() {
    if (SecondPass) return false;
    std::array<std::uint8_t, kPackSize> left{};
    for (int i = 0; i < WasteSize; ++i) ++left[Waste[i]];
    PassLength = 0;
    DealtAgain(std::span<const std::uint8_t>(FirstPass), left,
               [this](std::int32_t position) { Pass[PassLength++] = FirstPass[position]; });
    Dealt = 0;
    WasteSize = 0;
    SecondPass = true;
    return true;
  }
  int CardsLaid() const { return Laid; }

 private:
  // A card byte's card.
  static constexpr std::array<TCard, kPackSize> kByteCards = [] {
    std::array<TCard, kPackSize> cards{};
    for (std::int32_t byte = 0; byte < kPackSize; ++byte) {
      cards[byte] = TCard(byte / kRankCount, byte % kRankCount);
    }
    return cards;
  }();
  // The rank a pile of the row takes once a card of this rank is on it; -1, a rank no card
  // has, once the row's last rank is up.
  static constexpr std::array<std::array<std::int8_t, kRankCount>, kRowCount> kWantedAfter = [] {
    std::array<std::array<std::int8_t, kRankCount>, kRowCount> wanted{};
    for (std::int32_t row = 0; row < kRowCount; ++row) {
      for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
        const TRowRule& rule = kRowRules[row];
        wanted[row][rank] = static_cast<std::int8_t>(rank == rule.Last ? -1 : NextRank(rule, rank));
      }
    }
    return wanted;
  }();

  // Card bytes: suit * 13 + rank.
  std::array<std::uint8_t, kDealtCards> FirstPass{};
  std::array<std::uint8_t, kDealtCards> Pass{};
  int PassLength = 0;
  int Dealt = 0;
  bool SecondPass = false;
  std::array<std::uint8_t, kDealtCards> Waste{};
  int WasteSize = 0;
  // Where the strict deal puts each suit's five and six, the same in every game.
  struct TLayout {
    std::array<std::array<TSuitColumns, kSuitCount>, kRowCount> Columns{};
  };
  static const TLayout& StrictLayout();
  const TLayout* Layout;
  // By pile, row * 8 + column.
  std::array<std::int8_t, kRowPileCount> Wanted{};
  int Laid = 0;
};

// The deck's first shuffle for a seed, slot by slot as suit * 13 + rank: the deck's own
// generator and shuffle, run on one byte a slot for speed.
TDeckBytes ShuffledSlots(std::uint32_t seed);
// The same for kShuffleLanes seeds from `first` on (past 4294967295 on from 0), shuffled side
// by side.
std::array<TDeckBytes, kShuffleLanes> ShuffledSlotLanes(std::uint32_t first);

// The greedy player's game on the compact model; with `lays`, the piles it laid on, in order.
TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays = nullptr);
TGreedyResult PlayCompactGreedy(TCompactGame& game, std::vector<TRowPile>* lays = nullptr);

}  // namespace velmoria::greedy
