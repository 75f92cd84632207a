/*
 * Runs ParseOptions on lists of command line arguments and PartSlice on ranges of deals, and
 * compares what they give with known answers. A parse fills a TOptions and returns true, or
 * returns false with a message in the error string, so the first tests read the fields and the
 * table of bad cases reads the message. The last two tests belong together: one checks how
 * PartSlice cuts a range, the other that ParseOptions puts such a slice into Seed and Deals when
 * --part is given.
 */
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
  // Whether a seed was given is kept apart from its value, since 0 is itself a valid seed.
  EXPECT_FALSE(options.SeedGiven);
  // 0 cannot be asked for: "--threads 0" is refused in the table of bad arguments, so the value is
  // free to mean that no count was given.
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
  // The values differ from the defaults, so an option read but not stored would show. The seed is
  // the largest one taken, and "--player solver" has to turn Greedy off, which is on by default.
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

// The ends of the deal counts one run takes: every seed once, by either player or both.
TEST(Options, TakesTheDealCountsAtTheEnds) {
  // The count has to stay the second argument of each row, because the loop below reads it back as
  // arguments[1].
  const std::vector<std::vector<std::string_view>> cases = {
      {"--deals", "1"},
      {"--deals", "100000001"},
      {"--deals", "4294967296", "--player", "solver"},
      {"--deals", "4294967296", "--player", "both"},
      {"--deals", "4294967296"},
      {"--deals", "4294967296", "--player", "greedy"},
      {"--deals", "4294967296", "--player", "greedy", "--list"},
      {"--deals", "4294967296", "--player", "both", "--list"},
  };
  for (const auto& arguments : cases) {
    TOptions options;
    std::string error;
    ASSERT_TRUE(ParseOptions(arguments, options, error)) << arguments[1] << ": " << error;
    // Compared as text, the count must come through whole: 4294967296 is 2^32, and cut to 32 bits
    // it would read "0".
    EXPECT_EQ(std::to_string(options.Deals), arguments[1]);
  }
}

TEST(Options, ReadsTheOtherWaysOfRunning) {
  TOptions list;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--list", "--memory", "64", "--deals", "5"}, list, error)) << error;
  EXPECT_TRUE(list.List);
  EXPECT_EQ(list.MemoryMiB, 64);

  // A new TOptions for each way of running, so that a flag set by the parse before cannot satisfy
  // the checks here.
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
  // A name with a space stays one report and "./-c.json" keeps its prefix. The closing --json ends
  // the list and is read as an option, not as a fourth report.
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

// What a bad --part of 10 deals is told.
std::string BadPartOf10(const std::string& part) {
  // The part is repeated as it was given, a leading space included. The numbers of the range are
  // fixed text, so this fits only rows with "--deals 10".
  return "bad part '" + part +
         "': use I/N, N parts of the 10 deals (1...10) and I one of them (0...N-1)";
}

TEST(Options, BadArgumentsSayWhatIsWrongOnOneLine) {
  // Numbers are tried one past their ends, such as 4294967297 deals or 63 MiB. Options that
  // exclude each other appear with the mode first and with it last, so a refusal cannot hang on
  // their order. A line break or a byte such as 0xFF in an argument must come out escaped, which
  // keeps the message on one line.
  const std::vector<TBadCase> cases = {
      {{"--deals"}, "--deals needs a number"},
      {{"--deals", "0"}, "bad deal count '0': use 1...4294967296"},
      {{"--deals", "-3"}, "bad deal count '-3': use 1...4294967296"},
      {{"--deals", "10x"}, "bad deal count '10x': use 1...4294967296"},
      {{"--deals", "4294967297", "--player", "greedy"},
       "bad deal count '4294967297': use 1...4294967296"},
      {{"--seed", "0", "--deals", "10", "--part", "0/0"}, BadPartOf10("0/0")},
      {{"--seed", "0", "--deals", "10", "--part", "0/11"}, BadPartOf10("0/11")},
      {{"--seed", "0", "--deals", "10", "--part", "10/10"}, BadPartOf10("10/10")},
      {{"--seed", "0", "--deals", "10", "--part", "3/3/3"}, BadPartOf10("3/3/3")},
      {{"--seed", "0", "--deals", "10", "--part", "-1/3"}, BadPartOf10("-1/3")},
      {{"--seed", "0", "--deals", "10", "--part", "0x1/3"}, BadPartOf10("0x1/3")},
      {{"--seed", "0", "--deals", "10", "--part", "1"}, BadPartOf10("1")},
      {{"--seed", "0", "--deals", "10", "--part", "/3"}, BadPartOf10("/3")},
      {{"--seed", "0", "--deals", "10", "--part", "1/"}, BadPartOf10("1/")},
      {{"--seed", "0", "--deals", "10", "--part", " 1/3"}, BadPartOf10(" 1/3")},
      {{"--deals", "10", "--part", "1/3"},
       "--part needs --seed: every part must cut the same range"},
      {{"--part"}, "--part needs I/N"},
      {{"--done"}, "--done needs a report"},
      {{"--done", "a.json", "--check-only"}, "--check-only and --done exclude each other"},
      {{"--done", "a.json", "--list"}, "--done checks a --json report, not a list"},
      {{"--merge", "a.json", "--part", "0/2"}, "--part means nothing with --merge"},
      {{"--solve", "--done", "a.json"}, "--done means nothing with --solve"},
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
    // The expected message names the row in a failure, and EXPECT lets the rows after it run too.
    EXPECT_FALSE(ParseOptions(c.Arguments, options, error)) << c.Message;
    EXPECT_EQ(error, c.Message);
  }
}

}  // namespace
}  // namespace velmoria::stats

