#pragma once

#include <string>
#include <vector>

#include "solver/deal.h"
#include "solver/solver.h"

namespace velmoria::stats {

// The winning line as a script for `velmoria-replay --seed <deal's seed>`, each move after a
// comment that says it in words: "# deal" before the click on the deck; before the clicks of a
// lay, the card and the pile by the names a screen reader gives them, such as
// "# lay дама червей on Нижний ряд, 2-я стопка: валет червей".
std::string DescribedScript(const solver::TDeal& deal, const std::vector<solver::TMove>& line);

}  // namespace velmoria::stats
