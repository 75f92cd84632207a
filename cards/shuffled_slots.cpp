#include "cards/shuffled_slots.h"

#include "cards/random_source.h"

namespace velmoria {

namespace {

// The deck's fixed order as card kinds: the shuffle moves the kinds the models play with.
constexpr TDeckBytes kFixedOrderKinds = [] {
  TDeckBytes kinds{};
  for (std::int32_t i = 0; i < kDeckSize; ++i) kinds[i] = CardKind(FixedOrderCard(i));
  return kinds;
}();

}  // namespace

TDeckBytes ShuffledSlots(std::uint32_t seed) {
  TRandomSource random;
  random.SeedRandom(seed);
  TDeckBytes slots = kFixedOrderKinds;
  ShuffleSlots(slots, random);
  return slots;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// The lanes pay only where the vector unit multiplies 64-bit lanes in one instruction, as
// AVX-512 does: built for AVX2 or plain x86-64 they take longer a deal than one deal shuffled
// after another. The vector build is made for AVX-512 alone, and run only where it is.
#define VELMORIA_VECTOR_LANES __attribute__((target("arch=x86-64-v4")))
bool VectorLanesRun() {
  static const bool runs = __builtin_cpu_supports("x86-64-v4") != 0;
  return runs;
}
#else
// Elsewhere (another compiler or processor) the lanes are built for the plain target, where
// they were measured slowest of the three forms: the deals go one after another.
#define VELMORIA_VECTOR_LANES
bool VectorLanesRun() {
  return false;
}
#endif

VELMORIA_VECTOR_LANES std::array<TDeckBytes, kShuffleLanes> ShuffledSlotVectorLanes(
    std::uint32_t first) {
  TShuffleWords states{};
  for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
    TRandomSource random;
    random.SeedRandom(first + static_cast<std::uint32_t>(lane));
    states[lane] = random.Word();
  }
  std::array<TDeckBytes, kShuffleLanes> slots;
  slots.fill(kFixedOrderKinds);
  ShuffleSlotLanes(slots.data(), states);
  return slots;
}

std::array<TDeckBytes, kShuffleLanes> ShuffledSlotsInTurn(std::uint32_t first) {
  std::array<TDeckBytes, kShuffleLanes> slots;
  for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
    slots[lane] = ShuffledSlots(first + static_cast<std::uint32_t>(lane));
  }
  return slots;
}

std::array<TDeckBytes, kShuffleLanes> ShuffledSlotLanes(std::uint32_t first) {
  return VectorLanesRun() ? ShuffledSlotVectorLanes(first) : ShuffledSlotsInTurn(first);
}

}  // namespace velmoria
