#pragma once

#include <cstdint>

namespace velmoria {

// One card, or one card slot of a pile or of the deck; always copied by value.
// Suits: 0 clubs, 1 diamonds, 2 hearts, 3 spades. Ranks: 0 ace, 1 two ... 9 ten, 10 jack,
// 11 queen, 12 king.
struct TCard {
  std::int32_t Suit = 0;
  std::int32_t Rank = 0;
  // An absent slot still tells which card belongs there.
  bool Present = false;

  constexpr TCard() = default;
  constexpr TCard(std::int32_t suit, std::int32_t rank) : Suit(suit), Rank(rank), Present(true) {}

  friend constexpr bool operator==(const TCard&, const TCard&) = default;
};

inline constexpr std::int32_t kSuitCount = 4;
inline constexpr std::int32_t kRankCount = 13;
// One pack holds each card once.
inline constexpr std::int32_t kPackSize = kSuitCount * kRankCount;

// Whether a card names a suit and a rank there are; only a table broken on purpose holds
// another.
constexpr bool IsRealCard(const TCard& card) {
  return card.Suit >= 0 && card.Suit < kSuitCount && card.Rank >= 0 && card.Rank < kRankCount;
}

inline constexpr std::int32_t kAce = 0;
inline constexpr std::int32_t kFive = 4;
inline constexpr std::int32_t kSix = 5;
inline constexpr std::int32_t kQueen = 11;
inline constexpr std::int32_t kKing = 12;

}  // namespace velmoria
