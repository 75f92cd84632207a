#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "cards/card.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/placement.h"

namespace velmoria::greedy {

struct TRowPile {
  std::int32_t Row = kTopRow;
  std::int32_t Column = 0;
  friend constexpr bool operator==(const TRowPile&, const TRowPile&) = default;
};

// The columns of a row whose piles hold one suit, from the left.
struct TSuitColumns {
  std::array<std::int8_t, kColumnCount> Columns{};
  int Count = 0;
  const std::int8_t* begin() const { return Columns.data(); }
  const std::int8_t* end() const { return Columns.data() + Count; }
};

// Columns of a row as bits: column c is bit c.
using TColumnBits = std::uint32_t;

// The greedy player's one rule: the waste's top card goes on the first row pile that takes it,
// in the order the game scans them (the top row, then the bottom one, each from the left); when
// no pile takes it, the next card is dealt. Nothing else is ever weighed.
//
// `table` is the game or a model of it; it answers WasteTop(TCard&) (false for an empty
// waste) and ColumnsTaking(row, card) (the columns of the row whose piles take the card).
// The pile comes as a number, row * 8 + column, or kNoPile: a model can then move without a
// branch on it (whether some pile takes the card is a coin toss that the processor would
// guess wrong half the time). PileForWaste below gives it as a pile.
inline constexpr int kNoPile = kRowPileCount;
template <typename TTableView>
[[gnu::always_inline]] inline int FirstPileTaking(const TTableView& table) {
  TCard waste;
  if (!table.WasteTop(waste)) return kNoPile;
  // Both rows in one word, the top row's bits below the bottom row's: the lowest bit is the
  // first pile the game scans. One test for the whole look, instead of one for each pile.
  static_assert(kTopRow == 0 && kBottomRow == 1, "the top row is scanned first");
  const TColumnBits taking =
      table.ColumnsTaking(kTopRow, waste) | table.ColumnsTaking(kBottomRow, waste) << kColumnCount;
  // With a bit for kNoPile above the piles' the count needs no test for none.
  static_assert(kRowCount * kColumnCount == kNoPile, "kNoPile's bit is above the piles'");
  return std::countr_zero(taking | TColumnBits{1} << kNoPile);
}

template <typename TTableView>
std::optional<TRowPile> PileForWaste(const TTableView& table) {
  const int first = FirstPileTaking(table);
  if (first == kNoPile) return std::nullopt;
  return TRowPile{first / kColumnCount, first % kColumnCount};
}

// ColumnsTaking for a table that knows its piles' top cards (`topOf(column)`): the game's own
// placement rule on the piles of the card's suit; a pile holds one suit, so the other suits'
// piles need no look.
template <typename TTopOf>
TColumnBits ColumnsTakingByTop(std::int32_t row, TCard card, const TSuitColumns& columns,
                               TTopOf&& topOf) {
  TColumnBits taking = 0;
  for (std::int32_t column : columns) {
    const TCard top = topOf(column);
    if (FitsRowPile(row, card.Suit, card.Rank, top.Suit, top.Rank)) taking |= 1u << column;
  }
  return taking;
}

// What the greedy player makes of a game.
struct TGreedyResult {
  bool Won = false;
  // Cards laid on the rows during the game, 0 ... 88.
  std::int32_t CardsLaid = 0;
};

}  // namespace velmoria::greedy
