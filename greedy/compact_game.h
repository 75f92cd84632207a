#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cards/card.h"
#include "cards/deck.h"
#include "game/game.h"
#include "game/geometry.h"
#include "greedy/greedy_rule.h"

namespace velmoria::greedy {

// The first game of a seed reduced to what the greedy player looks at, one byte a card: the
// pass's order, the waste and the tops of the 16 row piles. The engine's game clears 17 × 9 ×
// 104 slots for every new deal and scans its deck on every click; this one plays the same game
// in a few microseconds. The engine stays the judge: the statistics replay each won deal
// through it, and a test plays thousands of seeds both ways.
class TCompactGame {
 public:
  // Shuffles the deck as a window built with this seed does for its first game, lays the
  // fives and sixes out in the strict deal's columns and the first card on the waste.
  explicit TCompactGame(std::uint32_t seed);

  // What the greedy rule reads.
  bool WasteTop(TCard& card) const;
  const TSuitColumns& SuitColumns(std::int32_t row, std::int32_t suit) const {
    return Layout->Columns[row][suit];
  }
  TCard Top(std::int32_t row, std::int32_t column) const {
    const int pile = row * kColumnCount + column;
    return TCard(Layout->Suit[pile], TopRank[pile]);
  }

  // Moves the waste's top card onto a row pile that takes it.
  void Lay(TRowPile pile);
  // Deals the next card of the pass onto the waste; false when the pass has none left.
  bool Deal();
  // Turns the waste over for the second pass; false after it.
  bool TurnOver();
  int CardsLaid() const { return Laid; }

 private:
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
    std::array<std::uint8_t, kRowPileCount> Suit{};
    std::array<std::array<TSuitColumns, kSuitCount>, 2> Columns{};
  };
  static const TLayout& StrictLayout();
  const TLayout* Layout;
  std::array<std::uint8_t, kRowPileCount> TopRank{};
  int Laid = 0;
};

// The deck's first shuffle for a seed, slot by slot as suit * 13 + rank: the deck's own
// generator and shuffle, run on one byte a slot for speed.
std::array<std::uint8_t, kDeckSize> ShuffledSlots(std::uint32_t seed);

// The greedy player's game on the compact model; with `lays`, the piles it laid on, in order.
TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays = nullptr);

}  // namespace velmoria::greedy
