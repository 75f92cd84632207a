#pragma once

#include <cstdint>
#include <string>

namespace velmoria::stats {

// One of Count parts of a run (Index 1 ... Count): the parts' slices, one after the other,
// are the run's seeds, each once, and no two differ by more than one deal.
struct TPart {
  std::int64_t Index = 1;
  std::int64_t Count = 1;
};

// The seeds of part `part` of `deals` deals from seed `first`: its first seed and its deal
// count (past the last seed on from seed 0). Count is at most `deals`, so that no slice is
// empty.
struct TSlice {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
};
TSlice PartSlice(std::uint32_t first, std::int64_t deals, const TPart& part);

}  // namespace velmoria::stats
