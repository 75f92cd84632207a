#include "tools/stats/part.h"

#include <algorithm>

namespace velmoria::stats {

TSlice PartSlice(std::int64_t deals, std::int64_t index, std::int64_t count) {
  const std::int64_t size = deals / count;
  const std::int64_t longer = deals % count;
  // The first `longer` slices hold one deal more.
  return {index * size + std::min(index, longer), size + (index < longer ? 1 : 0)};
}

}  // namespace velmoria::stats
