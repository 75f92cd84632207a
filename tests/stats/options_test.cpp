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
  EXPECT_FALSE(options.List);
  EXPECT_EQ(options.MemoryMiB, 1024);
  EXPECT_FALSE(options.Merge);
}

TEST(Options, ReadsEveryOption) {
  TOptions options;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--deals", "1000000", "--seed", "4294967295", "--threads", "3",
                            "--player", "solver", "--json"},
                           options, error))
      << error;
  EXPECT_EQ(options.Deals, 1000000);
  EXPECT_EQ(options.Seed, 4294967295u);
  EXPECT_TRUE(options.SeedGiven);
  EXPECT_EQ(options.Threads, 3);
  EXPECT_FALSE(options.Greedy);
  EXPECT_TRUE(options.Solver);
  EXPECT_TRUE(options.Json);
}

// The ends of the deal counts one run takes: every seed once for the greedy player alone, as
// many as its outcomes fit for the solver.
TEST(Options, TakesTheDealCountsAtTheEnds) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--deals", "1"},
      {"--deals", "100000000"},
      {"--deals", "100000000", "--player", "solver"},
      {"--deals", "100000001", "--player", "greedy"},
      {"--deals", "4294967296", "--player", "greedy"},
      {"--deals", "4294967296", "--player", "greedy", "--list"},
  };
  for (const auto& arguments : cases) {
    TOptions options;
    std::string error;
    ASSERT_TRUE(ParseOptions(arguments, options, error)) << arguments[1] << ": " << error;
    EXPECT_EQ(std::to_string(options.Deals), arguments[1]);
  }
}

TEST(Options, ReadsTheOtherWaysOfRunning) {
  TOptions list;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--list", "--memory", "64", "--deals", "5"}, list, error)) << error;
  EXPECT_TRUE(list.List);
  EXPECT_EQ(list.MemoryMiB, 64);

  TOptions solve;
  ASSERT_TRUE(
      ParseOptions({"--seed", "684", "--solve", "--json", "--memory", "2048"}, solve, error))
      << error;
  EXPECT_TRUE(solve.Solve);
  EXPECT_TRUE(solve.Json);
  EXPECT_EQ(solve.Seed, 684u);

  // Every argument after --merge up to the next option is a report; one whose name begins
  // with a dash is written ./-NAME.
  TOptions merge;
  ASSERT_TRUE(ParseOptions({"--merge", "a.json", "b c.json", "./-c.json", "--json"}, merge, error))
      << error;
  EXPECT_TRUE(merge.Merge);
  EXPECT_TRUE(merge.Json);
  EXPECT_EQ(merge.MergeFiles, (std::vector<std::string>{"a.json", "b c.json", "./-c.json"}));
}

struct TBadCase {
  std::vector<std::string_view> Arguments;
  std::string Message;
};

constexpr const char* kSolverTooMany =
    "too many deals for one run of the solver: '100000001'; each of its deals' outcome is kept "
    "until the end, so play at most 100000000 at a time and add the --json reports up with "
    "--merge (the greedy player alone, --player greedy, takes every seed)";

TEST(Options, BadArgumentsSayWhatIsWrongOnOneLine) {
  const std::vector<TBadCase> cases = {
      {{"--deals"}, "--deals needs a number"},
      {{"--deals", "0"}, "bad deal count '0': use 1...4294967296"},
      {{"--deals", "-3"}, "bad deal count '-3': use 1...4294967296"},
      {{"--deals", "10x"}, "bad deal count '10x': use 1...4294967296"},
      {{"--deals", "4294967297", "--player", "greedy"},
       "bad deal count '4294967297': use 1...4294967296"},
      {{"--deals", "100000001"}, kSolverTooMany},
      {{"--deals", "4294967296", "--player", "solver"},
       "too many deals for one run of the solver: '4294967296'; each of its deals' outcome is "
       "kept until the end, so play at most 100000000 at a time and add the --json reports up "
       "with --merge (the greedy player alone, --player greedy, takes every seed)"},
      {{"--player", "both", "--deals", "100000001", "--list"}, kSolverTooMany},
      {{"--seed", "4294967296"}, "bad seed '4294967296': use 0...4294967295"},
      {{"--seed", "+1"}, "bad seed '+1': use 0...4294967295"},
      {{"--threads", "0"}, "bad thread count '0': use 1...1024"},
      {{"--player", "lazy"}, "bad player 'lazy': use greedy, solver or both"},
      {{"--player"}, "--player needs greedy, solver or both"},
      {{"--deal", "5"}, "unknown argument '--deal'"},
      {{"a\nb"}, "unknown argument 'a\\nb'"},
      {{"--memory", "63"}, "bad memory size '63': use 64...1048576 (MiB)"},
      {{"--memory"}, "--memory needs a number of MiB"},
      {{"--list", "--json"}, "--list and --json exclude each other: the list is JSON already"},
      {{"--merge"}, "--merge needs the reports to add up"},
      {{"--merge", "--json"}, "--merge needs the reports to add up"},
      {{"--solve", "--deals", "5"}, "--deals means nothing with --solve"},
      {{"--threads", "2", "--solve"}, "--threads means nothing with --solve"},
      {{"--solve", "--player", "solver"}, "--player means nothing with --solve"},
      {{"--solve", "--list"}, "--list means nothing with --solve"},
      {{"--merge", "a.json", "--seed", "1"}, "--seed means nothing with --merge"},
      {{"--memory", "100", "--merge", "a.json"}, "--memory means nothing with --merge"},
      {{"--merge", "a.json", "--deals", "5"}, "--deals means nothing with --merge"},
      {{"--merge", "a.json", "--threads", "2"}, "--threads means nothing with --merge"},
      {{"--merge", "a.json", "--player", "greedy"}, "--player means nothing with --merge"},
      {{"--merge", "a.json", "--list"}, "--list means nothing with --merge"},
      {{"--merge", "a.json", "--solve"}, "--solve and --merge exclude each other"},
      {{"--merge", "a.json", "-c.json"}, "unknown argument '-c.json'"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "x"}, "bad seed 'x': use 0...4294967295"},
      // Given twice, an option is refused: the last one would count unseen.
      {{"--seed", "684", "--seed", "1", "--solve"}, "--seed given more than once"},
      {{"--deals", "10", "--deals", "3"}, "--deals given more than once"},
      {{"--merge", "a.json", "--json", "--merge", "b.json"}, "--merge given more than once"},
      {{"--checkpoint", "a", "--checkpoint=b"}, "--checkpoint given more than once"},
      {{"--progress", "--progress"}, "--progress given more than once"},
      {{"--threads", "1025"}, "bad thread count '1025': use 1...1024"},
      {{"--memory", "1048577"}, "bad memory size '1048577': use 64...1048576 (MiB)"},
      {{"--json=no"}, "unexpected value after '--json'"},
      {{"--seed", "\xff\xfe"}, "bad seed '\\xFF\\xFE': use 0...4294967295"},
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
