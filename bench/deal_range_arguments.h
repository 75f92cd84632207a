#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/seed.h"

namespace velmoria::bench {

// What a bench that plays a run of deals reads from its command line: --deals N, --seed SEED
// and one flag of its own.
struct TDealRange {
  std::int64_t Deals = 0;
  cli::TSeed Seed = 1;
  bool Flag = false;
};

// The bench's name, its flag (without the dashes), the most deals it takes and its usage line.
struct TDealRangeCommand {
  std::string_view Program;
  std::string_view FlagName;
  std::int64_t MostDeals = 0;
  std::string_view Usage;
};

// Reads `arguments` (without the program's name) into `range`, which holds the defaults.
// Returns the status to end with at once: 0 after --help, 2 after the one line about a bad
// argument; nothing when the bench goes on.
std::optional<int> ReadDealRange(const std::vector<std::string>& arguments,
                                 const TDealRangeCommand& command, TDealRange& range);

}  // namespace velmoria::bench
