#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::solver {

// A line played on the solver's model of the table, with its outcome there.
struct TModelLine {
  std::vector<TMove> Moves;
  bool Won = false;
  // Cards laid on the rows by the end of the game, 0 ... 88.
  int CardsLaid = 0;
};

// Plays a deal on the model without searching: while the deck holds cards, `layNow` decides
// whether a card that fits is laid or dealt over; once it is empty the lays are forced, as in
// the game.
TModelLine PlayModel(const TDeal& deal, const std::function<bool()>& layNow);

// The player who lays every card at once.
inline TModelLine PlayModelGreedy(const TDeal& deal) {
  return PlayModel(deal, [] { return true; });
}

}  // namespace velmoria::solver
