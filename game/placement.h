#pragma once

#include <cstdint>

#include "game/pile_groups.h"
#include "game/rules.h"

namespace velmoria {

// A row pile takes the next rank of its row in its own suit, and nothing once its last rank is
// up: the top row takes no queen on its king, the bottom row no king on its queen. No other
// pile is a target.
constexpr bool FitsRowPile(std::int32_t group, std::int32_t suit, std::int32_t rank,
                           std::int32_t topSuit, std::int32_t topRank) {
  if (group != kTopRow && group != kBottomRow) return false;
  const TRowRule& rule = kRowRules[group];
  return suit == topSuit && topRank != rule.Last && rank == NextRank(rule, topRank);
}

}  // namespace velmoria
