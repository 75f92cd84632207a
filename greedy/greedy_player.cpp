#include "greedy/greedy_player.h"

#include <stdexcept>
#include <string>

namespace velmoria::greedy {

namespace {

// A game deals at most every card in each of its two passes and lays each card once; the
// moves that only end a pass (a deck click on the empty deck, a pile click with the card
// picked up) are a few a game, and the spare 16 covers them many times over.
constexpr int kMoveLimit = 2 * kDealtCards + kDealtCards + 16;

void Click(TGame& game, const TGreedyClicks& clicks) {
  for (int i = 0; i < clicks.Count; ++i) {
    game.Click(TMouseButton::mbLeft, clicks.Points[i].X, clicks.Points[i].Y);
  }
}

}  // namespace

bool TGameTable::WasteTop(TCard& card) const {
  // The game counts the waste's cards, which fill its slots from the first: its top is read
  // from its slot, without the scan of the pile for it.
  const std::int32_t count = Game.GetWasteCount();
  if (count <= 0) return false;
  card = Game.GetPiles()[kWasteGroup][kWastePile][count - 1];
  return true;
}

TSuitColumns TGameTable::SuitColumns(std::int32_t row, std::int32_t suit) const {
  TSuitColumns columns;
  for (std::int32_t column = 0; column < kColumnCount; ++column) {
    // The five or six at the bottom of the pile gives its suit; read from its slot, without
    // the scan for the pile's top.
    if (Game.GetPiles()[row][column].front().Suit == suit) {
      columns.Columns[columns.Count++] = static_cast<std::int8_t>(column);
    }
  }
  return columns;
}

TGreedyClicks GreedyClicks(const TGame& game) {
  if (const auto pile = PileForWaste(TGameTable(game))) {
    return {{kWasteClick, PileClickPoint(pile->Row, pile->Column)}, 2, true, *pile};
  }
  // The flag first: it is read at once, while the deck's slots are scanned.
  if (!game.GetDeckRunOut() || game.GetDeck().HasCards()) return {{kDeckClick}, 1, false, {}};
  // The deck ran out and nothing fits, but the pass was counted off in a click that still
  // had a move: only a pile click with a card picked up ends the pass now.
  return {{kWasteClick, PileClickPoint(kTopRow, 0)}, 2, false, {}};
}

void GreedyStep(TGame& game) {
  Click(game, GreedyClicks(game));
}

TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view) {
  return PlayGreedyGame(game, view, kMoveLimit);
}

TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view, int moveLimit) {
  TGreedyResult result;
  const int verdicts = view.Verdicts;
  const int wins = view.Wins;
  for (int moves = 0; view.Verdicts == verdicts; ++moves) {
    if (moves == moveLimit) {
      // A game that outlasts every move it can have is a fault of the player or the game, not
      // a loss to be counted.
      throw std::logic_error("the greedy player made " + std::to_string(moveLimit) +
                             " moves without a verdict");
    }
    const TGreedyClicks clicks = GreedyClicks(game);
    if (clicks.Lays) ++result.CardsLaid;
    Click(game, clicks);
  }
  result.Won = view.Wins > wins;
  return result;
}

}  // namespace velmoria::greedy
