#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"
#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::solver {

// The clicks a person makes to play a line: the deck for a deal; the waste, then the pile, for
// a lay.
std::vector<TPoint> LineClicks(const TDeal& deal, const std::vector<TMove>& line);

// What the real game did with a line.
struct TLinePlay {
  // Every lay of the line moved the waste's card onto the pile.
  bool EveryLayTook = true;
  // The verdict came with the line's last click, not before and not after.
  bool VerdictAtLastClick = false;
  bool Won = false;
};

// Builds the game as the window does with the deal's seed and plays the line through the
// same mouse events a person's clicks send.
TLinePlay PlayLine(const TDeal& deal, const std::vector<TMove>& line);
// Plays the line on a game just dealt whose view is `view`.
TLinePlay PlayLine(TGame& game, const TQuietView& view, const TDeal& deal,
                   const std::vector<TMove>& line);

}  // namespace velmoria::solver
