#pragma once

#include <cstdint>

namespace velmoria {

// The game's one random source: a 64-bit linear congruential generator. Its exact steps are
// part of the game, since the same seed must always give the same deals.
class TRandomSource {
 public:
  // Low word from the seed, high word cleared, then one step of the 15-bit generator.
  void SeedRandom(std::uint32_t seed);
  // 0 ... 32767; advances only the low word.
  std::int32_t Random15();
  // 0 ... 2147483647; advances the whole 64-bit state.
  std::int32_t Random31();

 private:
  // Before the first seeding the low word is 1 and the high word 0.
  std::uint64_t State = 1;
};

}  // namespace velmoria
