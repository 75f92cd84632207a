#pragma once

#include <chrono>

#include "game/deal_check.h"
#include "solver/winnable.h"

namespace velmoria::solver {

// How long a deal may be searched for a winning line before it is given up.
inline constexpr std::chrono::milliseconds kWinnableBudget{50};

// True for a deal in which the solver finds a winning line within the budget; a deal it cannot
// decide in time is given up like a lost one.
inline bool IsWinnableDeal(const TGame& game) {
  return ProveWinnable(game, kWinnableBudget) == TWinnable::Yes;
}

// Takes only the deals IsWinnableDeal takes, searching each one as it is dealt.
class TWinnableDeals final : public TDealCheck {
 public:
  bool Accepts(const TGame& game) override { return IsWinnableDeal(game); }
};

}  // namespace velmoria::solver
