#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cards/random_source.h"

namespace velmoria {

// One shuffle: 2000 exchanges of the last slot with a slot drawn as Random31 modulo the number
// of slots, the last one included. The deck shuffles its cards with it and the greedy player's
// model its card bytes, so that both give the same order for a seed.
inline constexpr int kShuffleExchanges = 2000;

// The deals the statistics shuffle side by side: their generators step together in one GNU
// vector of states, which the processor's vector unit steps in a few instructions, and their
// exchange chains, each on its own slots, overlap.
inline constexpr std::size_t kShuffleLanes = 8;
using TShuffleWords = std::uint64_t __attribute__((vector_size(8 * kShuffleLanes)));

namespace shuffle_lanes {

// What the shuffle needs of its generator states: one std::uint64_t (a single deal, as the
// deck shuffles) or TShuffleWords.
template <typename TWords>
struct TLanes;

template <>
struct TLanes<std::uint64_t> {
  static constexpr std::size_t kCount = 1;
  // Steps the generator and writes its draw modulo `Slots`.
  template <std::uint32_t Slots>
  [[gnu::always_inline]] static void Draw(std::uint64_t& state, std::uint8_t* draws) {
    std::uint64_t drawn = 0;
    TRandomSource::Step31(state, drawn);
    draws[0] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(drawn) % Slots);
  }
};

// The quotient of a draw (below 2^31) by `Divisor` as (draw * kMultiplier) >> kShift: one
// multiplication of 32-bit halves into 64 bits, which a vector unit makes in every 64-bit lane
// at once, where the division of 32-bit lanes takes two and a shuffle of the halves.
template <std::uint32_t Divisor>
struct TDrawDivision {
  static constexpr int kShift = 31 + std::bit_width(Divisor);
  static constexpr std::uint64_t kMultiplier =
      ((std::uint64_t{1} << kShift) + Divisor - 1) / Divisor;
  static_assert(kMultiplier >> 32 == 0, "the multiplier takes 32 bits");
  // With e = kMultiplier * Divisor - 2^kShift, the product is draw / Divisor plus
  // draw * e / (Divisor * 2^kShift); below 1 / Divisor when draw * e < 2^kShift, and a
  // quotient's fraction is at most (Divisor - 1) / Divisor, so the floor is the quotient.
  static_assert(((kMultiplier * Divisor - (std::uint64_t{1} << kShift)) << 31) <
                    (std::uint64_t{1} << kShift),
                "exact for every draw below 2^31");
};

template <>
struct TLanes<TShuffleWords> {
  static constexpr std::size_t kCount = kShuffleLanes;
  using TBytes = std::uint8_t __attribute__((vector_size(kShuffleLanes)));
  template <std::uint32_t Slots>
  [[gnu::always_inline]] static void Draw(TShuffleWords& states, std::uint8_t* draws) {
    using TDivision = TDrawDivision<Slots>;
    TShuffleWords drawn;
    TRandomSource::Step31(states, drawn);
    const TShuffleWords quotient = (drawn * TDivision::kMultiplier) >> TDivision::kShift;
    // The count hidden from the compiler, which would multiply by it in five shifts and adds:
    // more work for the vector unit than its one multiplication.
    std::uint64_t slots = Slots;
    asm("" : "+r"(slots));
    const TBytes bytes = __builtin_convertvector(drawn - quotient * slots, TBytes);
    std::memcpy(draws, &bytes, sizeof bytes);
  }
};

}  // namespace shuffle_lanes

// The shuffle of as many deals as `states` has lanes, `slots[lane]` with its generator state
// `states` (lane `lane`). Several lanes draw a block at a time, every lane's draws and then the
// block's exchanges, so that the generators' vector steps run ahead of the exchanges that wait
// on them; one lane draws as it exchanges, which keeps its one chain of steps going.
// Inlined always, so that a caller built for a vector unit builds the kernel for it too.
template <typename TWords, typename TSlot, std::size_t N>
[[gnu::always_inline]] inline void ShuffleSlotLanes(std::array<TSlot, N>* slots, TWords& states) {
  using TLanes = shuffle_lanes::TLanes<TWords>;
  constexpr std::size_t kLanes = TLanes::kCount;
  constexpr auto kCount = static_cast<std::uint32_t>(N);
  constexpr std::uint32_t kLast = kCount - 1;
  static_assert(kCount <= 256, "a draw is kept in a byte");
  constexpr int kBlock = kLanes == 1 ? 1 : 16;
  static_assert(kShuffleExchanges % kBlock == 0, "the exchanges come in whole blocks");
  // Every exchange involves the last slot, so its card is held aside until the end instead of
  // going through memory 2000 times.
  std::array<TSlot, kLanes> last;
  for (std::size_t lane = 0; lane < kLanes; ++lane) last[lane] = slots[lane][kLast];
  for (int step = 0; step < kShuffleExchanges; step += kBlock) {
    std::array<std::array<std::uint8_t, kLanes>, kBlock> draws;
    for (auto& draw : draws) TLanes::template Draw<kCount>(states, draw.data());
    for (const auto& draw : draws) {
      // Unrolled, so that each lane's held card stays in a register of its own.
#pragma GCC unroll 16
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        // Without a branch, which would guess wrong at one draw in N: the slot takes the
        // held card whatever it is, and when it is the last one (whose slot is written at
        // the end) the held card stays.
        const std::uint32_t j = draw[lane];
        const TSlot drawn = slots[lane][j];
        slots[lane][j] = last[lane];
        last[lane] = j == kLast ? last[lane] : drawn;
      }
    }
  }
  for (std::size_t lane = 0; lane < kLanes; ++lane) slots[lane][kLast] = last[lane];
}

// One deal's shuffle with its random source.
template <typename TSlot, std::size_t N>
void ShuffleSlots(std::array<TSlot, N>& slots, TRandomSource& random) {
  // A local state, so that it stays in a register: through an object's memory each step waits
  // for the last one's store.
  std::uint64_t state = random.Word();
  ShuffleSlotLanes(&slots, state);
  random.SetWord(state);
}

}  // namespace velmoria
