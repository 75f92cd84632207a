#pragma once

#include <cstdint>

namespace velmoria::solver {

// The heights a pair of piles can have at the turn-over, seen from a state of the first pass:
// at least High and Low, at most MostHigh and MostLow (the higher pile first).
struct TBox {
  std::int8_t High;
  std::int8_t Low;
  std::int8_t MostHigh;
  std::int8_t MostLow;
};

// Names two pairs and their boxes in one word, for the answers remembered about them: every
// height takes three bits, each pair three.
constexpr std::uint32_t BoxPairKey(int pair, const TBox& box, int other, const TBox& otherBox) {
  auto code = [](const TBox& b) {
    return static_cast<std::uint32_t>(b.High | b.Low << 3 | b.MostHigh << 6 | b.MostLow << 9);
  };
  return static_cast<std::uint32_t>(pair | other << 3) << 24 | code(box) << 12 | code(otherBox);
}

}  // namespace velmoria::solver
