#include "tools/autoplay/greedy_player.h"

#include "game/placement.h"

namespace velmoria::autoplay {

namespace {

// A game has at most 88 cards to deal in each of two passes and 88 to lay, two clicks each.
constexpr std::int32_t kClickLimit = 2 * 88 + 2 * 88 + 16;

void Click(TGame& game, TPoint point) {
  game.FormMouseUp(TMouseButton::mbLeft, point.X, point.Y);
}

// The greedy step with the fit already looked for.
void Step(TGame& game, bool fits, std::int32_t group, std::int32_t pile) {
  if (fits) {
    Click(game, kWasteClick);
    Click(game, PileClickPoint(group, pile));
    return;
  }
  if (game.Deck.HasCards() || !game.DeckRunOut) {
    Click(game, kDeckClick);
    return;
  }
  // The deck ran out and nothing fits, but the pass was counted off in a click that still
  // had a move: only a pile click with a card picked up ends the pass now.
  Click(game, kWasteClick);
  Click(game, PileClickPoint(kTopRow, 0));
}

}  // namespace

bool FindFit(const TGame& game, std::int32_t& group, std::int32_t& pile) {
  if (!game.PileHasCards(kWasteGroup, kWastePile)) return false;
  const TCard waste = game.PeekTopCard(kWasteGroup, kWastePile);
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      // A pile holds one suit, that of its five or six: the other suits need no look.
      if (game.Piles[row][column][0].Suit != waste.Suit) continue;
      const TCard top = game.PeekTopCard(row, column);
      if (FitsRowPile(row, waste.Suit, waste.Rank, top.Suit, top.Rank)) {
        group = row;
        pile = column;
        return true;
      }
    }
  }
  return false;
}

void GreedyStep(TGame& game) {
  std::int32_t group = 0;
  std::int32_t pile = 0;
  const bool fits = FindFit(game, group, pile);
  Step(game, fits, group, pile);
}

TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view) {
  TGreedyResult result;
  const int verdicts = view.Verdicts;
  const int wins = view.Wins;
  for (; view.Verdicts == verdicts && result.Clicks < kClickLimit; ++result.Clicks) {
    std::int32_t group = 0;
    std::int32_t pile = 0;
    // A card that fits is always laid: the waste click picks it up, the pile click takes it.
    const bool fits = FindFit(game, group, pile);
    if (fits) ++result.CardsLaid;
    Step(game, fits, group, pile);
  }
  result.Won = view.Wins > wins;
  return result;
}

}  // namespace velmoria::autoplay
