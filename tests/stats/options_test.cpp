#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/stats/options.h"

namespace velmoria::stats {
namespace {

TEST(Options, DefaultsWhenNothingIsGiven) {
  TOptions options;
  std::string error;
  ASSERT_TRUE(ParseOptions({}, options, error));
  EXPECT_EQ(options.Deals, 100000);
  EXPECT_FALSE(options.SeedGiven);
  EXPECT_EQ(options.Threads, 0) << "all cores";
  EXPECT_TRUE(options.Greedy);
  EXPECT_TRUE(options.Solver);
  EXPECT_FALSE(options.Json);
  EXPECT_EQ(options.MemoryMiB, 1024);
}

TEST(Options, ReadsEveryOption) {
  TOptions options;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--deals", "1000000", "--seed", "4294967295", "--threads", "3",
                            "--player", "solver", "--memory", "64", "--json"},
                           options, error))
      << error;
  EXPECT_EQ(options.Deals, 1000000);
  EXPECT_EQ(options.Seed, 4294967295u);
  EXPECT_TRUE(options.SeedGiven);
  EXPECT_EQ(options.Threads, 3);
  EXPECT_EQ(options.MemoryMiB, 64);
  EXPECT_FALSE(options.Greedy);
  EXPECT_TRUE(options.Solver);
  EXPECT_TRUE(options.Json);
}

struct TBadCase {
  std::vector<std::string_view> Arguments;
  std::string Message;
};

TEST(Options, BadArgumentsSayWhatIsWrongOnOneLine) {
  const std::vector<TBadCase> cases = {
      {{"--deals"}, "--deals needs a number"},
      {{"--deals", "0"}, "bad deal count '0': use 1...100000000"},
      {{"--deals", "-3"}, "bad deal count '-3': use 1...100000000"},
      {{"--deals", "10x"}, "bad deal count '10x': use 1...100000000"},
      {{"--seed", "4294967296"}, "bad seed '4294967296': use 0...4294967295"},
      {{"--seed", "+1"}, "bad seed '+1': use 0...4294967295"},
      {{"--threads", "0"}, "bad thread count '0': use 1...1024"},
      {{"--memory"}, "--memory needs a number of MiB"},
      {{"--memory", "15"}, "bad memory size '15': use 16...1048576 MiB"},
      {{"--memory", "1048577"}, "bad memory size '1048577': use 16...1048576 MiB"},
      {{"--player", "lazy"}, "bad player 'lazy': use greedy, solver or both"},
      {{"--player"}, "--player needs greedy, solver or both"},
      {{"--deal", "5"}, "unknown argument '--deal'"},
      {{"a\nb"}, "unknown argument 'a?b'"},
  };
  for (const TBadCase& c : cases) {
    TOptions options;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.Arguments, options, error)) << c.Message;
    EXPECT_EQ(error, c.Message);
  }
}

}  // namespace
}  // namespace velmoria::stats
