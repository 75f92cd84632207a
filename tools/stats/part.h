#pragma once

#include <cstdint>

#include "cli/seed.h"

namespace velmoria::stats {

// One of the N slices of a range of seeds that a run cut into parts plays (--part I/N).
struct TPart {
  std::int64_t Index = 0;
  std::int64_t Count = 1;
  // The whole range that was cut.
  cli::TSeed RangeSeed = 0;
  std::int64_t RangeDeals = 0;
};

// Slice `index` of `count` of `deals` deals: its first deal's offset in the range and its
// deals. Every deal is in exactly one slice, and slices differ by one deal at most.
struct TSlice {
  std::int64_t Offset = 0;
  std::int64_t Deals = 0;
};
TSlice PartSlice(std::int64_t deals, std::int64_t index, std::int64_t count);

}  // namespace velmoria::stats
