#include "cards/random_source.h"

namespace velmoria {

namespace {

constexpr std::uint32_t kMultiplier15 = 22695477;
// The halves of 22695477 (0x015A and 0x4E35) spread over the two 32-bit words; not the
// same number as the 15-bit multiplier.
constexpr std::uint64_t kMultiplier31 = (std::uint64_t{346} << 32) + 20021;

}  // namespace

void TRandomSource::SeedRandom(std::uint32_t seed) {
  State = seed;
  Random15();
}

std::int32_t TRandomSource::Random15() {
  const std::uint32_t low = static_cast<std::uint32_t>(State) * kMultiplier15 + 1;
  State = (State & 0xFFFFFFFF00000000u) | low;
  return static_cast<std::int32_t>((low >> 16) & 0x7FFF);
}

std::int32_t TRandomSource::Random31() {
  State = State * kMultiplier31 + 1;
  return static_cast<std::int32_t>((State >> 32) & 0x7FFFFFFF);
}

}  // namespace velmoria
