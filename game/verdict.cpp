/*
 * Decides whether play can go on and, when the last pass is over, whether the game was won,
 * reading only the tops of the piles.
 */
#include "game/game.h"
#include "game/geometry.h"
#include "game/placement.h"
#include "game/rules.h"
#include "game/texts.h"

namespace velmoria {

bool TGame::CanMove() const {
  // Drawing counts as a move, so the piles matter only once the deck is empty.
  if (Deck.HasCards()) return true;
  const TCard waste = PeekTopCard(kWasteGroup, kWastePile);
  for (std::int32_t group : {kTopRow, kBottomRow}) {
    for (std::int32_t pile = 0; pile < kColumnCount; ++pile) {
      const TCard top = PeekTopCard(group, pile);
      if (FitsRowPile(group, waste.Suit, waste.Rank, top.Suit, top.Rank)) return true;
    }
  }
  return false;
}

void TGame::ShowVerdict() {
  if (DealsLeft >= 1 || Deck.HasCards()) return;
  // One unfinished pile is enough to lose: all eight top piles must show kings and all eight
  // bottom ones queens.
  bool won = true;
  for (std::int32_t pile = 0; pile < kColumnCount; ++pile) {
    // Every pile built up to its row's last rank.
    won = won && PeekTopCard(kTopRow, pile).Rank == kRowRules[kTopRow].Last;
    won = won && PeekTopCard(kBottomRow, pile).Rank == kRowRules[kBottomRow].Last;
  }
  View.ShowNote(won ? texts::kWon : texts::kLost);
}

}  // namespace velmoria
