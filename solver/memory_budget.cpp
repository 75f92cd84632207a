#include "solver/memory_budget.h"

namespace velmoria::solver {

bool TMemoryBudget::Take(std::size_t bytes) {
  const auto wanted = static_cast<std::int64_t>(bytes);
  std::int64_t left = Left.load();
  while (left >= wanted) {
    if (Left.compare_exchange_weak(left, left - wanted)) return true;
  }
  return false;
}

}  // namespace velmoria::solver
