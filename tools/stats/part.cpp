#include "tools/stats/part.h"

namespace velmoria::stats {

namespace {

// Where slice `index` (0 ... count) begins: index * deals / count, rounded down, worked out
// so that nothing overflows for deals and count up to 2^32 (index * remainder < 2^64).
std::int64_t SliceStart(std::int64_t deals, std::int64_t index, std::int64_t count) {
  const auto whole = static_cast<std::uint64_t>(deals / count);
  const auto remainder = static_cast<std::uint64_t>(deals % count);
  const auto at = static_cast<std::uint64_t>(index);
  return static_cast<std::int64_t>(at * whole + at * remainder / static_cast<std::uint64_t>(count));
}

}  // namespace

TSlice PartSlice(std::uint32_t first, std::int64_t deals, const TPart& part) {
  const std::int64_t from = SliceStart(deals, part.Index - 1, part.Count);
  const std::int64_t to = SliceStart(deals, part.Index, part.Count);
  return {static_cast<std::uint32_t>(first + static_cast<std::uint64_t>(from)), to - from};
}

}  // namespace velmoria::stats
