// Stand-in until the solver library is rebuilt: the statistics tool's solver, which has no
// time budget, searches every deal to the end. The budget is not kept.
#include "solver/winnable.h"

#include <memory>

#include "tools/stats/deal.h"
#include "tools/stats/solver.h"

namespace velmoria::solver {

TWinnable ProveWinnable(const TGame& game, std::chrono::milliseconds /*budget*/) {
  // The solver's tables are large; kept off the stack.
  auto search = std::make_unique<stats::TSolver>();
  return search->Solve(stats::ReadDeal(game, 0)) ? TWinnable::Yes : TWinnable::No;
}

}  // namespace velmoria::solver
