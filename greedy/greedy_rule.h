#pragma once

#include <array>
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

// The greedy player's one rule: the waste's top card goes on the first row pile that takes it,
// in the order the game scans them (the top row, then the bottom one, each from the left); when
// no pile takes it, the next card is dealt. Nothing else is ever weighed.
//
// `table` is the game or a model of it; it answers WasteTop(TCard&) (false for an empty
// waste), SuitColumns(row, suit) (the piles of that suit, whose five or six is of it) and
// Top(row, column). A pile holds one suit, so the other suits' piles need no look.
template <typename TTableView>
std::optional<TRowPile> PileForWaste(const TTableView& table) {
  TCard waste;
  if (!table.WasteTop(waste)) return std::nullopt;
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column : table.SuitColumns(row, waste.Suit)) {
      const TCard top = table.Top(row, column);
      if (FitsRowPile(row, waste.Suit, waste.Rank, top.Suit, top.Rank)) {
        return TRowPile{row, column};
      }
    }
  }
  return std::nullopt;
}

// What the greedy player makes of a game.
struct TGreedyResult {
  bool Won = false;
  // Cards laid on the rows during the game, 0 ... 88.
  std::int32_t CardsLaid = 0;
};

}  // namespace velmoria::greedy
