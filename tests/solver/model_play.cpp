/*
 * Plays one deal on the table model and records the moves that lead to its end. Each round of the
 * loop makes one lay or deal while the deck holds cards; once it is empty, all forced lays come
 * first, then the end or the turn-over.
 */
#include "tests/solver/model_play.h"

#include "solver/table_model.h"

namespace velmoria::solver {

namespace {

void LayTop(TTable& table, int side, std::vector<TMove>& moves) {
  const int position = table.Lay(side);
  moves.push_back({TMove::TKind::Lay,
                   static_cast<std::int8_t>(PairOf(table.Current().Kind[position])),
                   static_cast<std::int8_t>(side)});
}

}  // namespace

TModelLine PlayModel(const TDeal& deal, const std::function<bool()>& layNow) {
  TTable table(deal);
  TModelLine line;
  for (;;) {
    if (table.DeckEmpty()) {
      // Asked again after each lay, since a lay can make another card fit; a negative side means
      // none does.
      for (int side = table.FitSide(); side >= 0; side = table.FitSide()) {
        LayTop(table, side, line.Moves);
      }
      if (table.LastPass()) break;
      // The turn-over itself adds no move to the line.
      table.TurnOver();
      if (table.DeckEmpty()) {
        // Nothing was left to turn over: the click on the empty deck brings the verdict.
        line.Moves.push_back({TMove::TKind::Deal, 0, 0});
        break;
      }
      continue;
    }
    const int side = table.FitSide();
    if (side >= 0 && layNow()) {
      LayTop(table, side, line.Moves);
      continue;
    }
    table.Deal();
    line.Moves.push_back({TMove::TKind::Deal, 0, 0});
  }
  line.Won = table.Complete();
  line.CardsLaid = table.LaidTotal;
  return line;
}

}  // namespace velmoria::solver
