#pragma once

#include <string>
#include <vector>

#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::stats {

// The winning line as a script for `velmoria-replay --seed <deal's seed>`, each move after a
// comment that says it in words, in the tool's own language: "# deal" before the click on the
// deck; before the clicks of a lay, the card and the pile with the card it shows, such as
// "# lay queen of hearts on the bottom row, pile 2: jack of hearts".
std::string DescribedScript(const solver::TDeal& deal, const std::vector<solver::TMove>& line);

// A card as the script names it: "queen of hearts".
std::string CardWords(TCard card);

}  // namespace velmoria::stats
