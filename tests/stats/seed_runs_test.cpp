// The seeds of a run at its ends and past seed 4294967295: the won seeds a report may hold, and
// the runs a checkpoint may go on from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/stats/played_runs.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/merge.h"
#include "tools/stats/report.h"

namespace velmoria::stats {
namespace {

using nlohmann::json;

// Runs over separate seeds as one report, as --merge adds them up.
TReport Merged(const std::vector<TReport>& reports) {
  TReport merged;
  std::string error;
  EXPECT_TRUE(
      MergeReports(reports, std::vector<std::string>(reports.size(), "part"), merged, error))
      << error;
  return merged;
}

// Seeds that are multiples of 7 are won (played_runs.h); 2^32 leaves 4 over 7, so 4294967292
// is one.
struct TRunsCase {
  const char* What;
  TReport Report;
  // Seeds just outside every run, each refused in place of a won seed.
  std::vector<std::uint32_t> Outside;
};

std::vector<TRunsCase> RunsCases() {
  return {
      {"seeds 7 ... 28: won at the first and the last", Report(7, 22, true, false), {6, 29}},
      {"seeds 4294967292 ... 14: won at the first, at 0 and at the last",
       Report(4294967292u, 19, true, false),
       {4294967291u, 15}},
      {"seeds 1 ... 14 and 100 ... 111",
       Merged({Report(1, 14, true, false), Report(100, 12, true, false)}),
       {0, 15, 99, 112}},
  };
}

TEST(WonSeeds, AtTheEndsOfTheirRunsAndPastTheLastSeedAreRead) {
  for (const TRunsCase& c : RunsCases()) {
    TReport read;
    std::string error;
    ASSERT_TRUE(ReadReport(json::parse(ReportJson(c.Report).dump()), read, error))
        << c.What << ": " << error;
    EXPECT_EQ(read.Greedy->Tally.FirstWins(), c.Report.Greedy->Tally.FirstWins()) << c.What;
  }
}

TEST(WonSeeds, JustOutsideTheirRunsAreRefused) {
  for (const TRunsCase& c : RunsCases()) {
    for (const std::uint32_t outside : c.Outside) {
      for (const char* key : {"first_won_seeds", "lines_failed"}) {
        json edited = json::parse(ReportJson(c.Report).dump());
        json& seeds = edited["greedy"][key];
        if (seeds.empty()) {
          seeds.push_back(outside);
        } else {
          seeds[seeds.size() - 1] = outside;
        }
        TReport read;
        std::string error;
        EXPECT_FALSE(ReadReport(edited, read, error)) << c.What << ", " << key << " " << outside;
        EXPECT_EQ(error, "not a velmoria-stats report: \"" + std::string(key) + "\" holds " +
                             std::to_string(outside) + ", a seed outside its runs")
            << c.What;
      }
    }
  }
}

// A checkpoint resumed past the last seed holds a run from its first seed and one from 0 on
// (or from where the first ended, past 0): each follows the one before on the circle of seeds.
TEST(CheckpointSeeds, RunsThatGoOnPastTheLastSeedFollowEachOther) {
  const TCheckpointPlan plan{4294967000u, 1000, true, false};
  const struct {
    const char* What;
    TReport Done;
    TCheckpointPlan Plan;
    std::string Error;
  } cases[] = {
      {"the first run ends at the last seed, the next begins at 0",
       Merged({Report(4294967000u, 296, true, false), Report(0, 500, true, false)}), plan, ""},
      {"the first run goes on past the last seed",
       Merged({Report(4294967000u, 496, true, false), Report(200, 300, true, false)}), plan, ""},
      {"the first run alone, past the last seed", Report(4294967000u, 400, true, false), plan, ""},
      {"a seed left out between them",
       Merged({Report(4294967000u, 496, true, false), Report(201, 300, true, false)}), plan,
       "its seeds are not those from 4294967000 on, one after the other"},
      {"the second run alone", Merged({Report(0, 500, true, false)}), plan,
       "its seeds are not those from 4294967000 on, one after the other"},
      {"more deals than its run",
       Merged({Report(4294967000u, 496, true, false), Report(200, 300, true, false)}),
       {4294967000u, 795, true, false},
       "it holds more deals than its run"},
  };
  const std::string path =
      ::testing::TempDir() + "seed_runs_" + std::to_string(::getpid()) + ".checkpoint";
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(WriteCheckpoint(path, c.Done, c.Plan, error)) << c.What << ": " << error;
    TReport read;
    const bool resumed = ReadCheckpoint(path, c.Plan, read, error);
    if (c.Error.empty()) {
      ASSERT_TRUE(resumed) << c.What << ": " << error;
      EXPECT_EQ(read.Deals(), c.Done.Deals()) << c.What;
      ExpectSamePlayer(*read.Greedy, *c.Done.Greedy);
    } else {
      EXPECT_FALSE(resumed) << c.What;
      EXPECT_EQ(error, "'" + path + "': " + c.Error) << c.What;
    }
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace velmoria::stats
