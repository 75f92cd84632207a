#pragma once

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

// The greedy player's one rule: the waste's top card goes on the first row pile that takes it,
// in the order the game scans them (the top row, then the bottom one, each from the left); when
// no pile takes it, the next card is dealt. Nothing else is ever weighed.
//
// `table` is the game or a model of it; it answers WasteTop(TCard&) (false for an empty
// waste), PileSuit(row, column) (the suit of the pile's five or six) and Top(row, column).
template <typename TTableView>
std::optional<TRowPile> PileForWaste(const TTableView& table) {
  TCard waste;
  if (!table.WasteTop(waste)) return std::nullopt;
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      // A pile holds one suit, that of its five or six: the other suits need no look.
      if (table.PileSuit(row, column) != waste.Suit) continue;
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
