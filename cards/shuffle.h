#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "cards/random_source.h"

namespace velmoria {

// One shuffle: 2000 exchanges of the last slot with a slot drawn as Random31 modulo the number
// of slots, the last one included. The deck shuffles its cards with it and the greedy player's
// model its card bytes, so that both give the same order for a seed.
inline constexpr int kShuffleExchanges = 2000;

template <typename TSlot, std::size_t N>
constexpr void ShuffleSlots(std::array<TSlot, N>& slots, TRandomSource& random) {
  constexpr auto kCount = static_cast<std::int32_t>(N);
  constexpr std::int32_t kLast = kCount - 1;
  // Every exchange involves the last slot, so its card is held aside until the end instead of
  // going through memory 2000 times.
  TSlot last = slots[kLast];
  for (int step = 0; step < kShuffleExchanges; ++step) {
    const std::int32_t j = random.Random31() % kCount;
    if (j != kLast) std::swap(last, slots[j]);
  }
  slots[kLast] = last;
}

}  // namespace velmoria
