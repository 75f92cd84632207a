#pragma once

#include <cstdint>

#include "cards/card.h"

namespace velmoria {

// A card as one byte, its kind: suit * 16 + rank, so that a card's suit and rank are a shift
// and a mask. The fast models shuffle and play their decks as kinds; the kinds of ranks
// 13 ... 15 are no card.
inline constexpr int kKindRankBits = 4;
inline constexpr std::uint8_t kKindRankMask = (1 << kKindRankBits) - 1;
inline constexpr int kCardKindCount = kSuitCount << kKindRankBits;
static_assert(kRankCount <= kKindRankMask, "a kind of no card is left over");

constexpr std::uint8_t CardKind(std::int32_t suit, std::int32_t rank) {
  return static_cast<std::uint8_t>(suit << kKindRankBits | rank);
}
constexpr std::uint8_t CardKind(const TCard& card) {
  return CardKind(card.Suit, card.Rank);
}
constexpr TCard KindCard(std::uint8_t kind) {
  return TCard(kind >> kKindRankBits, kind & kKindRankMask);
}

}  // namespace velmoria
