#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"
#include "greedy/greedy_rule.h"

namespace velmoria::greedy {

// The game as the greedy rule reads it.
class TGameTable {
 public:
  explicit TGameTable(const TGame& game) : Game(game) {}
  bool WasteTop(TCard& card) const;
  // The piles of that suit, whose five or six is of it.
  TSuitColumns SuitColumns(std::int32_t row, std::int32_t suit) const;
  TColumnBits ColumnsTaking(std::int32_t row, TCard card) const {
    return ColumnsTakingByTop(row, card, SuitColumns(row, card.Suit),
                              [&](std::int32_t column) { return Game.PeekTopCard(row, column); });
  }

 private:
  const TGame& Game;
};

// The left clicks of the greedy player's next move in this game.
struct TGreedyClicks {
  std::array<TPoint, 2> Points{};
  int Count = 0;
  // The move lays the waste's card on Pile: the waste click picks it up, the pile click
  // takes it.
  bool Lays = false;
  TRowPile Pile;
};
TGreedyClicks GreedyClicks(const TGame& game);

// Makes the greedy player's next move.
void GreedyStep(TGame& game);

// Plays the game in progress to its verdict with greedy moves, through the same clicks a
// person makes. The game must report to `view`; afterwards the next game has been dealt.
// Throws std::logic_error when no verdict comes within the moves a game can have (or within
// `moveLimit` moves).
TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view);
TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view, int moveLimit);

}  // namespace velmoria::greedy
