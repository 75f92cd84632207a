/*
 * Feeds a table of command lines to ReadDealRange and compares the returned status and the filled
 * range, where no status means the arguments were read, 2 a refusal and 0 a request for help.
 */
#include "bench/deal_range_arguments.h"

#include <gtest/gtest.h>

namespace velmoria::bench {
namespace {

// The 100 bounds --deals: the cases read 100 and refuse 101.
const TDealRangeCommand kCommand{"velmoria-test", "seeds", 100, "velmoria-test [--deals N]"};

struct TCase {
  std::vector<std::string> Arguments;
  std::optional<int> Status;
  std::int64_t Deals;
  cli::TSeed Seed;
  bool Flag;
};

TEST(DealRangeArguments, ReadsOrRefusesEachArgument) {
  const TCase cases[] = {
      {{}, std::nullopt, 7, 1, false},
      {{"--deals", "100", "--seed", "4294967295", "--seeds"}, std::nullopt, 100, 4294967295u, true},
      {{"--deals=1", "--seed=0"}, std::nullopt, 1, 0, false},
      {{"--deals", "0"}, 2, 7, 1, false},
      {{"--deals", "101"}, 2, 7, 1, false},
      {{"--deals", "12x"}, 2, 7, 1, false},
      {{"--deals"}, 2, 7, 1, false},
      {{"--seed", "4294967296"}, 2, 7, 1, false},
      {{"--seed", "-1"}, 2, 7, 1, false},
      {{"--seeds=yes"}, 2, 7, 1, false},
      {{"--random"}, 2, 7, 1, false},
      {{"--help"}, 0, 7, 1, false},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.Arguments));
    TDealRange range;
    // Differs from every value the cases pass, so a 7 afterwards shows the preset survived.
    range.Deals = 7;
    const std::optional<int> status = ReadDealRange(test.Arguments, kCommand, range);
    EXPECT_EQ(status, test.Status);
    // After a refusal the range is not compared, so the 7, 1, false of those rows are fillers.
    if (status && *status != 0) continue;
    EXPECT_EQ(range.Deals, test.Deals);
    EXPECT_EQ(range.Seed, test.Seed);
    EXPECT_EQ(range.Flag, test.Flag);
  }
}

}  // namespace
}  // namespace velmoria::bench
