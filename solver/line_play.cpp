#include "solver/line_play.h"

#include <memory>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"

namespace velmoria::solver {

std::vector<TPoint> LineClicks(const TDeal& deal, const std::vector<TMove>& line) {
  std::vector<TPoint> clicks;
  clicks.reserve(2 * line.size());
  for (const TMove& move : line) {
    if (move.Kind == TMove::TKind::Deal) {
      clicks.push_back(kDeckClick);
      continue;
    }
    const std::int32_t row = RowOfPair(move.Pair);
    clicks.push_back(kWasteClick);
    clicks.push_back(PileClickPoint(row, deal.Columns[move.Pair][move.Side]));
  }
  return clicks;
}

namespace {

// Cards on the two rows; they leave only when a new game is dealt.
int RowCards(const TGame& game) {
  int cards = 0;
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      cards += static_cast<int>(game.PileCards(row, column).size());
    }
  }
  return cards;
}

}  // namespace

TLinePlay PlayLine(const TDeal& deal, const std::vector<TMove>& line) {
  TQuietView view;
  auto game = std::make_unique<TGame>(view, deal.Seed);
  return PlayLine(*game, view, deal, line);
}

TLinePlay PlayLine(TGame& game, const TQuietView& view, const TDeal& deal,
                   const std::vector<TMove>& line) {
  const int verdictsBefore = view.Verdicts;
  const int winsBefore = view.Wins;
  TLinePlay play;
  const std::vector<TPoint> clicks = LineClicks(deal, line);
  for (const TPoint& click : clicks) {
    // The game must not end before the line does.
    if (view.Verdicts > verdictsBefore) return play;
    const bool pileClick = click.Y < kWastePlace.Y;
    const int before = pileClick ? RowCards(game) : 0;
    game.Click(TMouseButton::mbLeft, click.X, click.Y);
    // A verdict deals the next game at once; the verdict itself then tells how it went.
    if (pileClick && view.Verdicts == verdictsBefore && RowCards(game) != before + 1) {
      play.EveryLayTook = false;
    }
  }
  play.VerdictAtLastClick = view.Verdicts == verdictsBefore + 1;
  play.Won = view.Wins == winsBefore + 1;
  return play;
}

}  // namespace velmoria::solver
