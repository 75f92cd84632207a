#pragma once

#include <cstdint>

#include "cards/card.h"
#include "game/pile_groups.h"

namespace velmoria {

// The top row is built down in suit from the five to the ace and then takes the king; it takes
// no queen on its king.
constexpr bool FitsTopRow(std::int32_t suit, std::int32_t rank, std::int32_t topSuit,
                          std::int32_t topRank) {
  if (suit != topSuit) return false;
  const bool oneLower = topRank - 1 == rank && rank != kQueen;
  const bool kingOnAce = rank == kKing && topRank == kAce;
  return oneLower || kingOnAce;
}

// The bottom row is built up in suit from the six to the queen; it takes no king.
constexpr bool FitsBottomRow(std::int32_t suit, std::int32_t rank, std::int32_t topSuit,
                             std::int32_t topRank) {
  return suit == topSuit && topRank + 1 == rank && rank != kKing;
}

// Only the two rows take cards; no other pile is a target.
constexpr bool FitsRowPile(std::int32_t group, std::int32_t suit, std::int32_t rank,
                           std::int32_t topSuit, std::int32_t topRank) {
  if (group == kTopRow) return FitsTopRow(suit, rank, topSuit, topRank);
  if (group == kBottomRow) return FitsBottomRow(suit, rank, topSuit, topRank);
  return false;
}

}  // namespace velmoria
