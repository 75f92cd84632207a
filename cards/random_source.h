#pragma once

#include <cstdint>
#include <limits>

namespace velmoria {

// The seed that deals a game: the same seed gives the same deal in the window and every tool.
using TSeed = std::uint32_t;
inline constexpr TSeed kLeastSeed = 0;
inline constexpr TSeed kMostSeed = std::numeric_limits<TSeed>::max();

// The game's one random source: a 64-bit linear congruential generator. Its exact steps are
// part of the game, since the same seed must always give the same deals. Written inline, so
// that a source kept in a local variable lives in a register.
class TRandomSource {
 public:
  // Low word from the seed, high word cleared, then one step of the 15-bit generator.
  constexpr void SeedRandom(std::uint32_t seed) {
    State = seed;
    Random15();
  }
  // 0 ... 32767; advances only the low word.
  constexpr std::int32_t Random15() {
    const std::uint32_t low = static_cast<std::uint32_t>(State) * kMultiplier15 + 1;
    State = (State & 0xFFFFFFFF00000000u) | low;
    return static_cast<std::int32_t>((low >> 16) & 0x7FFF);
  }
  // 0 ... 2147483647; advances the whole 64-bit state.
  constexpr std::int32_t Random31() {
    std::uint64_t drawn = 0;
    Step31(State, drawn);
    return static_cast<std::int32_t>(drawn);
  }

  // The 31-bit generator's step and what it gives, for one state or for a GNU vector of them:
  // the shuffle of several deals steps their sources side by side in vector registers. (By
  // reference, so that no vector passes by value through a call.)
  template <typename TWords>
  static constexpr void Step31(TWords& state, TWords& drawn) {
    state = state * kMultiplier31 + 1;
    drawn = (state >> 32) & 0x7FFFFFFF;
  }
  // The whole state, for that shuffle to take and give back.
  constexpr std::uint64_t Word() const { return State; }
  constexpr void SetWord(std::uint64_t word) { State = word; }

 private:
  static constexpr std::uint32_t kMultiplier15 = 22695477;
  // The halves of 22695477 (0x015A and 0x4E35) spread over the two 32-bit words; not the
  // same number as the 15-bit multiplier.
  static constexpr std::uint64_t kMultiplier31 = (std::uint64_t{346} << 32) + 20021;

  // Before the first seeding the low word is 1 and the high word 0.
  std::uint64_t State = 1;
};

}  // namespace velmoria
