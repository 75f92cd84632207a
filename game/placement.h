#pragma once

#include <cstdint>

#include "game/pile_groups.h"
#include "game/rules.h"

namespace velmoria {

// A pile of the row takes the next rank of its row in its own suit, and nothing once its last
// rank is up: the top row takes no queen on its king, the bottom row no king on its queen.
template <std::int32_t Row>
constexpr bool FitsRow(std::int32_t suit, std::int32_t rank, std::int32_t topSuit,
                       std::int32_t topRank) {
  // The row's rule as constants, so that the greedy player's millions of looks compare with
  // immediates instead of loading the table.
  constexpr TRowRule kRule = kRowRules[Row];
  return suit == topSuit && rank == NextRank(kRule, topRank) && topRank != kRule.Last;
}

// Only the two rows take cards; no other pile is a target.
constexpr bool FitsRowPile(std::int32_t group, std::int32_t suit, std::int32_t rank,
                           std::int32_t topSuit, std::int32_t topRank) {
  if (group == kTopRow) return FitsRow<kTopRow>(suit, rank, topSuit, topRank);
  if (group == kBottomRow) return FitsRow<kBottomRow>(suit, rank, topSuit, topRank);
  return false;
}

}  // namespace velmoria
