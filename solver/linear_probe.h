#pragma once

#include <cstddef>

namespace velmoria::solver {

// Slots looked at from a key's home before a full table gives up on it.
inline constexpr std::size_t kLongestProbe = 8;

// The first slot, from `home` on in a table of `mask + 1` slots (a power of two, walked round),
// for which `stop` holds; -1 when none of the kLongestProbe slots does.
template <typename TStop>
std::ptrdiff_t ProbeSlots(std::size_t home, std::size_t mask, TStop stop) {
  for (std::size_t probe = 0; probe < kLongestProbe; ++probe) {
    const std::size_t slot = (home + probe) & mask;
    if (stop(slot)) return static_cast<std::ptrdiff_t>(slot);
  }
  return -1;
}

}  // namespace velmoria::solver