namespace velmoria::stats {
namespace {

// The slices of a range: in order, every deal in exactly one, sizes one apart at most, the
// longer ones first; at the ends of the counts (the whole space cut in 1,024 parts and in one
// part a deal) too, where a product of index and size would overflow.
TEST(Parts, SlicesCoverTheRangeOnceInOrder) {
  // Each pair is a number of deals and a number of parts. 10 in 3 gives 4, 3, 3; 2003 in 4 gives
  // 501 three times, then 500. The 64-bit type comes before the shift, as shifting a 32-bit int by
  // 32 is undefined.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {10, 1},
      {10, 3},
      {10, 10},
      {2003, 4},
      {100, 7},
      {std::int64_t{1} << 32, 1024},
      {std::int64_t{1} << 32, 3},
      {(std::int64_t{1} << 32) - 1, 1000}};
  for (const auto& [deals, count] : cases) {
    std::int64_t next = 0;
    for (std::int64_t index = 0; index < count; ++index) {
      const TSlice slice = PartSlice(deals, index, count);
      // `next` is the sum of the slices so far, so a gap or an overlap shows at the part where it
      // begins. The test stops there, since the parts after it would be off as well.
      ASSERT_EQ(slice.Offset, next) << deals << " in " << count << ", part " << index;
      // With the order checked below and the sum checked at the end, this leaves one possible cut:
      // the first deals % count parts have one deal more.
      EXPECT_TRUE(slice.Deals == deals / count || slice.Deals == deals / count + 1);
      if (index > 0) {
        EXPECT_LE(slice.Deals, PartSlice(deals, index - 1, count).Deals);
      }
      next += slice.Deals;
    }
    EXPECT_EQ(next, deals) << deals << " in " << count;
  }
}

// A part plays its own slice, seeds past the last one going on from 0; the range it was cut
// from is kept beside it.
TEST(Parts, APartPlaysItsSliceOfTheRange) {
  // Arguments are read by place: [3] is the range's deal count and [5] the part, so a new row must
  // keep the order --seed, --deals, --part.
  struct TCase {
    std::vector<std::string_view> Arguments;
    std::uint32_t Seed;
    std::int64_t Deals;
  };
  // 1501 deals in 5 parts are 301 and four times 300, so part 4 starts 301 + 3 * 300 = 1201 seeds
  // in. Leading zeros stay decimal: 100 in 8 is four parts of 13 and four of 12, and part 7 starts
  // at 88, which is 7 * 12 + 4. From seed 4294967295, half of 2^32 further on wraps round to
  // 2147483647.
  const std::vector<TCase> cases = {
      {{"--seed", "7", "--deals", "1501", "--part", "0/5"}, 7, 301},
      {{"--seed", "7", "--deals", "1501", "--part", "4/5"}, 7 + 1201, 300},
      {{"--seed", "010", "--deals", "0100", "--part", "07/08"}, 10 + 7 * 12 + 4, 12},
      {{"--seed", "4294967295", "--deals", "4294967296", "--part", "1/2"}, 2147483647, 2147483648},
      {{"--seed", "0", "--deals", "4294967296", "--part", "1023/1024"}, 4290772992, 4194304},
      {{"--seed", "5", "--deals", "3", "--part", "0/1"}, 5, 3},
  };
  for (const TCase& test : cases) {
    TOptions options;
    std::string error;
    ASSERT_TRUE(ParseOptions(test.Arguments, options, error)) << error;
    EXPECT_EQ(options.Seed, test.Seed) << test.Arguments[5];
    EXPECT_EQ(options.Deals, test.Deals) << test.Arguments[5];
    // Set for "0/1" too, where the slice is the whole range. It has to hold before the next line
    // reads through the optional.
    ASSERT_TRUE(options.Part.has_value());
    // The range's count as given, not the slice's: 1501 where Deals is 301. stoll reads base 10 by
    // default, so "0100" is 100 here too.
    EXPECT_EQ(options.Part->RangeDeals, std::stoll(std::string(test.Arguments[3])));
  }
}

}  // namespace
}  // namespace velmoria::stats
